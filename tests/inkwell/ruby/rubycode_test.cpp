/*
 * Checks the way from plain text to HTML ruby. An analyser cuts the text into words with readings,
 * each word is split into segments of base and ruby, and the segments are written as tags in the
 * case asked for. The early tests take the helpers one by one, and the later ones run them
 * together through RubyWordsOf and MakeRubyCode. Words and readings come from small fixed tables,
 * so the results do not depend on an installed dictionary. Most tests are tables of cases, with
 * segments flattened into one text for comparison.
 */
#include "inkwell/ruby/rubycode.h"
#include "inkwell/ruby/scriptrunanalyser.h"
#include "tests/support/fixedreadinganalyser.h"

#include <gtest/gtest.h>

#include <ostream>

// Failures show the texts.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// googletest looks for PrintTo in the namespace of the printed type, so this stays outside the
// unnamed namespace below. The flags are named when set: {漢字 かんじ ruby}.
void PrintTo(const RubyWord &word, std::ostream *out)
{
    *out << '{' << word.text.toStdString() << ' ' << word.reading.toStdString() << (word.ruby ? " ruby" : "")
         << (word.markup ? " markup" : "") << '}';
}

namespace {

using Segments = QList<RubySegment>;

// The segments as one text: "読(よ)む".
QString shown(const Segments &segments)
{
    QString out;
    // Brackets appear where a segment has ruby. Neighbouring segments without ruby run together
    // here, so a comparison through this text does not tell how plain text was divided.
    for (const RubySegment &s : segments)
        out += s.ruby.isEmpty() ? s.base : s.base + "(" + s.ruby + ")";
    return out;
}

// Readings of single kanji as a dictionary gives them.
QStringList kanjiReadings(const QString &c)
{
    // The readings are katakana and in their plain forms, while words are given with hiragana and
    // with sound changes. 本 lists ホン but not ポン, and 学 lists ガク but not ガッ, so the cuts of にっぽん
    // and がっこう must come from the code under test.
    static const QHash<QString, QStringList> readings = {
        {"漢", {"カン"}},
        {"字", {"ジ", "アザナ", "アザ"}},
        {"日", {"ヒ", "ニチ", "ビ", "ニッ"}},
        {"本", {"ホン", "モト"}},
        {"語", {"ゴ"}},
        {"学", {"ガク"}},
        {"校", {"コウ"}},
        {"人", {"ヒト", "ジン", "ニン"}},
        {"東", {"ヒガシ"}},
        {"京", {"キョウ", "ケイ"}},
        {"今", {"イマ", "コン"}},
        {"説", {"セツ"}},
        {"明", {"メイ", "アカ"}},
        {"𠮷", {"キチ"}},
        {"野", {"ノ", "ヤ"}},
        // Two cuts of ああ: the word cannot be cut with certainty.
        {"甲", {"ア", "アア"}},
        {"乙", {"ア", "アア"}},
    };
    // A character that is not in the table, such as 都, gets an empty list. That is how the cases
    // below make a kanji unknown.
    return readings.value(c);
}

TEST(HiraganaOf, turnsKatakanaIntoHiragana)
{
    EXPECT_EQ(HiraganaOf(u"ニホンゴ"), "にほんご");
    // ヴ has a hiragana partner and is changed; the middle dot and the long vowel mark have none
    // and stay.
    EXPECT_EQ(HiraganaOf(u"ヴァイオリン・コーヒー"), "ゔぁいおりん・こーひー");
    // The iteration marks ヽヾ are turned too. Kanji, Latin letters, hiragana and half-width
    // katakana pass through unchanged.
    EXPECT_EQ(HiraganaOf(u"ヽヾ漢字Aかなｶﾅ"), "ゝゞ漢字Aかなｶﾅ");
}

TEST(HasKanji, findsIdeographsAndTheMarksThatStandForThem)
{
    // 々 counts as kanji even when it stands alone. 𠮷 lies outside the basic plane and takes two
    // UTF-16 units, so looking at single QChars would miss it. The empty text has no kanji.
    struct Case
    {
        QString text;
        bool kanji;
    } cases[] = {
        {"漢", true},     {"かな", false}, {"カナ", false}, {"人々", true}, {"々", true},      {"〆切", true},
        {"一ヶ月", true}, {"𠮷", true},    {"2026", false}, {"", false},    {"ー・、", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HasKanji(c.text), c.kanji) << c.text.toStdString();
}

TEST(JukugoSegments, keepsKanaOutsideTheRubyWhereTheReadingHasThem)
{
    // Kana in the word serve as anchors in the reading. For 取り扱い and とりあつかい, the final い and the
    // inner り are matched, which leaves と for 取 and あつか for 扱. In か家か家か the ends leave いかかい for
    // 家か家, and the inner か fits at two places (い+かい or いか+い), so that part stays whole. An empty
    // reading gives no ruby at all.
    struct Case
    {
        QString surface;
        QString reading;
        QString expected;
    } cases[] = {
        {"読む", "よむ", "読(よ)む"},
        {"お茶", "おちゃ", "お茶(ちゃ)"},
        {"取り扱い", "とりあつかい", "取(と)り扱(あつか)い"},
        {"振り返る", "ふりかえる", "振(ふ)り返(かえ)る"},
        {"日本語", "にほんご", "日本語(にほんご)"},
        {"行っ", "いっ", "行(い)っ"},
        {"人々", "ひとびと", "人々(ひとびと)"},
        // Katakana in the word or the reading match their hiragana; the pieces stay as given.
        {"コーヒー豆", "こーひーまめ", "コーヒー豆(まめ)"},
        {"お茶", "オチャ", "お茶(チャ)"},
        // A reading that does not fit the kana: one ruby over what does not match.
        {"読む", "よみ", "読む(よみ)"},
        {"お茶", "お", "お茶(お)"},
        // Kana that could stand at two places: only the ends stay outside.
        {"か家か家か", "かいかかいか", "か家か家(いかかい)か"},
        {"かな", "かな", "かな"},
        {"漢字", "", "漢字"},
        {"𠮷野家", "よしのや", "𠮷野家(よしのや)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown(JukugoSegments(c.surface, c.reading)), c.expected)
            << c.surface.toStdString() << " " << c.reading.toStdString();
}

TEST(MonoSegments, cutsAWordsReadingAtItsKanjiWhenTheDictionaryAllowsOneCut)
{
    // A cut must account for the whole reading. 人々 works because 々 repeats 人 and takes ひと in its
    // voiced form びと. In 東京 the table has no トウ for 東, but きょう fits 京, so 東 takes the rest. In 東京都
    // both 東 and 都 lack a fitting reading, and no cut is offered. 甲乙 with あああ fits as あ+ああ and as
    // ああ+あ, so it is refused as well.
    struct Case
    {
        QString surface;
        QString reading;
        // Empty: no cut offered.
        QString expected;
    } cases[] = {
        {"漢字", "かんじ", "漢(かん)字(じ)"},
        {"漢字", "カンジ", "漢(カン)字(ジ)"},
        {"学校", "がっこう", "学(がっ)校(こう)"},
        {"日本", "にっぽん", "日(にっ)本(ぽん)"},
        {"人々", "ひとびと", "人(ひと)々(びと)"},
        {"東京", "とうきょう", "東(とう)京(きょう)"},
        {"東", "ひがし", ""},
        {"説明", "せつめい", "説(せつ)明(めい)"},
        {"𠮷野", "きちの", "𠮷(きち)野(の)"},
        // Okurigana stay outside; each kanji run is cut on its own.
        {"お漢字", "おかんじ", "お漢(かん)字(じ)"},
        // All kanji but one known: that one takes what is left.
        {"日本語", "にほんご", "日(に)本(ほん)語(ご)"},
        {"東京都", "とうきょうと", ""},
        // The first kanji is not voiced.
        {"本日", "ぼんじつ", ""},
        {"今日", "きょう", ""},
        // One kanji per run: nothing to cut.
        {"読む", "よむ", ""},
        {"取り扱い", "とりあつかい", ""},
        {"読む", "よみ", ""},
        {"甲乙", "あああ", ""},
        {"漢字", "", ""},
    };
    for (const Case &c : cases) {
        // The result is optional, so the caller can tell a word that cannot be cut from a word
        // with segments and fall back to ruby over the whole word.
        const std::optional<Segments> mono = MonoSegments(c.surface, c.reading, kanjiReadings);
        EXPECT_EQ(mono ? shown(*mono) : QString(), c.expected)
            << c.surface.toStdString() << " " << c.reading.toStdString();
    }
}

TEST(RubyCode, writesEachSegmentWithRubyAsARubyElementInTheDocumentsCase)
{
    // The rp elements hold brackets for browsers that cannot show ruby; these then display 読(よ)む.
    const Segments yomu = {{"読", "よ"}, {"む", ""}};
    EXPECT_EQ(RubyCode(yomu, TagCase::Lower), "<ruby>読<rp>(</rp><rt>よ</rt><rp>)</rp></ruby>む");
    EXPECT_EQ(RubyCode(yomu, TagCase::Upper), "<RUBY>読<RP>(</RP><RT>よ</RT><RP>)</RP></RUBY>む");
    // A segment with empty ruby is written bare, without an element around it.
    EXPECT_EQ(RubyCode({{"お", ""}, {"茶", "ちゃ"}}, TagCase::Lower),
              "お<ruby>茶<rp>(</rp><rt>ちゃ</rt><rp>)</rp></ruby>");
    // Neighbouring segments with ruby each get an element of their own and are not merged.
    EXPECT_EQ(
        RubyCode({{"漢", "かん"}, {"字", "じ"}}, TagCase::Lower),
        "<ruby>漢<rp>(</rp><rt>かん</rt><rp>)</rp></ruby><ruby>字<rp>(</rp><rt>じ</rt><rp>)</rp></ruby>");
    // The reading is text the user can type, so its special characters must be escaped or they
    // would become markup in the page.
    EXPECT_EQ(RubyCode({{"記号", "<&>"}}, TagCase::Lower),
              "<ruby>記号<rp>(</rp><rt>&lt;&amp;&gt;</rt><rp>)</rp></ruby>");
    EXPECT_EQ(RubyCode({}, TagCase::Lower), "");
}

// The sentences of a page for learners, with their words and readings as a dictionary gives them.
FixedReadingAnalyser sentences()
{
    // Readings are katakana, so the hiragana in the results below comes from the conversion. 日, 本
    // and 語 have no readings of their own here, which makes 日本語 the word that mono ruby cannot
    // cut. 行っ and た are separate words, as a dictionary cuts 行った.
    return FixedReadingAnalyser({{"日本語", "ニホンゴ"},
                                 {"の", "ノ"},
                                 {"漢字", "カンジ"},
                                 {"を", "ヲ"},
                                 {"読む", "ヨム"},
                                 {"お茶", "オチャ"},
                                 {"飲む", "ノム"},
                                 {"学校", "ガッコウ"},
                                 {"へ", "ヘ"},
                                 {"行っ", "イッ"},
                                 {"た", "タ"},
                                 {"取り扱い", "トリアツカイ"},
                                 {"説明", "セツメイ"},
                                 {"書", "ショ"}},
                                {{"漢", {"カン"}}, {"字", {"ジ"}}, {"学", {"ガク"}}, {"校", {"コウ"}}});
}

TEST(RubyWordsOf, cutsTheTextIntoWordsWithHiraganaReadings_markupPassesThrough)
{
    FixedReadingAnalyser analyser = sentences();
    const QList<RubyWord> words = RubyWordsOf("日本語の漢字を読む", analyser);
    // The two flags are ruby and markup. Ruby starts switched on for the words that contain kanji
    // and off for の and を.
    const QList<RubyWord> expected = {{"日本語", "にほんご", true, false},
                                      {"の", "の", false, false},
                                      {"漢字", "かんじ", true, false},
                                      {"を", "を", false, false},
                                      {"読む", "よむ", true, false}};
    EXPECT_EQ(words, expected);

    // The kanji inside the attribute and the comment must not become words. The entity and the
    // comment right after it form one markup piece, and joining the texts of the pieces gives the
    // input back.
    const QList<RubyWord> marked = RubyWordsOf("<P TITLE=\"漢字\">お茶&amp;<!-- 漢字 -->学校</P>", analyser);
    const QList<RubyWord> markedExpected = {{"<P TITLE=\"漢字\">", "", false, true},
                                            {"お茶", "おちゃ", true, false},
                                            {"&amp;<!-- 漢字 -->", "", false, true},
                                            {"学校", "がっこう", true, false},
                                            {"</P>", "", false, true}};
    EXPECT_EQ(marked, markedExpected);
}

TEST(MakeRubyCode, writesRealSentences)
{
    struct Case
    {
        const char *name;
        QString text;
        RubyStyle style;
        TagCase tagCase;
        QString code;
    } cases[] = {
        {"three kanji words", "日本語の漢字を読む", RubyStyle::Jukugo, TagCase::Lower,
         "<ruby>日本語<rp>(</rp><rt>にほんご</rt><rp>)</rp></ruby>の"
         "<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>を"
         "<ruby>読<rp>(</rp><rt>よ</rt><rp>)</rp></ruby>む"},
        {"mono where the reading can be cut, whole words elsewhere", "日本語の漢字を読む", RubyStyle::Mono,
         TagCase::Upper,
         "<RUBY>日本語<RP>(</RP><RT>にほんご</RT><RP>)</RP></RUBY>の"
         "<RUBY>漢<RP>(</RP><RT>かん</RT><RP>)</RP></RUBY><RUBY>字<RP>(</RP><RT>じ</RT><RP>)</RP></RUBY>を"
         "<RUBY>読<RP>(</RP><RT>よ</RT><RP>)</RP></RUBY>む"},
        {"okurigana at both ends, kana inside", "お茶を飲む", RubyStyle::Jukugo, TagCase::Lower,
         "お<ruby>茶<rp>(</rp><rt>ちゃ</rt><rp>)</rp></ruby>を<ruby>飲<rp>(</rp><rt>の</rt><rp>)</rp></"
         "ruby>む"},
        {"kana inside a word", "取り扱い説明書", RubyStyle::Jukugo, TagCase::Lower,
         "<ruby>取<rp>(</rp><rt>と</rt><rp>)</rp></ruby>り<ruby>扱<rp>(</rp><rt>あつか</rt><rp>)</rp></"
         "ruby>い"
         "<ruby>説明<rp>(</rp><rt>せつめい</rt><rp>)</rp></ruby><ruby>書<rp>(</rp><rt>しょ</rt><rp>)</rp></"
         "ruby>"},
        {"markup and line breaks kept", "<B>学校</B>へ\n行った", RubyStyle::Mono, TagCase::Upper,
         "<B><RUBY>学<RP>(</RP><RT>がっ</RT><RP>)</RP></RUBY><RUBY>校<RP>(</RP><RT>こう</RT><RP>)</RP></RUBY>"
         "</B>へ\n<RUBY>行<RP>(</RP><RT>い</RT><RP>)</RP></RUBY>った"},
        {"no kanji: unchanged", "かなとカナ", RubyStyle::Jukugo, TagCase::Lower, "かなとカナ"},
    };
    for (const Case &c : cases) {
        // Runs the whole path for each case: text to words, then words to code. Pieces without
        // ruby, such as tags, the line break and た, come out as they went in.
        FixedReadingAnalyser analyser = sentences();
        const QList<RubyWord> words = RubyWordsOf(c.text, analyser);
        // The callback refers to the analyser and does not own it, so it must not be used beyond
        // this loop body.
        const CharacterReadings readingsOf = [&analyser](const QString &k) {
            return analyser.characterReadings(k);
        };
        EXPECT_EQ(MakeRubyCode(words, c.style, c.tagCase, readingsOf), c.code) << c.name;
    }
}

TEST(RubyWordSegments, writesWordsTheUserLeftWithoutRubyOrReadingAsTheyAre)
{
    // Ruby needs four things at once: the flag, a reading that is not blank, a kanji in the word,
    // and text that is not markup. The last row sets the flag and a reading on a tag, which still
    // comes out untouched.
    struct Case
    {
        const char *name;
        RubyWord word;
        QString expected;
    } cases[] = {
        {"ruby wanted", {"漢字", "かんじ", true, false}, "漢字(かんじ)"},
        {"edited reading, blanks around it dropped", {"漢字", "  おとこ ", true, false}, "漢字(おとこ)"},
        {"ruby not wanted", {"漢字", "かんじ", false, false}, "漢字"},
        {"blank reading", {"漢字", " ", true, false}, "漢字"},
        {"no kanji", {"かな", "かな", true, false}, "かな"},
        {"markup", {"<B title=\"字\">", "じ", true, true}, "<B title=\"字\">"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown(RubyWordSegments(c.word, RubyStyle::Jukugo, kanjiReadings)), c.expected) << c.name;
}

TEST(ScriptRunAnalyser, cutsAtKanjiRunsAndSuggestsNoReading)
{
    // The text handed to the constructor comes back as the reason why no readings are available.
    ScriptRunAnalyser analyser("why");
    EXPECT_EQ(analyser.unavailableReason(), "why");
    QStringList surfaces;
    for (const ReadingWord &word : analyser.words("日本語の漢字を読む。𠮷野家\n人々")) {
        surfaces << word.surface;
        EXPECT_EQ(word.reading, "");
    }
    // A cut falls where kanji begin or end, so 読む is split into 読 and む, and む keeps the full stop
    // after it. A line break is a piece of its own, and 々 belongs to the kanji run.
    EXPECT_EQ(surfaces, QStringList({"日本語", "の", "漢字", "を", "読", "む。", "𠮷野家", "\n", "人々"}));
    EXPECT_TRUE(analyser.words("").isEmpty());
    EXPECT_TRUE(analyser.characterReadings("漢").isEmpty());
}

} // namespace
