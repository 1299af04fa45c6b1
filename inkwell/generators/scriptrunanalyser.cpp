/*
 * Splits a text into alternating runs with and without kanji, filling only the surface of each
 * word.
 */
#include "scriptrunanalyser.h"

#include "rubycode.h"

QList<ReadingWord> ScriptRunAnalyser::words(const QString &text)
{
    QList<ReadingWord> words;
    bool lastKanji = false;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested and copied as one character; a lone surrogate counts as a
        // character of its own.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype n = pair ? 2 : 1;
        const bool kanji = HasKanji(QStringView(text).sliced(i, n));
        if (words.isEmpty() || kanji != lastKanji)
            words.append({QString(), QString()});
        words.last().surface += QStringView(text).sliced(i, n);
        lastKanji = kanji;
        i += n;
    }
    return words;
}
