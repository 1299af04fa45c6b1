/*
 * Tests the EUC-JP and ISO-2022-JP codecs, above all that decoding and encoding again gives back
 * the same bytes. Decoding returns the text, the encoding and a record of choices the text cannot
 * express, such as which of two codes or escapes was used; the encoder needs all three to rebuild
 * the file. Bytes that do not fit become placeholder characters, which are written back as those
 * bytes. Reference bytes come from iconv where it can write them, and from hand-written sequences
 * for the rarer forms.
 */
#include "common/codec.h"
#include "tests/support/iconvbytes.h"

#include <gtest/gtest.h>

namespace {

// Bytes as spaced hex digits, so that a failure shows which byte differs.
std::string hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

// A text with its placeholders shown as [xx], for the same reason.
std::string shown(const QString &text)
{
    QString out;
    // A placeholder's distance from the first one is the byte it stands for, so byte 0x0A is shown
    // as [0a], padded to two digits.
    for (const QChar c : text) {
        if (c.unicode() >= kFirstRawBytePlaceholder && c.unicode() <= kLastRawBytePlaceholder)
            out += QStringLiteral("[%1]").arg(c.unicode() - kFirstRawBytePlaceholder, 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out.toStdString();
}

// Passes on the encoding and the choices that decoding reported, not only the text. Without the
// record, a character with two codes could come back as the other one.
QByteArray decodedAndEncoded(const QByteArray &bytes, TextEncoding encoding)
{
    const DecodedText decoded = DecodeText(bytes, encoding);
    return EncodeText(decoded.text, decoded.encoding, decoded.cp932);
}

// Holds only characters that each charset used below can write, CP932 and UTF-8 included, so that
// one page serves as a sample for them all.
const QString kPage = QStringLiteral("<html><head><title>日本語のページ</title></head>\r\n"
                                     "<body><p>漢字、ひらがな、カタカナ。「引用」と記号※→。</p>\r\n"
                                     "</body></html>\r\n");

TEST(JisCodec, pagesWrittenByIconvReadAsTheirTextAndComeBackByteForByte)
{
    struct Case
    {
        // The name iconv knows the charset by. It can differ between cases that share one
        // TextEncoding: EUC-JP-MS adds vendor characters to EUC-JP.
        const char *charset;
        TextEncoding encoding;
        QString text;
    } cases[] = {
        {"EUC-JP-MS", TextEncoding::EucJp, kPage},
        {"EUC-JP-MS", TextEncoding::EucJp, QStringLiteral("ｶﾀｶﾅとかな\r\n")},
        // NEC row 13, JIS X 0212, an IBM kanji, a user-defined character, the Windows tilde.
        {"EUC-JP-MS", TextEncoding::EucJp, QStringLiteral("①№㈱Ⅹ 丂 髙 \uE000 ～\n")},
        {"EUC-JP", TextEncoding::EucJp, kPage},
        {"ISO-2022-JP", TextEncoding::Iso2022Jp, kPage},
        {"ISO-2022-JP", TextEncoding::Iso2022Jp, QStringLiteral("¥100 と \\100\n")},
        // Half-width katakana with ESC ( I.
        {"ISO-2022-JP-3", TextEncoding::Iso2022Jp, QStringLiteral("ｶﾀｶﾅ 日本\r\nabc")},
    };
    for (const Case &c : cases) {
        // iconv is an independent reference: a mistake made alike in our decoder and encoder would
        // pass a plain round trip but not this comparison.
        const QByteArray bytes = IconvBytes(c.text, c.charset);
        const DecodedText decoded = DecodeText(bytes, c.encoding);
        EXPECT_EQ(shown(decoded.text), shown(c.text)) << c.charset;
        EXPECT_TRUE(DecodesWithoutError(bytes, c.encoding)) << c.charset;
        EXPECT_EQ(hex(EncodeText(decoded.text, decoded.encoding, decoded.cp932)), hex(bytes)) << c.charset;
        // Written afresh, the text gives the bytes iconv wrote.
        EXPECT_EQ(hex(EncodeText(c.text, c.encoding)), hex(bytes)) << c.charset;
    }
}

TEST(JisCodec, everyShortByteStringComesBackUnchanged)
{
    // Covers 256 single bytes and 65536 pairs, and each pair once more behind 0x8F, which in
    // EUC-JP opens a three-byte code. Most of these are not valid text, so the placeholders are
    // tested along with the code tables.
    for (int first = 0; first < 256; ++first) {
        const QByteArray one(1, static_cast<char>(first));
        // ASSERT ends the test at the first difference instead of reporting thousands of them.
        ASSERT_EQ(hex(decodedAndEncoded(one, TextEncoding::EucJp)), hex(one));
        ASSERT_EQ(hex(decodedAndEncoded(one, TextEncoding::Iso2022Jp)), hex(one));
        for (int second = 0; second < 256; ++second) {
            const QByteArray two = one + static_cast<char>(second);
            ASSERT_EQ(hex(decodedAndEncoded(two, TextEncoding::EucJp)), hex(two));
            ASSERT_EQ(hex(decodedAndEncoded(two, TextEncoding::Iso2022Jp)), hex(two));
            const QByteArray three = "\x8F" + two;
            ASSERT_EQ(hex(decodedAndEncoded(three, TextEncoding::EucJp)), hex(three));
        }
    }
    // Every string of five bytes from those that switch sets, begin codes and break lines.
    const QByteArray alphabet("\x1B()$BJI@\x0E\x0F\x21\x5C\x0A\x80", 14);
    QByteArray bytes(5, '\0');
    // Counts through all 14^5 = 537824 strings by reading n as a number in base 14, lowest digit
    // first. For n = 15 the digits are 1, 1, 0, 0, 0, which gives two opening parentheses and
    // three ESC bytes. Five bytes are enough for a three-byte escape and one two-byte code.
    for (int n = 0; n < 14 * 14 * 14 * 14 * 14; ++n) {
        for (int i = 0, rest = n; i < 5; ++i, rest /= 14)
            bytes[i] = alphabet[rest % 14];
        ASSERT_EQ(hex(decodedAndEncoded(bytes, TextEncoding::Iso2022Jp)), hex(bytes));
    }
}

TEST(JisCodec, charactersTheEncodingCannotHoldBecomeCharacterReferences)
{
    struct Case
    {
        TextEncoding encoding;
        // A character outside the BMP is two QChars here but must become one reference, so 😀 gives
        // &#128512; and not two surrogate numbers.
        QString text;
        QByteArray expected;
    } cases[] = {
        {TextEncoding::EucJp, QStringLiteral("a€b"), "a&#8364;b"},
        {TextEncoding::EucJp, QStringLiteral("😀한"), "&#128512;&#54620;"},
        // Written as another character's code, these would read back as that character.
        {TextEncoding::EucJp, QStringLiteral("〜¥"), "&#12316;&#165;"},
        // C1 controls are no EUC-JP text.
        {TextEncoding::EucJp, QStringLiteral("\u0085"), "&#133;"},
        {TextEncoding::EucJp, QStringLiteral("ｱ丂"), "\x8E\xB1\x8F\xB0\xA1"},
        {TextEncoding::Iso2022Jp, QStringLiteral("a€b"), "a&#8364;b"},
        // JIS X 0212 has no escape in ISO-2022-JP.
        {TextEncoding::Iso2022Jp, QStringLiteral("日丂"), "\x1B$BF|\x1B(B&#19970;"},
        // Their bytes would be read as switches.
        {TextEncoding::Iso2022Jp, QStringLiteral("\u001B\u000E\u000F"), "&#27;&#14;&#15;"},
        {TextEncoding::Iso2022Jp, QStringLiteral("日😀本"), "\x1B$BF|\x1B(B&#128512;\x1B$BK\\\x1B(B"},
        {TextEncoding::Iso2022Jp, QStringLiteral("¥\\~‾"), "\x1B(J\\\x1B(B\\~\x1B(J~\x1B(B"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(EncodeText(c.text, c.encoding)), hex(c.expected)) << shown(c.text);
}

TEST(JisCodec, iso2022JpEscapesComeBackAsTheFileHadThem)
{
    using E = Iso2022JpEscapes;
    // The flags of the record stand in this order: kanji announced by the 1978 escape, return to
    // Roman instead of ASCII, katakana by shifting out, and whether the text returns from the
    // other set at its end. A file that stops in kanji has the last one false, or the encoder
    // would add an ESC ( B that was not there.
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QString text; // placeholders as [xx] where shown
        Iso2022JpEscapes escapes;
    } cases[] = {
        {"usual", "\x1B$BF|K\\\x1B(B\r\n", "日本\r\n", E{}},
        {"kanji of 1978", "\x1B$@F|\x1B(Ba", "日a", E{true, false, false, true}},
        {"back to Roman", "\x1B$BF|\x1B(Ja\\\n", "日a¥\n", E{false, true, false, true}},
        {"katakana shifted out",
         "\x1B)I\x0E\x36\x40\x0F"
         "a",
         "ｶﾀa", E{false, false, true, true}},
        {"shifted out after kanji", "\x1B$BF|\x1B(B\x1B)I\x0E\x36\x0F", "日ｶ", E{false, false, true, true}},
        {"katakana with ESC ( I", "\x1B(I\x36\x40\x1B(B", "ｶﾀ", E{}},
        {"ends in kanji", "a\x1B$BF|", "a日", E{false, false, false, false}},
        {"a repeated escape", "\x1B$BF|\x1B$BK\\\x1B(B", "日[1b][24][42]本", E{}},
        {"an escape back and forth", "\x1B$BF|\x1B(B\x1B$BK\\\x1B(B", "日[1b][28][42]本", E{}},
        {"the other return", "\x1B$BF|\x1B(Ba\x1B$BK\\\x1B(Jb", "日a本[1b][28][4a]b",
         E{false, false, false, false}},
        {"a line break inside kanji", "\x1B$BF|\nK\\\x1B(B", "日[0a]本", E{}},
        {"an escape of no known set", "\x1B$(DF|", "[1b]$(DF|", E{}},
        {"bytes of eight bits", "a\x82\xA0", "a[82][a0]", E{}},
        // Before a byte that is not text the encoder would write no escape.
        {"an odd byte in kanji", "\x1B$BF\x1B(B", "[1b][24][42][46]", E{}},
        {"SI outside a shift",
         "a\x0F"
         "b",
         "a[0f]b", E{}},
        {"SO with nothing in G1",
         "a\x0E"
         "b",
         "a[0e]b", E{}},
    };
    // An escape the encoder would not write by itself cannot go into the record and stays in the
    // text as placeholders. In "a repeated escape" the set is already kanji, so the second ESC $ B
    // becomes [1b][24][42]. A break inside kanji is kept as [0a], since the encoder would leave
    // kanji before a normal line break.
    for (const Case &c : cases) {
        const DecodedText decoded = DecodeText(c.bytes, TextEncoding::Iso2022Jp);
        EXPECT_EQ(shown(decoded.text), c.text.toStdString()) << c.what;
        EXPECT_EQ(decoded.cp932.escapes, c.escapes) << c.what;
        EXPECT_EQ(hex(EncodeText(decoded.text, decoded.encoding, decoded.cp932)), hex(c.bytes)) << c.what;
    }
}

TEST(JisCodec, textTypedIntoAnIso2022JpPageIsWrittenWithThePagesEscapes)
{
    // One character each for kanji, katakana and Roman, then a line break, so that the typed text
    // passes through each kind of switch.
    const QString typed = QStringLiteral("漢ｶ¥\n");
    struct Case
    {
        const char *what;
        QByteArray page;
        QByteArray typed; // the bytes of the text typed at the end of the page
    } cases[] = {
        {"usual", "\x1B$BF|\x1B(B\n", "\x1B$B4A\x1B(I\x36\x1B(J\\\x1B(B\n"},
        {"1978 and Roman", "\x1B$@F|\x1B(J\n", "\x1B$@4A\x1B(I\x36\x1B(J\\\n"},
        {"shifted out", "\x1B)I\x0E\x36\x0F\n", "\x1B$B4A\x1B(B\x0E\x36\x0F\x1B(J\\\x1B(B\n"},
    };
    // With Roman as the set to return to, nothing is written between ¥ and the break, while the
    // usual page needs ESC ( B there. On the shifted page the typed ｶ takes only SO and SI,
    // because the page has already put katakana into G1 with ESC ) I.
    for (const Case &c : cases) {
        const DecodedText decoded = DecodeText(c.page, TextEncoding::Iso2022Jp);
        EXPECT_EQ(hex(EncodeText(decoded.text + typed, decoded.encoding, decoded.cp932)),
                  hex(c.page + c.typed))
            << c.what;
    }
}

TEST(JisCodec, textWrittenWithTheEscapesOfAnyPageReadsBackAsItself)
{
    // Two of the texts end in ¥ or a kanji without a line break, so that the case without a final
    // return really ends in a switched set.
    const QString texts[] = {
        QStringLiteral("¥ a\tb\n"),  QStringLiteral("日本 ｶﾀ¥‾\\~\r\n"),
        QStringLiteral("ｶ\nｷ 漢\n"), QStringLiteral("¥"),
        QStringLiteral("漢"),
    };
    // Runs through the 16 combinations of the four flags, also those that no page above produces.
    // The bytes may differ from one to the next; only the text read back has to be the same.
    for (const bool kanji1978 : {false, true}) {
        for (const bool roman : {false, true}) {
            for (const bool shiftOut : {false, true}) {
                for (const bool returns : {false, true}) {
                    Cp932Choices record;
                    record.escapes = {kanji1978, roman, shiftOut, returns};
                    for (const QString &text : texts) {
                        const QByteArray bytes = EncodeText(text, TextEncoding::Iso2022Jp, record);
                        EXPECT_EQ(shown(DecodeText(bytes, TextEncoding::Iso2022Jp).text), shown(text))
                            << hex(bytes);
                    }
                }
            }
        }
    }
}

TEST(JisCodec, codesEucJpHasTwiceComeBackAsTheDocumentHadThem)
{
    struct Case
    {
        const char *what;
        TextEncoding encoding;
        QByteArray document;
        QString typed;
        QByteArray expected; // the typed text's bytes
    } cases[] = {
        {"JIS row 2 and NEC row 13", TextEncoding::EucJp, "\xA2\xE5\xAD\xF5\xA2\xE5", "", ""},
        {"NEC row 13 and JIS X 0212", TextEncoding::EucJp, "\x8F\xF3\xFD\xAD\xB5", "", ""},
        {"new characters follow NEC row 13", TextEncoding::EucJp, "\xAD\xF5", QStringLiteral("∫√"),
         "\xAD\xF2\xAD\xF5"},
        {"new characters follow JIS X 0212", TextEncoding::EucJp, "\x8F\xF3\xFD", QStringLiteral("Ⅱ"),
         "\x8F\xF3\xFE"},
        {"no such character: the usual", TextEncoding::EucJp, "abc", QStringLiteral("√Ⅱ"),
         "\xA2\xE5\xAD\xB6"},
        {"ISO-2022-JP: both codes of a symbol", TextEncoding::Iso2022Jp, "\x1B$B\"e-u\x1B(B", "", ""},
        {"ISO-2022-JP: the document's code", TextEncoding::Iso2022Jp, "\x1B$B-u\x1B(B", QStringLiteral("a√"),
         "a\x1B$B-u\x1B(B"},
    };
    // √ is A2 E5 in JIS row 2 and AD F5 in NEC row 13, and a document with both must get each back
    // in its place. New characters follow the kind of code already in use: after AD F5, ∫ is
    // written as AD F2. ISO-2022-JP uses the same codes without the top bit, so AD F5 appears as
    // 2D 75, which is -u.
    for (const Case &c : cases) {
        const DecodedText decoded = DecodeText(c.document, c.encoding);
        EXPECT_EQ(hex(EncodeText(decoded.text + c.typed, decoded.encoding, decoded.cp932)),
                  hex(c.document + c.expected))
            << c.what;
    }
}

TEST(JisCodec, undecodableBytesAreTold)
{
    const QByteArray cp932 = IconvBytes(kPage, "CP932");
    const QByteArray eucJp = IconvBytes(kPage, "EUC-JP-MS");
    const QByteArray iso = IconvBytes(kPage, "ISO-2022-JP");
    const QByteArray utf8 = kPage.toUtf8();
    struct Case
    {
        const char *what;
        QByteArray bytes;
        // Whether the bytes decode without an error in each encoding. Several can be true at once:
        // ISO-2022-JP is pure seven-bit text and passes everywhere, and A5 C6 is one katakana in
        // EUC-JP but two half-width characters in CP932. A decode without errors therefore does
        // not prove the encoding.
        bool cp932, eucJp, iso2022Jp, utf8;
    } cases[] = {
        {"Shift_JIS", cp932, true, false, false, false},
        {"EUC-JP", eucJp, false, true, false, false},
        {"EUC-JP katakana, which CP932 reads as half-width ones", "\xA5\xC6\xA5\xB9\xA5\xC8", true, true,
         false, false},
        {"ISO-2022-JP", iso, true, true, true, true},
        {"UTF-8", utf8, false, false, false, true},
        {"a C1 byte", "\x80", false, false, false, false},
        {"an EUC-JP code cut off", "\xA4", true, false, false, false},
        {"a user-defined EUC-JP code", "\xA4\xA2\xFD\xFE", false, true, false, false},
    };
    for (const Case &c : cases) {
        const std::pair<TextEncoding, bool> expected[] = {{TextEncoding::Cp932, c.cp932},
                                                          {TextEncoding::EucJp, c.eucJp},
                                                          {TextEncoding::Iso2022Jp, c.iso2022Jp},
                                                          {TextEncoding::Utf8, c.utf8}};
        for (const auto &[encoding, clean] : expected) {
            // The quick check and the full decode must agree, since either may be asked whether an
            // encoding fits.
            EXPECT_EQ(DecodesWithoutError(c.bytes, encoding), clean) << c.what << ' ' << int(encoding);
            EXPECT_EQ(DecodeText(c.bytes, encoding).complete, clean) << c.what << ' ' << int(encoding);
        }
    }
    EXPECT_TRUE(HasIso2022JpEscapes(iso));
    // ESC [ is a terminal sequence and selects no character set. In the next line the escape is a
    // real one, but the byte 0x82 after it cannot belong to a seven-bit encoding.
    EXPECT_FALSE(HasIso2022JpEscapes("plain \x1B[0m ascii"));
    EXPECT_FALSE(HasIso2022JpEscapes("\x1B$B\x82"));
}

TEST(JisCodec, invalidUtf8ReadAsUtf8ByChoiceKeepsItsBytes)
{
    // 82 and A0 are continuation bytes without a lead byte, so each is kept as a placeholder, and
    // the valid three bytes after them still read as 日.
    const QByteArray bytes = "a\x82\xA0\xE6\x97\xA5";
    const DecodedText decoded = DecodeText(bytes, TextEncoding::Utf8);
    EXPECT_EQ(decoded.encoding, TextEncoding::Utf8);
    EXPECT_EQ(shown(decoded.text), "a[82][a0]日");
    EXPECT_EQ(hex(EncodeText(decoded.text, decoded.encoding, decoded.cp932)), hex(bytes));
    // The mark is noticed even when plain UTF-8 was asked for. The encoding reported back differs
    // from the one passed in, so callers must save with the reported one.
    EXPECT_EQ(DecodeText("\xEF\xBB\xBFx", TextEncoding::Utf8).encoding, TextEncoding::Utf8WithBom);
}

} // namespace
