/*
 * Checks how readings for ruby are found: the order of the folders searched for a MeCab
 * dictionary, the analyser shared by the program, and the words, readings and ruby code MeCab
 * leads to. Without QUILL_HAVE_MECAB only the first two tests are built, and the shared analyser
 * must then still return the text whole. Tests on the Mecab fixture need the UTF-8 IPA dictionary
 * on the machine and are skipped without it.
 */
#include "inkwell/ruby/mecabdictionary.h"
#include "inkwell/ruby/readinganalyser.h"
#include "inkwell/ruby/rubycode.h"

#ifdef QUILL_HAVE_MECAB
#include "inkwell/ruby/mecabanalyser.h"
#endif

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Failures show the texts.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// GoogleTest finds PrintTo through the namespace of its argument, so these overloads stand outside
// the unnamed namespace below.
void PrintTo(const ReadingWord &word, std::ostream *out)
{
    *out << '{' << word.surface.toStdString() << ' ' << word.reading.toStdString() << '}';
}

namespace {

TEST(MecabDictionaryFolders, debiansFolderFirst_thenTheSystemsChoice_thenTheLibrarys)
{
    struct Case
    {
        const char *name;
        // The contents of the settings file, not its path; empty stands for no file.
        QString mecabrc;
        // The library's own dictionary root: the expected folder is its subfolder ipadic-utf8.
        QString library;
        QStringList folders;
    } cases[] = {
        {"Debian's mecabrc",
         "; comment\ndicdir = /var/lib/mecab/dic/debian\n; userdic = /x\n",
         "",
         {"/var/lib/mecab/dic/ipadic-utf8", "/var/lib/mecab/dic/debian"}},
        {"no mecabrc",
         "",
         "/usr/lib/x86_64-linux-gnu/mecab/dic",
         {"/var/lib/mecab/dic/ipadic-utf8", "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8"}},
        {"relative to the settings file, no repeats",
         "dicdir=$(rcpath)/dic\r\n#dicdir = /commented\ndicdir = /var/lib/mecab/dic/ipadic-utf8\n",
         "",
         {"/var/lib/mecab/dic/ipadic-utf8", "/etc/dic"}},
        {"another key that ends in dicdir", "userdicdir = /u\n", "", {"/var/lib/mecab/dic/ipadic-utf8"}},
    };
    // "/etc" is the folder of the settings file and replaces $(rcpath), so "$(rcpath)/dic" gives
    // "/etc/dic". In that case the second dicdir names the folder already first in the list and is
    // not added again.
    for (const Case &c : cases)
        EXPECT_EQ(MecabDictionaryFolders(c.mecabrc, "/etc", c.library), c.folders) << c.name;
}

TEST(SystemReadingAnalyser, suggestsReadingsOrSaysWhyNot)
{
    ReadingAnalyser &analyser = SystemReadingAnalyser();
    // Each call must give the same object, so the addresses are compared.
    EXPECT_EQ(&analyser, &SystemReadingAnalyser());
#ifdef QUILL_HAVE_MECAB
    const bool dictionary = QDir("/var/lib/mecab/dic/ipadic-utf8").exists("sys.dic");
    // An empty reason means that the analyser can be used.
    EXPECT_EQ(analyser.unavailableReason(), dictionary ? QString() : kNoAnalyserDictionary);
#else
    EXPECT_EQ(analyser.unavailableReason(), kNoAnalyserBuilt);
#endif
    // Either way the text comes back whole, cut into words.
    QString joined;
    // Only the joined surfaces are compared, as the number of words depends on whether a
    // dictionary is there.
    for (const ReadingWord &word : analyser.words("日本語の漢字を読む"))
        joined += word.surface;
    EXPECT_EQ(joined, "日本語の漢字を読む");
}

#ifdef QUILL_HAVE_MECAB

// MeCab over the installed dictionary; the test is skipped where it is not installed.
struct Mecab : ::testing::Test
{
    // The first folder does not exist, so open() has to go on to the second; folder() tells which
    // one it took. Null if none can be opened.
    std::unique_ptr<MecabAnalyser> analyser =
        MecabAnalyser::open({"/nonexistent", "/var/lib/mecab/dic/ipadic-utf8"});

    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the bodies may use analyser without
        // a null check.
        if (!analyser)
            GTEST_SKIP() << "mecab-ipadic-utf8 is not installed";
    }
};

TEST_F(Mecab, cutsRealSentencesIntoWordsWithTheirReadings)
{
    EXPECT_EQ(analyser->folder(), "/var/lib/mecab/dic/ipadic-utf8");
    EXPECT_EQ(analyser->unavailableReason(), "");
    struct Case
    {
        QString text;
        // Readings are in katakana and belong to the form in the text, not to the dictionary form:
        // 行っ has イッ.
        QList<ReadingWord> words;
    } cases[] = {
        {"日本語の漢字を読む",
         {{"日本語", "ニホンゴ"}, {"の", "ノ"}, {"漢字", "カンジ"}, {"を", "ヲ"}, {"読む", "ヨム"}}},
        {"お茶を飲む", {{"お茶", "オチャ"}, {"を", "ヲ"}, {"飲む", "ノム"}}},
        {"今日は東京へ行った",
         {{"今日", "キョウ"},
          {"は", "ハ"},
          {"東京", "トウキョウ"},
          {"へ", "ヘ"},
          {"行っ", "イッ"},
          {"た", "タ"}}},
        // Blanks and line breaks are words of their own; an unknown word has no reading.
        {" 学校\n 2026年 ",
         {{" ", ""}, {"学校", "ガッコウ"}, {"\n ", ""}, {"2026", ""}, {"年", "ネン"}, {" ", ""}}},
        // A lone surrogate (a byte no encoding could read) and a NUL stay where they were.
        {QString("漢") + QChar(0xDC81) + QChar(0) + "字",
         {{"漢", "カン"}, {QChar(0xDC81), ""}, {QChar(0), ""}, {"字", "ジ"}}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(analyser->words(c.text), c.words) << c.text.toStdString();
}

TEST_F(Mecab, knowsTheReadingsOfSingleKanji_whichCutWordsForMonoRuby)
{
    EXPECT_EQ(analyser->characterReadings("漢"), QStringList{"カン"});
    const QStringList day = analyser->characterReadings("日");
    // value(0) gives an empty string for an empty list, so a missing reading fails the check
    // instead of stopping the program. Only the first place is fixed; ニチ may stand anywhere.
    EXPECT_EQ(day.value(0), "ヒ");
    EXPECT_TRUE(day.contains("ニチ"));
    EXPECT_TRUE(analyser->characterReadings("").isEmpty());

    const CharacterReadings readingsOf = [this](const QString &c) { return analyser->characterReadings(c); };
    struct Case
    {
        QString text;
        QString code;
    } cases[] = {
        {"漢字",
         "<ruby>漢<rp>(</rp><rt>かん</rt><rp>)</rp></ruby><ruby>字<rp>(</rp><rt>じ</rt><rp>)</rp></ruby>"},
        {"学校",
         "<ruby>学<rp>(</rp><rt>がっ</rt><rp>)</rp></ruby><ruby>校<rp>(</rp><rt>こう</rt><rp>)</rp></ruby>"},
        {"東京", "<ruby>東<rp>(</rp><rt>とう</rt><rp>)</rp></ruby><ruby>京<rp>(</rp><rt>きょう</rt><rp>)</"
                 "rp></ruby>"},
        {"日本語",
         "<ruby>日<rp>(</rp><rt>に</rt><rp>)</rp></ruby><ruby>本<rp>(</rp><rt>ほん</rt><rp>)</rp></ruby>"
         "<ruby>語<rp>(</rp><rt>ご</rt><rp>)</rp></ruby>"},
        // 今日 is read as a whole: no kanji of it is read so.
        {"今日", "<ruby>今日<rp>(</rp><rt>きょう</rt><rp>)</rp></ruby>"},
    };
    for (const Case &c : cases) {
        // The analyser cuts the text into words first; readingsOf then lets Mono style share a
        // word's reading among its kanji. 漢字 with カンジ becomes かん over 漢 and じ over 字, in hiragana.
        // Where no split fits, as with 今日, one ruby covers the whole word.
        const QList<RubyWord> words = RubyWordsOf(c.text, *analyser);
        EXPECT_EQ(MakeRubyCode(words, RubyStyle::Mono, TagCase::Lower, readingsOf), c.code)
            << c.text.toStdString();
    }
}

// Not on the Mecab fixture, so the first two checks run even where no dictionary is installed.
TEST(MecabAnalyserOpen, refusesFoldersWithoutAUtf8DictionaryOfTheIpaLayout)
{
    QTemporaryDir empty;
    EXPECT_EQ(MecabAnalyser::open({empty.path()}), nullptr);
    EXPECT_EQ(MecabAnalyser::open({}), nullptr);
    // The same dictionary in EUC-JP, which Debian installs beside it.
    if (QDir("/var/lib/mecab/dic/ipadic").exists("sys.dic")) {
        // sys.dic is present here, so the refusal has to come from the dictionary's encoding and
        // not from a missing file.
        EXPECT_EQ(MecabAnalyser::open({"/var/lib/mecab/dic/ipadic"}), nullptr);
    }
}

#endif

} // namespace
