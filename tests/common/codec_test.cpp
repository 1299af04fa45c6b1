#include "common/codec.h"
#include "common/filehandling.h"
#include "common/textlines.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

namespace {

const QString kJapanese = QStringLiteral("<P>日本語のテキスト「ｶﾀｶﾅ」①～</P>");

TEST(Codec, cp932RoundTripsJapaneseText)
{
    const QByteArray bytes = EncodeCp932(kJapanese);
    EXPECT_EQ(bytes.left(5), QByteArray("<P>\x93\xfa"));
    EXPECT_EQ(DecodeCp932(bytes), kJapanese);
}

TEST(Codec, invalidBytesSurviveDecodeAndEncode)
{
    // 0x80, 0xA0 and 0xFD..0xFF are not CP932; 0x82 at the end is a cut double-byte character.
    const QByteArray bytes("a\x80" "b\xa0\xfd\xfe\xff\x82\xa0x\x82", 12);
    const QString text = DecodeCp932(bytes);
    EXPECT_TRUE(text.startsWith(u'a'));
    EXPECT_TRUE(text.contains(u'あ'));
    EXPECT_EQ(EncodeCp932(text), bytes);
}

TEST(Codec, charactersOutsideCp932BecomeCharacterReferences)
{
    struct Case {
        QString text;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("a€b"), "a&#8364;b"},
        {QStringLiteral("😀"), "&#128512;"},
        {QStringLiteral("한"), "&#54620;"},
        {QString(QChar(0xD800)) + u'x', "&#65533;x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EncodeCp932(c.text), c.expected) << c.text.toStdString();
}

TEST(Codec, detectsUtf8OnlyWhenValidAndNotPlainAscii)
{
    struct Case {
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"plain ascii", TextEncoding::Cp932},
        {"", TextEncoding::Cp932},
        {QStringLiteral("日本").toUtf8(), TextEncoding::Utf8},
        {"\xEF\xBB\xBFhi", TextEncoding::Utf8WithBom},
        {EncodeCp932(kJapanese), TextEncoding::Cp932},
        {"\xE6\x97", TextEncoding::Cp932},         // cut UTF-8 sequence
        {"\xC0\xAF", TextEncoding::Cp932},         // overlong form
        {"\xED\xA0\x80", TextEncoding::Cp932},     // encoded surrogate
    };
    for (const Case &c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.bytes.toHex().toStdString();
}

TEST(Codec, documentsAreWrittenBackInTheirOwnEncoding)
{
    const QByteArray inputs[] = {
        QStringLiteral("<P>日本</P>\r\n").toUtf8(),
        QByteArray("\xEF\xBB\xBF") + QStringLiteral("<P>日本</P>").toUtf8(),
        EncodeCp932(kJapanese) + QByteArray("\x80\r\n"),
        QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF" "a"), // marks after the first are text
        QByteArray("\xEF\xBB\xBF" "a\x82\xA0"),                        // a mark before CP932 bytes
    };
    for (const QByteArray &bytes : inputs) {
        const DecodedText decoded = DecodeText(bytes);
        EXPECT_EQ(EncodeText(decoded.text, decoded.encoding), bytes) << bytes.toHex().toStdString();
    }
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
    ASSERT_TRUE(WriteFileAtomically(path, TextFileBytes(QStringLiteral("日本"), TextEncoding::Cp932), &error));
    EXPECT_EQ(folder.read("out.htm"), QByteArray("\x93\xfa\x96\x7b\r\n"));
    EXPECT_FALSE(WriteFileAtomically(folder.file("no/such/folder/x.htm"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextLines, splitsAtCrLfAndLoneCr)
{
    struct Case {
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
