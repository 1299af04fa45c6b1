#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A word of a Japanese text as an analyser cuts it: its characters as they stand in the text,
// and its reading in katakana (empty when the analyser knows none).
struct ReadingWord
{
    QString surface;
    QString reading;
    bool operator==(const ReadingWord &) const = default;
};

// Cuts Japanese text into words and suggests their readings. The program uses one analyser
// over a morphological dictionary when it has one, and otherwise one that suggests nothing.
class ReadingAnalyser
{
public:
    virtual ~ReadingAnalyser() = default;

    // Empty when readings are suggested; otherwise, for the user, why there are none.
    virtual QString unavailableReason() const = 0;
    // The words of text in order; their surfaces put together are text, every character kept
    // (blanks and line breaks become words without a reading).
    virtual QList<ReadingWord> words(const QString &text) = 0;
    // The readings the dictionary knows for one character used as a word of its own, in
    // katakana, most likely first, no repeats: "漢" -> "カン"; "日" -> "ヒ", "ニチ", "ビ", "ニッ".
    virtual QStringList characterReadings(const QString &character) = 0;
};

// What the user is told when the program was built without the morphological analyser.
extern const QString kNoAnalyserBuilt;
// What the user is told when the analyser's dictionary is not installed.
extern const QString kNoAnalyserDictionary;

// The program's analyser, made on first use and kept until the program ends: over the MeCab
// dictionary when the program was built with MeCab and the dictionary is installed, else one that
// suggests nothing and says why.
ReadingAnalyser &SystemReadingAnalyser();
