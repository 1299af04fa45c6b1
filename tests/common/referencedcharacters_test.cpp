/*
 * Checks the list of characters that a save in a given encoding has to write as numeric
 * references. Each case names an encoding and a text, flattens the resulting list into one string
 * for comparison, and then encodes the same text to see that the references listed are in the
 * saved bytes.
 */
#include "common/referencedcharacters.h"

#include <gtest/gtest.h>

namespace {

// Builds text from single UTF-16 units, so that a case can hold surrogates without their partner.
QString withUnits(std::initializer_list<char16_t> codeUnits)
{
    QString text;
    for (const char16_t c : codeUnits)
        text += QChar(c);
    return text;
}

std::string listed(const QList<ReferencedCharacter> &characters)
{
    std::string out;
    for (const ReferencedCharacter &c : characters)
        out += QStringLiteral("%1 line %2 %3; ")
                   .arg(CodePointName(c.codePoint))
                   .arg(c.line)
                   .arg(c.written)
                   .toStdString();
    return out;
}

TEST(ReferencedCharacters, eachCharacterASaveWritesAsAReferenceIsListedOnceWithItsFirstLine)
{
    const QString waveDash = QStringLiteral("〜");
    struct Case
    {
        const char *what;
        TextEncoding encoding;
        QString text;
        std::string expected;
    } cases[] = {
        {"Shift_JIS", TextEncoding::Cp932, QStringLiteral("<p>〜</p>\n😀\n〜😀\n\n𠮷"),
         "U+301C line 1 &#12316;; U+1F600 line 2 &#128512;; U+20BB7 line 5 &#134071;; "},
        {"what reads back as another character", TextEncoding::Cp932, QStringLiteral("¥\n—\n①～"),
         "U+00A5 line 1 &#165;; U+2014 line 2 &#8212;; "},
        {"bytes that are not text", TextEncoding::Cp932, withUnits({u'a', 0xDC80, u'\n', 0xDCFF}), ""},
        {"broken surrogates", TextEncoding::Cp932, withUnits({u'\n', 0xD800, u'x', 0xDD00}),
         "U+D800 line 2 &#65533;; U+DD00 line 2 &#65533;; "},
        {"nothing to write so", TextEncoding::Cp932, QStringLiteral("日本語①ｶﾅ\n"), ""},
        {"EUC-JP", TextEncoding::EucJp, QStringLiteral("丂ｱ①\n〜한"),
         "U+301C line 2 &#12316;; U+D55C line 2 &#54620;; "},
        {"ISO-2022-JP", TextEncoding::Iso2022Jp, QStringLiteral("ｱ¥日\n丂\u001B"),
         "U+4E02 line 2 &#19970;; U+001B line 2 &#27;; "},
        {"UTF-8 holds them all", TextEncoding::Utf8, QStringLiteral("〜😀\n𠮷"), ""},
        {"UTF-8 with a mark too", TextEncoding::Utf8WithBom, waveDash, ""},
    };
    for (const Case &c : cases) {
        const QList<ReferencedCharacter> characters = CharactersWrittenAsReferences(c.text, c.encoding);
        EXPECT_EQ(listed(characters), c.expected) << c.what;
        // What the list says is written is what a save writes.
        const QByteArray saved = EncodeText(c.text, c.encoding);
        // References are plain ASCII, so their Latin-1 bytes can be looked for in the saved bytes
        // of these encodings.
        for (const ReferencedCharacter &character : characters)
            EXPECT_TRUE(saved.contains(character.written.toLatin1())) << c.what;
    }
}

TEST(ReferencedCharacters, linesAreCountedFromTheLastCharacterFound)
{
    QString text;
    for (int line = 1; line <= 3000; ++line)
        text += line % 1000 == 0 ? QStringLiteral("〜\n") : QStringLiteral("行\n");
    const QList<ReferencedCharacter> characters = CharactersWrittenAsReferences(text, TextEncoding::Cp932);
    ASSERT_EQ(characters.size(), 1);
    EXPECT_EQ(characters[0].line, 1000);
    text += QStringLiteral("😀");
    EXPECT_EQ(CharactersWrittenAsReferences(text, TextEncoding::Cp932).back().line, 3001);
    EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
    EXPECT_EQ(CodePointName(0x1B), "U+001B");
}

} // namespace
