#include "common/codec.h"
#include "common/filehandling.h"
#include "common/textlines.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

namespace {

const QString kJapanese = QStringLiteral("<P>日本語のテキスト「ｶﾀｶﾅ」①～</P>");

// Bytes as spaced hex digits, so that a failure shows which byte differs.
std::string hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

// A text's UTF-16 units as hex, for the same reason.
std::string units(const QString &text)
{
    std::string out;
    for (const QChar c : text)
        out += QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString() + ' ';
    return out;
}

QString withUnits(std::initializer_list<char16_t> codeUnits)
{
    QString text;
    for (const char16_t c : codeUnits)
        text += QChar(c);
    return text;
}

// Decodes bytes and encodes the text again with what the decoding learnt.
QByteArray decodedAndEncoded(const QByteArray &bytes)
{
    const DecodedText decoded = DecodeText(bytes);
    return EncodeText(decoded.text, decoded.encoding, decoded.cp932);
}

TEST(Codec, cp932RoundTripsJapaneseText)
{
    const QByteArray bytes = EncodeCp932(kJapanese);
    EXPECT_EQ(bytes.left(5), QByteArray("<P>\x93\xfa"));
    EXPECT_EQ(DecodeCp932(bytes), kJapanese);
}

TEST(Codec, invalidBytesSurviveDecodeAndEncode)
{
    // 0x80, 0xA0 and 0xFD..0xFF are not CP932; 0x82 at the end is a cut double-byte character.
    const QByteArray bytes("a\x80"
                           "b\xa0\xfd\xfe\xff\x82\xa0x\x82",
                           12);
    const QString text = DecodeCp932(bytes);
    EXPECT_TRUE(text.startsWith(u'a'));
    EXPECT_TRUE(text.contains(u'あ'));
    EXPECT_EQ(EncodeCp932(text), bytes);
}

TEST(Codec, undecodableBytesBecomeLoneLowSurrogates)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"\x80", withUnits({0xDC80})},
        {"\xA0\xFD\xFE\xFF", withUnits({0xDCA0, 0xDCFD, 0xDCFE, 0xDCFF})},
        {"a\x82", withUnits({u'a', 0xDC82})},    // a lead byte at the end
        {"\x82 ", withUnits({0xDC82, u' '})},    // a lead byte before a byte no code ends in
        {"\x85\x40", withUnits({0xDC85, u'@'})}, // a row with no characters
    };
    for (const Case &c : cases) {
        EXPECT_EQ(units(DecodeCp932(c.bytes)), units(c.text)) << hex(c.bytes);
        EXPECT_EQ(hex(EncodeCp932(c.text)), hex(c.bytes));
    }
}

TEST(Codec, everyOneAndTwoByteStringComesBackUnchanged)
{
    for (int first = 0; first < 256; ++first) {
        const QByteArray one(1, static_cast<char>(first));
        ASSERT_EQ(hex(decodedAndEncoded(one)), hex(one));
        for (int second = 0; second < 256; ++second) {
            const QByteArray two = one + static_cast<char>(second);
            Cp932Choices choices;
            const QString text = DecodeCp932(two, &choices);
            ASSERT_EQ(hex(EncodeCp932(text, choices)), hex(two));
            ASSERT_EQ(hex(decodedAndEncoded(two)), hex(two));
        }
    }
}

TEST(Codec, charactersOutsideCp932BecomeCharacterReferences)
{
    struct Case
    {
        QString text;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("a€b"), "a&#8364;b"},
        {QStringLiteral("😀"), "&#128512;"},
        {QStringLiteral("한"), "&#54620;"},
        // Private-use characters: never the raw byte the old placeholders stood for.
        {withUnits({0xF780}), "&#63360;"},
        {withUnits({0xF7C1, 0xF87F}), "&#63425;&#63615;"},
        // The user-defined area of CP932 holds private-use characters from U+E000.
        {withUnits({0xE000, 0xE757}), "\xF0\x40\xF9\xFC"},
        // CP932 writes these as another character's code; only the reference keeps them.
        {QStringLiteral("¥"), "&#165;"},
        {QStringLiteral("〜"), "&#12316;"},
        {QStringLiteral("—"), "&#8212;"},
        {QStringLiteral("¬"), "&#172;"},
        // Broken surrogates hold no character; a lone low one in the placeholder range is a byte.
        {withUnits({0xD800, u'x'}), "&#65533;x"},
        {withUnits({0xDD00}), "&#65533;"},
        {withUnits({0xDC85}), "\x85"},
        {withUnits({0xD800, 0xDC85}), "&#65669;"}, // a pair, not a placeholder
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(EncodeCp932(c.text)), hex(c.expected)) << units(c.text);
}

TEST(Codec, privateUseCharactersReadBackAsThemselvesInEveryEncoding)
{
    for (char32_t codePoint = 0xE000; codePoint <= 0xF8FF; ++codePoint) {
        const QString text = QStringLiteral("a") + QChar(char16_t(codePoint)) + u'b';
        const QByteArray cp932 = EncodeCp932(text);
        const QString back = DecodeCp932(cp932);
        const QString reference = QStringLiteral("a&#%1;b").arg(uint(codePoint));
        ASSERT_TRUE(back == text || back == reference) << hex(cp932);
        ASSERT_EQ(DecodeText(EncodeText(text, TextEncoding::Utf8)).text, text);
        ASSERT_EQ(DecodeText(EncodeText(text, TextEncoding::Utf8WithBom)).text, text);
    }
}

TEST(Codec, codesCp932HasTwiceComeBackAsTheDocumentHadThem)
{
    const QByteArray documents[] = {
        "<p>\xED\x40</p>",                  // NEC-selected IBM kanji, written FA5C by iconv
        "\xEE\xEF\xEE\xF0",                 // NEC-selected small roman numerals
        "\xFA\x5C\xFA\x40",                 // the IBM codes of the same characters
        "\x87\x90\x87\x92\x87\x9A",         // NEC row 13 symbols that JIS row 2 has too
        "\xFA\x4A\xFA\x59",                 // IBM codes of NEC row 13 characters
        "\x81\xCA\xEE\xF9\xFA\x54",         // one character, three codes
        "\xED\x40\xFA\x5C\xED\x40\xFA\x5C", // both codes of one character, taking turns
        "\x81\xE6\x87\x9A\xFA\x5B\x87\x9A", // the same with three codes
        "\xED\x40\x87\x90\xFA\x5C\x81\xE0", // two characters mixing their codes
        "\xED\x40\x80\xFA\x5C\x82",         // beside undecodable bytes
        "\xEF\xBB\xBF\xED\x40",             // after a byte-order mark they are not CP932
    };
    for (const QByteArray &bytes : documents) {
        const DecodedText decoded = DecodeText(bytes);
        EXPECT_EQ(hex(EncodeText(decoded.text, decoded.encoding, decoded.cp932)), hex(bytes));
    }
    // Without the record the usual codes are written: what the record is there for.
    EXPECT_EQ(hex(EncodeText(DecodeText("\xED\x40\xEE\xEF").text, TextEncoding::Cp932)), "fa 5c fa 40");
}

TEST(Codec, aCharacterNewToTheDocumentFollowsTheCodesOfItsKin)
{
    struct Case
    {
        const char *what;
        QByteArray document;
        QString typed;
        QByteArray expected; // the typed text's bytes
    } cases[] = {
        {"NEC-selected kanji", "\xED\x40", QStringLiteral("\u4E28\uFA21ⅱ"), "\xED\x4C\xEE\x84\xEE\xF0"},
        {"NEC-selected roman numeral", "\xEE\xEF", QStringLiteral("\u4E28"), "\xED\x4C"},
        {"IBM kanji", "\xFA\x5C", QStringLiteral("\u4E28"), "\xFA\x68"},
        {"no such character", "abc", QStringLiteral("\u4E28≒Ⅰ"), "\xFA\x68\x81\xE0\x87\x54"},
        {"NEC row 13 over JIS", "\x87\x90", QStringLiteral("∫≡"), "\x87\x92\x87\x91"},
        {"IBM over NEC row 13", "\xFA\x4A", QStringLiteral("Ⅱ№"), "\xFA\x4B\xFA\x59"},
        {"kanji kind does not touch symbols", "\xED\x40", QStringLiteral("≒Ⅰ"), "\x81\xE0\x87\x54"},
        {"more NEC-selected than IBM", "\xED\x40\xED\x4D\xFA\x6A", QStringLiteral("\u4F00"), "\xED\x4F"},
        {"as many of each: the usual", "\xED\x40\xFA\x69", QStringLiteral("\u4F00"), "\xFA\x6B"},
    };
    for (const Case &c : cases) {
        const DecodedText decoded = DecodeText(c.document);
        ASSERT_EQ(decoded.encoding, TextEncoding::Cp932) << c.what;
        const QByteArray written = EncodeText(decoded.text + c.typed, decoded.encoding, decoded.cp932);
        EXPECT_EQ(hex(written), hex(c.document + c.expected)) << c.what;
    }
}

TEST(Codec, aRecordThatDoesNotFitTheTextNeverChangesACharacter)
{
    Cp932Choices foreign;
    foreign.codes.insert(u'あ', 0xED40);     // not a code of that character
    foreign.codes.insert(u'\u7E8A', 0x8790); // a code of another character
    foreign.exceptions.append({u'\u7E8A', 0x81E0, 0});
    const QString text = QStringLiteral("あ\u7E8A\u7E8A");
    const QByteArray written = EncodeCp932(text, foreign);
    EXPECT_EQ(hex(written), hex("\x82\xA0\xFA\x5C\xFA\x5C"));
    EXPECT_EQ(DecodeCp932(written), text);
}

TEST(Codec, documentsAreWrittenBackInTheirOwnEncoding)
{
    const QByteArray inputs[] = {
        QStringLiteral("<P>日本</P>\r\n").toUtf8(),
        QByteArray("\xEF\xBB\xBF") + QStringLiteral("<P>日本</P>").toUtf8(),
        EncodeCp932(kJapanese) + QByteArray("\x80\r\n"),
        QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF"
                   "a"), // marks after the first are text
        QByteArray("\xEF\xBB\xBF"
                   "a\x82\xA0"), // a mark before CP932 bytes
        QByteArray("\xEF\xBB\xBF"
                   "\xF0\x9F\x98\x80\xF0\x9F\x98"
                   "\xED\xA0\x80\xFF"), // and broken UTF-8
        QByteArray("<meta charset=utf-8>\r\n"),
    };
    for (const QByteArray &bytes : inputs)
        EXPECT_EQ(hex(decodedAndEncoded(bytes)), hex(bytes));
}

TEST(Codec, placeholdersInUtf8BecomeBytesOnlyWhereAMarkKeepsTheFileUtf8)
{
    const QString text = withUnits({u'a', 0xDC85, u'b', 0xD800, u'c'});
    EXPECT_EQ(hex(EncodeText(text, TextEncoding::Utf8WithBom)), hex("\xEF\xBB\xBF"
                                                                    "a\x85"
                                                                    "b\xEF\xBF\xBD"
                                                                    "c"));
    EXPECT_EQ(hex(EncodeText(text, TextEncoding::Utf8)), hex("a\xEF\xBF\xBD"
                                                             "b\xEF\xBF\xBD"
                                                             "c"));
    EXPECT_EQ(DecodeText(EncodeText(text, TextEncoding::Utf8)).encoding, TextEncoding::Utf8);
}

TEST(Codec, readAllTextKeepsLineBreaksAndTheFinalBreak)
{
    TestFolder folder;
    const QString text = QStringLiteral("<HTML>\r\n日本語\r\n\r\n</HTML>\r\n");
    const TextFileRead read = ReadAllText(folder.write("a.htm", Cp932(text)));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.content.text, text);
    EXPECT_EQ(read.content.encoding, TextEncoding::Cp932);

    EXPECT_TRUE(ReadAllText(folder.write("empty.htm", "")).ok);
    EXPECT_FALSE(ReadAllText(folder.file("missing.htm")).ok);
    const TextFileRead ofFolder = ReadAllText(folder.path());
    EXPECT_FALSE(ofFolder.ok);
    EXPECT_FALSE(ofFolder.error.isEmpty());
}

TEST(Codec, textWriterAddsOneCrLfAndWritesAtomically)
{
    TestFolder folder;
    const QString path = folder.file("out.htm");
    QString error;
    ASSERT_TRUE(
        WriteFileAtomically(path, TextFileBytes(QStringLiteral("日本"), TextEncoding::Cp932), &error));
    EXPECT_EQ(folder.read("out.htm"), QByteArray("\x93\xfa\x96\x7b\r\n"));
    EXPECT_FALSE(WriteFileAtomically(folder.file("no/such/folder/x.htm"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextLines, splitsAtCrLfAndLoneCr)
{
    struct Case
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a\nb"}},
        {"\r\n", {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text.toStdString();
    EXPECT_EQ(JoinLines({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
}

} // namespace
