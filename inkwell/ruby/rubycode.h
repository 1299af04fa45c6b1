#pragma once

#include "inkwell/html/tagcase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

class ReadingAnalyser;

// Whether c counts as a kanji that takes ruby: an ideograph, or 々 〆 〇 ヵ ヶ, which stand for one.
bool IsRubyKanji(char32_t c);
// Whether text holds a kanji that takes ruby.
bool HasKanji(QStringView text);
// A stretch of text: kanji that take ruby, or anything else (mostly kana). Offsets in UTF-16
// code units.
struct KanjiRun
{
    qsizetype start;
    qsizetype length;
    bool kanji;
};
// The text cut where it changes between kanji and the rest: "読む" -> {0, 1, kanji}, {1, 1, not}.
QList<KanjiRun> KanjiRuns(QStringView text);
// Katakana turned into hiragana, every other character kept; the length stays the same.
// "ニホンゴ" -> "にほんご"; "コーヒー" -> "こーひー"; "漢字A" -> "漢字A".
QString HiraganaOf(QStringView text);

// A piece of a word as it is written: its characters, with the ruby text over them (none when
// ruby is empty).
struct RubySegment
{
    QString base;
    QString ruby;
    bool operator==(const RubySegment &) const = default;
};

// The readings a dictionary knows for one character, in katakana or hiragana.
using CharacterReadings = std::function<QStringList(const QString &character)>;

// One ruby per run of kanji ("熟語ルビ"). Kana the word starts or ends with, and kana between
// its kanji runs, stay outside the ruby where the reading has the same kana at that place
// (katakana and hiragana alike); when that place is not certain, one ruby covers everything from
// the first kanji to the last. A word without kanji, or an empty reading, is one plain segment.
// "読む","よむ" -> 読/よ, む; "お茶","おちゃ" -> お, 茶/ちゃ; "取り扱い","とりあつかい" -> 取/と, り,
// 扱/あつか, い; "日本語","にほんご" -> 日本語/にほんご; "読む","よみ" -> 読む/よみ.
QList<RubySegment> JukugoSegments(QStringView surface, QStringView reading);

// One ruby per kanji ("モノルビ"): the segments of JukugoSegments with each run of kanji cut into
// its kanji, when its reading can be cut in exactly one way into readings that readingsOf knows
// for each kanji, or else in exactly one way with all kanji but one read so and that one taking
// what is left (dictionaries know many kanji only by the readings they have as words of their
// own: 東 ひがし, not とう). A kanji's reading may start voiced after the first kanji (人々 ひと+びと,
// 日本 にっ+ぽん) and end in "っ" for く, き, つ, ち before the last (学校 がっ+こう); 々 reads as
// the kanji before it. Nothing when a run cannot be cut so, or when no run has two kanji.
// "漢字","かんじ" -> 漢/かん, 字/じ; "東京","とうきょう" with 京 read きょう -> 東/とう, 京/きょう;
// "今日","きょう" with 今 read いま, 日 read ひ -> nothing.
std::optional<QList<RubySegment>> MonoSegments(QStringView surface, QStringView reading,
                                               const CharacterReadings &readingsOf);

// The ruby code of segments: a plain segment as it is; one with ruby as
// "<ruby>漢<rp>(</rp><rt>かん</rt><rp>)</rp></ruby>" (the parentheses show where a browser has no
// ruby), the tag names in tagCase. "&", "<" and ">" of the ruby text are written as references.
QString RubyCode(const QList<RubySegment> &segments, TagCase tagCase);

// Whether ruby goes over each kanji word as a whole or over each kanji.
enum class RubyStyle : quint8 { Jukugo, Mono };

// A word of the text the ruby dialog works on, as the user sees and edits it.
struct RubyWord
{
    // The word's characters in the source.
    QString text;
    // As suggested (hiragana) or as the user typed it.
    QString reading;
    // The user wants ruby over it; a word without kanji or without a reading gets none anyway.
    bool ruby = false;
    // A tag, comment or character reference: written as it is, never shown as a word.
    bool markup = false;
    bool operator==(const RubyWord &) const = default;
};

// The words of source: its markup as markup words, its text as analyser cuts it, readings in
// hiragana, ruby wanted for every word with a kanji.
// "<B>漢字</B>" -> markup "<B>", "漢字" (かんじ, ruby), markup "</B>".
QList<RubyWord> RubyWordsOf(const QString &source, ReadingAnalyser &analyser);

// How word is written in style: MonoSegments where style is Mono and they exist, else
// JukugoSegments; a word without ruby wanted, or with a blank reading, as one plain segment.
// The reading counts without the blanks around it.
QList<RubySegment> RubyWordSegments(const RubyWord &word, RubyStyle style,
                                    const CharacterReadings &readingsOf);

// The code that replaces the text of words: every word's segments in order.
QString MakeRubyCode(const QList<RubyWord> &words, RubyStyle style, TagCase tagCase,
                     const CharacterReadings &readingsOf);

class SettingsStore;

// The style the ruby dialog last wrote, stored under "RubyForm"; Jukugo when none is stored or
// the value is not one the dialog writes.
RubyStyle LoadRubyStyle(const SettingsStore &store);
// Stores style under "RubyForm" as "Style" = "0" (熟語ルビ) or "1" (モノルビ).
void SaveRubyStyle(SettingsStore &store, RubyStyle style);
