#include "inkwell/ruby/rubycode.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/ruby/readinganalyser.h"

#include "inkwell/html/markupruns.h"

#include "common/settingsstore.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

char32_t codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i + 1]);
    return c.unicode();
}

qsizetype codeUnits(char32_t c)
{
    return c > 0xFFFF ? 2 : 1;
}

// The characters of a run of kanji, each as its own string.
QStringList charactersOf(QStringView text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = codeUnits(codePointAt(text, i));
        characters.append(text.sliced(i, n).toString());
        i += n;
    }
    return characters;
}

// The number of ways, at most two, in which runs from index on match the reading from pos on:
// a kana run its own kana, a kanji run at least one character. ways[r][p], -1 where not known.
int waysFrom(const QList<KanjiRun> &runs, QStringView word, QStringView reading, qsizetype run, qsizetype pos,
             std::vector<std::vector<int>> &ways)
{
    if (run == runs.size())
        return pos == reading.size() ? 1 : 0;
    int &known = ways[run][pos];
    if (known >= 0)
        return known;
    const KanjiRun &r = runs[run];
    int count = 0;
    if (!r.kanji) {
        if (reading.sliced(pos).startsWith(word.sliced(r.start, r.length)))
            count = waysFrom(runs, word, reading, run + 1, pos + r.length, ways);
    } else {
        for (qsizetype end = pos + 1; end <= reading.size() && count < 2; ++end)
            count += waysFrom(runs, word, reading, run + 1, end, ways);
    }
    known = std::min(count, 2);
    return known;
}

// The voiced and half-voiced forms of a kana that starts the reading of a kanji after the first.
QString voicedForms(QChar c)
{
    const char16_t u = c.unicode();
    // か to ぢ: the voiced form follows each unvoiced one.
    if (u >= u'か' && u <= u'ち' && (u - u'か') % 2 == 0)
        return QString(QChar(u + 1));
    if (u == u'つ' || u == u'て' || u == u'と')
        return QString(QChar(u + 1));
    // は to ほ: voiced and half-voiced follow each.
    if (u >= u'は' && u <= u'ほ' && (u - u'は') % 3 == 0)
        return QString(QChar(u + 1)) + QChar(u + 2);
    return {};
}

// The forms a kanji's reading may take in a word: as it is, starting voiced when it is not the
// first kanji, ending in "っ" when it is not the last.
QStringList readingForms(const QStringList &readings, bool first, bool last)
{
    QStringList forms;
    auto add = [&forms](const QString &form) {
        if (!form.isEmpty() && !forms.contains(form))
            forms.append(form);
    };
    for (const QString &reading : readings) {
        QStringList starts{reading};
        if (!first && !reading.isEmpty()) {
            for (QChar voiced : voicedForms(reading[0]))
                starts.append(voiced + reading.mid(1));
        }
        for (const QString &start : starts) {
            add(start);
            static const QString kStops = QStringLiteral("くきつち");
            if (!last && start.size() > 1 && kStops.contains(start.back()))
                add(start.chopped(1) + u'っ');
        }
    }
    return forms;
}

// The ways of cutting reading into the forms of each kanji: 0, 1, or 2 for two or more; the
// length of each piece of the last cut found goes to lengths. With freeKanji, exactly one kanji takes
// whatever is left between the others: dictionaries list many kanji only under the readings they have as
// words of their own (東 ひがし, not とう).
int cutReading(const QList<QStringList> &forms, QStringView reading, bool freeKanji, QList<qsizetype> &found)
{
    int foundCount = 0;
    QList<qsizetype> lengths;
    std::function<void(qsizetype, qsizetype, bool)> search = [&](qsizetype index, qsizetype pos,
                                                                 bool freeLeft) {
        if (foundCount > 1)
            return;
        if (index == forms.size()) {
            if (pos == reading.size() && !freeLeft) {
                ++foundCount;
                found = lengths;
            }
            return;
        }
        for (const QString &form : forms[index]) {
            if (reading.sliced(pos).startsWith(form)) {
                lengths.append(form.size());
                search(index + 1, pos + form.size(), freeLeft);
                lengths.removeLast();
            }
        }
        if (freeLeft) {
            for (qsizetype end = pos + 1; end <= reading.size(); ++end) {
                lengths.append(end - pos);
                search(index + 1, end, false);
                lengths.removeLast();
            }
        }
    };
    search(0, 0, freeKanji);
    return foundCount;
}

QString escaped(const QString &text)
{
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    return out;
}

} // namespace

QList<KanjiRun> KanjiRuns(QStringView text)
{
    QList<KanjiRun> runs;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = codePointAt(text, i);
        const bool kanji = IsRubyKanji(c);
        if (!runs.isEmpty() && runs.last().kanji == kanji)
            runs.last().length += codeUnits(c);
        else
            runs.append({i, codeUnits(c), kanji});
        i += codeUnits(c);
    }
    return runs;
}

bool IsRubyKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' || c == U'〆' || c == U'〇' || c == U'ヵ' ||
           c == U'ヶ';
}

bool HasKanji(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); i += codeUnits(codePointAt(text, i))) {
        if (IsRubyKanji(codePointAt(text, i)))
            return true;
    }
    return false;
}

QString HiraganaOf(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // ァ to ヶ, and the iteration marks ヽ ヾ, sit 0x60 above their hiragana.
        if ((u >= 0x30A1 && u <= 0x30F6) || u == 0x30FD || u == 0x30FE)
            c = QChar(u - 0x60);
    }
    return out;
}

QList<RubySegment> JukugoSegments(QStringView surface, QStringView reading)
{
    const QList<KanjiRun> runs = KanjiRuns(surface);
    if (reading.isEmpty() ||
        !std::any_of(runs.begin(), runs.end(), [](const KanjiRun &r) { return r.kanji; }))
        return {{surface.toString(), QString()}};

    // Kana are compared as hiragana; the pieces come from the texts as given, which have the
    // same offsets.
    const QString word = HiraganaOf(surface);
    const QString read = HiraganaOf(reading);
    std::vector<std::vector<int>> ways(runs.size(), std::vector<int>(read.size() + 1, -1));
    if (waysFrom(runs, word, read, 0, 0, ways) == 1) {
        QList<RubySegment> segments;
        qsizetype pos = 0;
        for (qsizetype r = 0; r < runs.size(); ++r) {
            const KanjiRun &run = runs[r];
            const QString base = surface.sliced(run.start, run.length).toString();
            if (!run.kanji) {
                segments.append({base, QString()});
                pos += run.length;
                continue;
            }
            // The one end of this run's reading from which the rest still matches.
            qsizetype end = pos + 1;
            while (waysFrom(runs, word, read, r + 1, end, ways) == 0)
                ++end;
            segments.append({base, reading.sliced(pos, end - pos).toString()});
            pos = end;
        }
        return segments;
    }

    // Not certain: only the kana at the two ends stay outside, when the reading has them too
    // and keeps something for the kanji.
    qsizetype lead = 0;
    qsizetype trail = 0;
    if (!runs.first().kanji && read.startsWith(word.sliced(0, runs.first().length)))
        lead = runs.first().length;
    if (!runs.last().kanji && read.sliced(lead).endsWith(word.sliced(runs.last().start)))
        trail = runs.last().length;
    if (read.size() - lead - trail < 1) {
        lead = 0;
        trail = 0;
    }
    QList<RubySegment> segments;
    if (lead > 0)
        segments.append({surface.sliced(0, lead).toString(), QString()});
    segments.append({surface.sliced(lead, surface.size() - lead - trail).toString(),
                     reading.sliced(lead, reading.size() - lead - trail).toString()});
    if (trail > 0)
        segments.append({surface.sliced(surface.size() - trail).toString(), QString()});
    return segments;
}

std::optional<QList<RubySegment>> MonoSegments(QStringView surface, QStringView reading,
                                               const CharacterReadings &readingsOf)
{
    QList<RubySegment> segments;
    bool cut = false;
    for (const RubySegment &segment : JukugoSegments(surface, reading)) {
        const QStringList kanji = charactersOf(segment.base);
        if (segment.ruby.isEmpty() || kanji.size() < 2) {
            segments.append(segment);
            continue;
        }
        QList<QStringList> forms;
        QStringList previous;
        for (qsizetype i = 0; i < kanji.size(); ++i) {
            if (!IsRubyKanji(codePointAt(kanji[i], 0)))
                return std::nullopt;
            QStringList readings;
            if (kanji[i] == QStringLiteral("々")) {
                readings = previous;
            } else if (readingsOf) {
                for (const QString &r : readingsOf(kanji[i]))
                    readings.append(HiraganaOf(r));
            }
            previous = readings;
            forms.append(readingForms(readings, i == 0, i == kanji.size() - 1));
        }
        // Every kanji by its own readings; failing that, all but one.
        const QString read = HiraganaOf(segment.ruby);
        QList<qsizetype> lengths;
        int cuts = cutReading(forms, read, false, lengths);
        if (cuts == 0)
            cuts = cutReading(forms, read, true, lengths);
        if (cuts != 1)
            return std::nullopt;
        qsizetype pos = 0;
        for (qsizetype i = 0; i < kanji.size(); ++i) {
            segments.append({kanji[i], segment.ruby.mid(pos, lengths[i])});
            pos += lengths[i];
        }
        cut = true;
    }
    if (!cut)
        return std::nullopt;
    return segments;
}

QString RubyCode(const QList<RubySegment> &segments, TagCase tagCase)
{
    const QString ruby = InTagCase(u"ruby", tagCase);
    const QString rp = InTagCase(u"rp", tagCase);
    const QString rt = InTagCase(u"rt", tagCase);
    const QString open = u'<' + rp + QStringLiteral(">(</") + rp + QStringLiteral("><") + rt + u'>';
    const QString close = QStringLiteral("</") + rt + QStringLiteral("><") + rp + QStringLiteral(">)</") +
                          rp + QStringLiteral("></") + ruby + u'>';
    QString code;
    for (const RubySegment &segment : segments) {
        if (segment.ruby.isEmpty())
            code += segment.base;
        else
            code += u'<' + ruby + u'>' + segment.base + open + escaped(segment.ruby) + close;
    }
    return code;
}

QList<RubyWord> RubyWordsOf(const QString &source, ReadingAnalyser &analyser)
{
    QList<RubyWord> words;
    for (const SourceRun &run : MarkupRuns(source)) {
        const QString text = source.mid(run.start, run.length);
        if (!run.text) {
            words.append({text, QString(), false, true});
            continue;
        }
        for (const ReadingWord &word : analyser.words(text))
            words.append({word.surface, HiraganaOf(word.reading), HasKanji(word.surface), false});
    }
    return words;
}

QList<RubySegment> RubyWordSegments(const RubyWord &word, RubyStyle style,
                                    const CharacterReadings &readingsOf)
{
    const QString reading = word.reading.trimmed();
    if (word.markup || !word.ruby || reading.isEmpty() || !HasKanji(word.text))
        return {{word.text, QString()}};
    if (style == RubyStyle::Mono) {
        if (std::optional<QList<RubySegment>> mono = MonoSegments(word.text, reading, readingsOf))
            return *mono;
    }
    return JukugoSegments(word.text, reading);
}

QString MakeRubyCode(const QList<RubyWord> &words, RubyStyle style, TagCase tagCase,
                     const CharacterReadings &readingsOf)
{
    QString code;
    for (const RubyWord &word : words)
        code += RubyCode(RubyWordSegments(word, style, readingsOf), tagCase);
    return code;
}

RubyStyle LoadRubyStyle(const SettingsStore &store)
{
    return store.value(SettingsKeys::kRubyFormSection, SettingsKeys::kRubyStyle, QString()).trimmed() ==
                   QStringLiteral("1")
               ? RubyStyle::Mono
               : RubyStyle::Jukugo;
}

void SaveRubyStyle(SettingsStore &store, RubyStyle style)
{
    store.setValue(SettingsKeys::kRubyFormSection, SettingsKeys::kRubyStyle,
                   style == RubyStyle::Mono ? QStringLiteral("1") : QStringLiteral("0"));
}
