/*
 * Checks the way of a document from file bytes to editor text and back: the encoding is detected,
 * the bytes become box text plus a format, and the format turns the text into bytes again. The
 * format holds the encoding and the line ends, which is what lets a page be saved in the form it
 * was opened in. Further tests cover declarations that disagree with the bytes, new documents made
 * from a template, and pages reopened in or converted to another encoding. Saved bytes are
 * compared as hex dumps.
 */
#include "inkwell/html/documentformat.h"
#include "inkwell/html/charsetdeclaration.h"
#include "common/filehandling.h"
#include "common/lineends.h"
#include "tests/support/iconvbytes.h"
#include "tests/support/testfolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Mixes kanji, kana, half-width katakana, a circled digit and the full-width tilde, so its CP932
// form has both single-byte and double-byte characters.
const QString kJapanese = QStringLiteral("<P>日本語のテキスト「ｶﾀｶﾅ」①～</P>");

// Makes a failed comparison readable: the bytes ED 4C are printed as "ed 4c".
std::string hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

// The cases fix an order of precedence. A UTF-8 mark decides first, even before bytes that are not
// UTF-8. Then come bytes beyond ASCII, which outweigh what the page declares. A page of plain
// ASCII follows its declaration, and is Cp932 when it has none or names an encoding that is not
// handled.
TEST(DocumentEncoding, detectsEncodingFromMarkBytesAndDeclaration)
{
    const QByteArray metaUtf8 = "<html><head><meta charset=\"UTF-8\"></head>";
    // A declaration counts only within the first 1024 bytes. After 1006 blanks, the 14 characters
    // through the equals sign fill bytes 1006 to 1019, so the name UTF-8 takes 1020 to 1024 and
    // its last byte falls outside. After 1000 blanks the whole tag ends at byte 1019 and is read.
    const QByteArray padding(1024, ' ');
    struct Case
    {
        const char *what;
        // Bytes that merely resemble UTF-8 do not pass for it: a sequence cut short, an overlong
        // form and an encoded surrogate are each taken as Cp932.
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"plain ascii", "plain ascii", TextEncoding::Cp932},
        {"empty", "", TextEncoding::Cp932},
        {"UTF-8 without declaration", QStringLiteral("日本").toUtf8(), TextEncoding::Utf8},
        {"mark", "\xEF\xBB\xBFhi", TextEncoding::Utf8WithBom},
        {"mark before bytes that are not UTF-8", "\xEF\xBB\xBF\x82\xA0", TextEncoding::Utf8WithBom},
        {"CP932", EncodeCp932(kJapanese), TextEncoding::Cp932},
        {"cut UTF-8 sequence", "\xE6\x97", TextEncoding::Cp932},
        {"overlong form", "\xC0\xAF", TextEncoding::Cp932},
        {"encoded surrogate", "\xED\xA0\x80", TextEncoding::Cp932},
        {"meta charset", metaUtf8, TextEncoding::Utf8},
        {"meta charset, capitals, no quotes", "<META CHARSET=utf8>", TextEncoding::Utf8},
        {"meta charset, blanks and single quotes", "<meta\tcharset = 'Utf-8' />", TextEncoding::Utf8},
        {"meta charset Shift_JIS", "<meta charset=\"Shift_JIS\">", TextEncoding::Cp932},
        {"meta charset of no Japanese encoding", "<meta charset=\"ISO-8859-1\">", TextEncoding::Cp932},
        {"meta charset EUC-JP", "<meta charset=\"EUC-JP\">", TextEncoding::EucJp},
        {"http-equiv UTF-8", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">",
         TextEncoding::Utf8},
        {"http-equiv Shift_JIS",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">", TextEncoding::Cp932},
        {"http-equiv after content, no quotes",
         "<META CONTENT='text/html;charset = utf-8' HTTP-EQUIV=content-type>", TextEncoding::Utf8},
        {"content without http-equiv", "<meta name=\"x\" content=\"text/html; charset=UTF-8\">",
         TextEncoding::Cp932},
        {"xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><html>", TextEncoding::Utf8},
        {"xml Shift_JIS", "<?xml version='1.0' encoding='Shift_JIS'?>", TextEncoding::Cp932},
        {"xml without quotes", "<?XML version=1.0 encoding=utf-8?>", TextEncoding::Utf8},
        {"the first declaration counts", metaUtf8 + "<meta charset=\"Shift_JIS\">", TextEncoding::Utf8},
        {"a declaration in a comment", "<!-- <meta charset=\"UTF-8\"> -->", TextEncoding::Cp932},
        {"another tag", "<metadata charset=\"UTF-8\">", TextEncoding::Cp932},
        {"past the first 1024 bytes", padding + metaUtf8, TextEncoding::Cp932},
        {"a name cut at the 1024th byte", padding.left(1006) + "<meta charset=UTF-8>", TextEncoding::Cp932},
        {"a declaration ending before the 1024th byte", padding.left(1000) + "<meta charset=UTF-8>",
         TextEncoding::Utf8},
        {"UTF-8 bytes declaring Shift_JIS", QStringLiteral("<meta charset=\"Shift_JIS\">日本").toUtf8(),
         TextEncoding::Utf8},
        {"CP932 bytes declaring UTF-8", metaUtf8 + EncodeCp932(kJapanese), TextEncoding::Cp932},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.what;
}

// Disagreement is judged by the encoding a name stands for, and the mark makes no difference to
// it: a marked page that declares utf8 agrees with its bytes.
TEST(DocumentEncoding, aDeclarationThatDisagreesWithTheBytesIsReported)
{
    const QByteArray utf8Japanese = QStringLiteral("日本").toUtf8();
    const QByteArray cp932Japanese = EncodeCp932(QStringLiteral("日本"));
    struct Case
    {
        const char *what;
        QByteArray bytes;
        TextEncoding encoding;
        // The name as the page spells it, such as utf8; empty when the page declares nothing.
        QString declared;
        bool disagrees;
    } cases[] = {
        {"CP932 declaring UTF-8", "<meta charset=\"UTF-8\">" + cp932Japanese, TextEncoding::Cp932, "UTF-8",
         true},
        {"UTF-8 declaring Shift_JIS", "<meta charset=Shift_JIS>" + utf8Japanese, TextEncoding::Utf8,
         "Shift_JIS", true},
        {"UTF-8 declaring EUC-JP", "<?xml encoding='EUC-JP'?>" + utf8Japanese, TextEncoding::Utf8, "EUC-JP",
         true},
        {"marked declaring Shift_JIS", "\xEF\xBB\xBF<meta charset=Shift_JIS>", TextEncoding::Utf8WithBom,
         "Shift_JIS", true},
        {"marked declaring utf8", "\xEF\xBB\xBF<meta charset=utf8>", TextEncoding::Utf8WithBom, "utf8",
         false},
        {"UTF-8 declaring UTF-8", "<meta charset=UTF-8>" + utf8Japanese, TextEncoding::Utf8, "UTF-8", false},
        {"CP932 declaring Shift_JIS", "<meta charset=Shift_JIS>" + cp932Japanese, TextEncoding::Cp932,
         "Shift_JIS", false},
        {"ASCII follows its declaration", "<meta charset=UTF-8>", TextEncoding::Utf8, "UTF-8", false},
        {"no declaration", cp932Japanese, TextEncoding::Cp932, "", false},
    };
    for (const Case &c : cases) {
        const OpenedDocument decoded = DecodeDocument(c.bytes);
        EXPECT_EQ(decoded.format.encoding, c.encoding) << c.what;
        EXPECT_EQ(decoded.declaredCharset, c.declared) << c.what;
        EXPECT_EQ(decoded.declarationDisagrees, c.disagrees) << c.what;
        // Each charset named in this table is a known one, so DeclaredEncoding must have a value
        // exactly when there is a declaration, also behind a mark.
        EXPECT_EQ(DeclaredEncoding(c.bytes).has_value(), !c.declared.isEmpty()) << c.what;
    }
}

// A document opened from a file and written back to it, unchanged and with a word typed at the
// start of its text.
struct SavedDocument
{
    QByteArray unchanged;
    QByteArray typed;
    // The format found on opening; both saves use it.
    DocumentFormat format;
};

// Goes through a file on disk, so reading, decoding, encoding and writing are checked together.
// Both saves start from the text decoded once; the second does not build on the first.
SavedDocument openAndSave(const QByteArray &bytes, const QString &word)
{
    TestFolder folder;
    const QString path = folder.write("page.htm", bytes);
    QByteArray read;
    QString error;
    // ASSERT_TRUE returns without a value and cannot be used in a function that returns one, so a
    // failed read is recorded here and the rest still runs.
    EXPECT_TRUE(ReadFileBytes(path, &read, &error));
    const OpenedDocument document = DecodeDocument(read);
    SavedDocument saved{{}, {}, document.format};
    EXPECT_TRUE(WriteFileAtomically(path, DocumentBytes(document.boxText, document.format), &error));
    // Has to be read before the next write, which replaces the same file.
    saved.unchanged = folder.read("page.htm");
    EXPECT_TRUE(WriteFileAtomically(path, DocumentBytes(word + document.boxText, document.format), &error));
    saved.typed = folder.read("page.htm");
    return saved;
}

// The typed word shows which encoding a page of plain ASCII was given, since its unchanged bytes
// are the same in CP932 and UTF-8: the three characters take six bytes in the one and nine in the
// other.
TEST(DocumentFormat, documentsSavedUnchangedKeepTheirBytesAndTypedWordsTheirEncoding)
{
    const QString word = QStringLiteral("日本語");
    // Written out byte by byte, so that the expected result does not depend on the encoder being
    // tested.
    const QByteArray sjisWord = "\x93\xFA\x96\x7B\x8C\xEA";
    const QByteArray utf8Word = word.toUtf8();
    const QByteArray declaresUtf8 =
        "<html><head><meta charset=\"utf-8\"></head>\r\n<body>\r\n</body></html>\r\n";
    const QByteArray declaresSjis =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n<p>x</p>\r\n";
    const QByteArray noDeclaration = "<html>\r\n<p>x</p>\r\n</html>\r\n";
    const QByteArray utf8Page = QStringLiteral("<html>\r\n<p>漢字</p>\r\n</html>\r\n").toUtf8();
    // The mark is no part of the box text, so a word typed at the start of the text lands behind
    // the mark in the file.
    const QByteArray markedPage = "\xEF\xBB\xBF" + utf8Page;
    const QByteArray sjisPage = "<html>\r\n<p>\x8A\xBF\x8E\x9A</p>\r\n</html>\r\n";
    const QByteArray lfPage = "<html>\n<p>\x8A\xBF\x8E\x9A</p>\n</html>\n";
    // CP932 has a second code for each of these three characters, so the character alone does not
    // tell which code stood in the file. Saving must still give back the one that was read.
    const QByteArray necPage = "<p>\xED\x40\xEE\xEF\x87\x90</p>\r\n";
    // 80, A0 and FD are no CP932 characters, and 82 is a lead byte followed by 3C, the start of
    // the closing tag, which cannot be a second half. Such bytes have to survive opening and
    // saving.
    const QByteArray rawBytesPage = "<p>\x80\xA0\xFD\x82</p>\r\n";
    struct Case
    {
        const char *what;
        QByteArray file;
        TextEncoding encoding;
        LineEnds lineEnds;
        // Differs from the file where saving evens things out. Mixed line ends all become CR LF,
        // and a missing final break is added in the document's own kind: LF for the page of two
        // lines, CR LF for "abc", which has no break to go by.
        QByteArray unchanged;
        QByteArray typed;
    } cases[] = {
        {"ASCII declaring UTF-8", declaresUtf8, TextEncoding::Utf8, LineEnds::CrLf, declaresUtf8,
         utf8Word + declaresUtf8},
        {"ASCII declaring Shift_JIS", declaresSjis, TextEncoding::Cp932, LineEnds::CrLf, declaresSjis,
         sjisWord + declaresSjis},
        {"ASCII declaring nothing", noDeclaration, TextEncoding::Cp932, LineEnds::CrLf, noDeclaration,
         sjisWord + noDeclaration},
        {"UTF-8 without declaration", utf8Page, TextEncoding::Utf8, LineEnds::CrLf, utf8Page,
         utf8Word + utf8Page},
        {"UTF-8 with a mark", markedPage, TextEncoding::Utf8WithBom, LineEnds::CrLf, markedPage,
         "\xEF\xBB\xBF" + utf8Word + utf8Page},
        {"Shift_JIS", sjisPage, TextEncoding::Cp932, LineEnds::CrLf, sjisPage, sjisWord + sjisPage},
        {"LF only", lfPage, TextEncoding::Cp932, LineEnds::Lf, lfPage, sjisWord + lfPage},
        {"mixed line ends", "a\r\nb\nc\rd\r\n", TextEncoding::Cp932, LineEnds::Mixed, "a\r\nb\r\nc\r\nd\r\n",
         sjisWord + "a\r\nb\r\nc\r\nd\r\n"},
        {"no final break", "abc", TextEncoding::Cp932, LineEnds::CrLf, "abc\r\n", sjisWord + "abc\r\n"},
        {"LF only, no final break", "a\nb", TextEncoding::Cp932, LineEnds::Lf, "a\nb\n", sjisWord + "a\nb\n"},
        {"NEC codes CP932 has twice", necPage, TextEncoding::Cp932, LineEnds::CrLf, necPage,
         sjisWord + necPage},
        {"bytes that are not CP932", rawBytesPage, TextEncoding::Cp932, LineEnds::CrLf, rawBytesPage,
         sjisWord + rawBytesPage},
    };
    for (const Case &c : cases) {
        const SavedDocument saved = openAndSave(c.file, word);
        EXPECT_EQ(saved.format.encoding, c.encoding) << c.what;
        EXPECT_EQ(saved.format.lineEnds, c.lineEnds) << c.what;
        EXPECT_EQ(hex(saved.unchanged), hex(c.unchanged)) << c.what;
        EXPECT_EQ(hex(saved.typed), hex(c.typed)) << c.what;
        // Saved once, a document no longer changes when it is saved again.
        EXPECT_EQ(hex(openAndSave(saved.unchanged, word).unchanged), hex(saved.unchanged)) << c.what;
    }
}

// A character that CP932 lacks is written as a decimal reference instead of being lost: the euro
// sign, U+20AC, becomes 8364.
TEST(DocumentFormat, pastedCharactersReachAShiftJisFileAsThemselvesOrReferences)
{
    const OpenedDocument document = DecodeDocument("<p>\xED\x40</p>\r\n");
    // The first three are private-use characters, but they fare differently: U+F780 and U+F87F
    // become the references 63360 and 63615, while U+E000 has the CP932 code F0 40. CP932 has two
    // codes for U+4E28, of which ED 4C is expected.
    const QString pasted = QString(QChar(0xF780)) + QChar(0xF87F) + QChar(0xE000) + QStringLiteral("€\u4E28");
    EXPECT_EQ(hex(DocumentBytes(pasted + document.boxText, document.format)),
              hex("&#63360;&#63615;\xF0\x40&#8364;\xED\x4C<p>\xED\x40</p>\r\n"));
}

// Here the declaration outweighs the bytes, the reverse of opening a page: a template in CP932
// that declares UTF-8 makes a UTF-8 document. A mark is kept when the template declares UTF-8 and
// dropped when it declares Shift_JIS. Without a declaration the detected encoding stands.
TEST(DocumentFormat, aNewDocumentFollowsTheDeclarationOfItsTemplate)
{
    const QByteArray utf8Japanese = QStringLiteral("日本").toUtf8();
    const QByteArray cp932Japanese = "\x93\xFA\x96\x7B";
    struct Case
    {
        const char *what;
        QByteArray templ;
        TextEncoding encoding;
    } cases[] = {
        {"ASCII declaring Shift_JIS", "<meta charset=Shift_JIS>", TextEncoding::Cp932},
        {"ASCII declaring UTF-8", "<meta charset=UTF-8>", TextEncoding::Utf8},
        {"CP932 declaring UTF-8", "<meta charset=UTF-8>" + cp932Japanese, TextEncoding::Utf8},
        {"UTF-8 declaring Shift_JIS", "<meta charset=Shift_JIS>" + utf8Japanese, TextEncoding::Cp932},
        {"UTF-8 declaring nothing", utf8Japanese, TextEncoding::Utf8},
        {"marked declaring UTF-8", "\xEF\xBB\xBF<meta charset=UTF-8>", TextEncoding::Utf8WithBom},
        {"marked declaring Shift_JIS", "\xEF\xBB\xBF<meta charset=Shift_JIS>", TextEncoding::Cp932},
        {"ASCII declaring EUC-JP", "<meta charset=EUC-JP>", TextEncoding::EucJp},
        {"UTF-8 declaring ISO-2022-JP", "<meta charset=ISO-2022-JP>" + utf8Japanese, TextEncoding::Iso2022Jp},
        {"ASCII declaring no Japanese encoding", "<meta charset=ISO-8859-1>", TextEncoding::Cp932},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NewDocumentFormat(DecodeDocument(c.templ)).encoding, c.encoding) << c.what;
}

TEST(DocumentFormat, theShippedTemplateMakesAShiftJisDocumentWithCrLf)
{
    // When QUILL_SOURCE_DIR is not set, the path shrinks to /data/Template.dat. If the file cannot
    // be opened, the assertion below ends the test before anything is read.
    QFile file(qEnvironmentVariable("QUILL_SOURCE_DIR") + "/data/Template.dat");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray templ = file.readAll();
    const OpenedDocument document = DecodeDocument(templ);
    const DocumentFormat format = NewDocumentFormat(document);
    EXPECT_EQ(format.encoding, TextEncoding::Cp932);
    EXPECT_EQ(format.lineEnds, LineEnds::CrLf);
    // The template has no final break; the new document gets one, as before.
    EXPECT_EQ(hex(DocumentBytes(document.boxText, format)), hex(templ + "\r\n"));
}

// A page with a head that declares charset (nothing when it is empty) and a body of text.
QString page(const QString &charset, const QString &body)
{
    QString head = QStringLiteral("<html><head>\r\n");
    if (!charset.isEmpty())
        head += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\r\n")
                    .arg(charset);
    // The first eight characters of the body also form the title, so a Japanese paragraph puts
    // Japanese text into the head: three characters of tag and five of text. The body is appended
    // after arg() has run, so a percent sign in it is left alone.
    return head + QStringLiteral("<title>%1</title>\r\n</head><body>\r\n").arg(body.left(8)) + body +
           QStringLiteral("\r\n</body></html>\r\n");
}

// Japanese text outweighs a wrong declaration as long as its bytes point to one encoding; the
// declaration decides for plain ASCII and for pages that two encodings read without an error.
// ISO-2022-JP consists of 7-bit bytes with escape sequences, so it has to be told from plain ASCII
// before a declaration is followed.
TEST(DocumentEncoding, realPagesOfEachKindOpenInTheirEncodingAndSaveUnchanged)
{
    const QString prose = QStringLiteral(
        "<p>吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所で"
        "ニャーニャー泣いていた事だけは記憶している。</p>");
    // Half-width katakana are the hard case between EUC-JP and CP932: EUC-JP writes each as 8E and
    // a second byte, a pair that CP932 reads as one double-byte character.
    const QString katakana = QStringLiteral("<p>ｶﾀｶﾅﾃｷｽﾄ ｼｮｳｾﾂ</p>");
    const QString mixed = QStringLiteral("<p>半角カナ「ｶﾀｶﾅ」と全角の文章が混じったページです。</p>");
    // Gives detection only a few characters to judge by, and has LF line ends where page() writes
    // CR LF.
    const QString shortPage = QStringLiteral("<title>東京</title>\n<p>晴れ</p>\n");
    const QString ascii = page("", QStringLiteral("<p>plain text</p>"));
    struct Case
    {
        const char *what;
        // The half-width page is encoded as ISO-2022-JP-3 because plain ISO-2022-JP has no
        // half-width katakana.
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"ASCII, no declaration", ascii.toLatin1(), TextEncoding::Cp932},
        {"ASCII declaring UTF-8", page("UTF-8", "<p>a</p>").toLatin1(), TextEncoding::Utf8},
        {"ASCII declaring EUC-JP", page("EUC-JP", "<p>a</p>").toLatin1(), TextEncoding::EucJp},
        {"ASCII declaring ISO-2022-JP", page("ISO-2022-JP", "<p>a</p>").toLatin1(), TextEncoding::Iso2022Jp},
        {"ASCII declaring Shift_JIS", page("Shift_JIS", "<p>a</p>").toLatin1(), TextEncoding::Cp932},
        {"UTF-8", page("UTF-8", prose).toUtf8(), TextEncoding::Utf8},
        {"UTF-8, no declaration", page("", prose).toUtf8(), TextEncoding::Utf8},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + page("", prose).toUtf8(), TextEncoding::Utf8WithBom},
        {"Shift_JIS", IconvBytes(page("Shift_JIS", prose), "CP932"), TextEncoding::Cp932},
        {"Shift_JIS, no declaration", IconvBytes(page("", prose), "CP932"), TextEncoding::Cp932},
        {"EUC-JP", IconvBytes(page("EUC-JP", prose), "EUC-JP-MS"), TextEncoding::EucJp},
        {"EUC-JP, no declaration", IconvBytes(page("", prose), "EUC-JP-MS"), TextEncoding::EucJp},
        {"EUC-JP of glibc, no declaration", IconvBytes(page("", prose), "EUC-JP"), TextEncoding::EucJp},
        {"ISO-2022-JP", IconvBytes(page("ISO-2022-JP", prose), "ISO-2022-JP"), TextEncoding::Iso2022Jp},
        {"ISO-2022-JP, no declaration", IconvBytes(page("", prose), "ISO-2022-JP"), TextEncoding::Iso2022Jp},
        {"short Shift_JIS", IconvBytes(shortPage, "CP932"), TextEncoding::Cp932},
        {"short EUC-JP", IconvBytes(shortPage, "EUC-JP-MS"), TextEncoding::EucJp},
        {"short ISO-2022-JP", IconvBytes(shortPage, "ISO-2022-JP"), TextEncoding::Iso2022Jp},
        {"short UTF-8", shortPage.toUtf8(), TextEncoding::Utf8},
        {"half-width katakana in Shift_JIS", IconvBytes(page("", katakana), "CP932"), TextEncoding::Cp932},
        {"half-width katakana in EUC-JP", IconvBytes(page("", katakana), "EUC-JP-MS"), TextEncoding::EucJp},
        {"half-width katakana in EUC-JP, declared", IconvBytes(page("EUC-JP", katakana), "EUC-JP-MS"),
         TextEncoding::EucJp},
        {"half-width katakana in ISO-2022-JP", IconvBytes(page("", katakana), "ISO-2022-JP-3"),
         TextEncoding::Iso2022Jp},
        {"katakana of both widths in Shift_JIS", IconvBytes(page("", mixed), "CP932"), TextEncoding::Cp932},
        {"katakana of both widths in EUC-JP", IconvBytes(page("", mixed), "EUC-JP-MS"), TextEncoding::EucJp},
        {"UTF-8 declaring Shift_JIS", page("Shift_JIS", prose).toUtf8(), TextEncoding::Utf8},
        {"Shift_JIS declaring UTF-8", IconvBytes(page("UTF-8", prose), "CP932"), TextEncoding::Cp932},
        {"Shift_JIS declaring EUC-JP", IconvBytes(page("EUC-JP", prose), "CP932"), TextEncoding::Cp932},
        {"EUC-JP declaring Shift_JIS", IconvBytes(page("Shift_JIS", prose), "EUC-JP-MS"),
         TextEncoding::EucJp},
        {"EUC-JP declaring UTF-8", IconvBytes(page("UTF-8", prose), "EUC-JP-MS"), TextEncoding::EucJp},
        // Where both read a page without an error, its declaration decides, even when it lies.
        {"half-width katakana in EUC-JP declaring Shift_JIS",
         IconvBytes(page("Shift_JIS", katakana), "EUC-JP-MS"), TextEncoding::Cp932},
        {"half-width katakana in Shift_JIS declaring EUC-JP", IconvBytes(page("EUC-JP", katakana), "CP932"),
         TextEncoding::Cp932},
        {"ISO-2022-JP declaring UTF-8", IconvBytes(page("UTF-8", prose), "ISO-2022-JP"),
         TextEncoding::Iso2022Jp},
        {"ISO-2022-JP declaring Shift_JIS", IconvBytes(page("Shift_JIS", prose), "ISO-2022-JP"),
         TextEncoding::Iso2022Jp},
    };
    for (const Case &c : cases) {
        const OpenedDocument document = DecodeDocument(c.bytes);
        EXPECT_EQ(document.format.encoding, c.expected) << c.what;
        // Each page ends in a line break and uses one kind throughout, so saving has nothing to
        // add or even out. The bytes must match even where a false declaration led to the wrong
        // encoding.
        EXPECT_EQ(hex(DocumentBytes(document.boxText, document.format)), hex(c.bytes)) << c.what;
    }
}

// The placeholders of bytes that are not text.
QString placeholders(const QByteArray &bytes)
{
    // Gives one character for each byte. char may be signed, and without the cast to uchar a byte
    // such as 93 would then be passed on as a negative number.
    QString text;
    for (const char b : bytes)
        text += QChar(RawBytePlaceholder(static_cast<uchar>(b)));
    return text;
}

// An encoding handed to DecodeDocument takes the place of detection, whatever the bytes or the
// declaration suggest. The declaration is then compared with the encoding used for reading, so the
// same page can disagree in one case and agree in the next.
TEST(DocumentEncoding, aPageReopenedInAnotherEncodingReadsInItAndSavesUnchanged)
{
    const QString text = QStringLiteral("<p>ｶﾀｶﾅ</p>\n");
    // Declares Shift_JIS although its bytes are EUC-JP. Both encodings can read its katakana, so
    // the bytes alone do not expose the false declaration.
    const QByteArray eucJp = IconvBytes(QStringLiteral("<meta charset=\"Shift_JIS\">\n") + text, "EUC-JP-MS");
    // The three characters are 93 FA 96 7B 8C EA here. Read as UTF-8, only 7B is a character, the
    // brace; the other five bytes become placeholders.
    const QByteArray cp932 = IconvBytes(QStringLiteral("<p>日本語</p>\n"), "CP932");
    struct Case
    {
        const char *what;
        // The literal of the marked page is split after BF because a hex escape takes in every hex
        // digit that follows it, and the letter a is one.
        QByteArray bytes;
        TextEncoding chosen;
        // Differs from the chosen encoding only for the page with a mark, which is read as
        // Utf8WithBom so that saving writes the mark again.
        TextEncoding read;
        QString boxEnd; // how the box text ends
        bool disagrees;
    } cases[] = {
        {"EUC-JP taken for Shift_JIS", eucJp, TextEncoding::EucJp, TextEncoding::EucJp, text, true},
        {"EUC-JP read as the Shift_JIS it declares", eucJp, TextEncoding::Cp932, TextEncoding::Cp932,
         DecodeCp932("<p>\x8E\xB6\x8E\xC0\x8E\xB6\x8E\xC5</p>\n"), false},
        {"Shift_JIS read as UTF-8", cp932, TextEncoding::Utf8, TextEncoding::Utf8,
         placeholders("\x93\xFA\x96") + u'{' + placeholders("\x8C\xEA") + QStringLiteral("</p>\n"), false},
        {"a mark read as UTF-8",
         "\xEF\xBB\xBF"
         "a\n",
         TextEncoding::Utf8, TextEncoding::Utf8WithBom, "a\n", false},
        {"ASCII read as ISO-2022-JP", "<p>a</p>\n", TextEncoding::Iso2022Jp, TextEncoding::Iso2022Jp,
         "<p>a</p>\n", false},
    };
    for (const Case &c : cases) {
        const OpenedDocument document = DecodeDocument(c.bytes, c.chosen);
        EXPECT_EQ(document.format.encoding, c.read) << c.what;
        EXPECT_TRUE(document.boxText.endsWith(c.boxEnd)) << c.what;
        EXPECT_EQ(document.declarationDisagrees, c.disagrees) << c.what;
        // The original bytes come back even after a wrong choice, because a placeholder is saved
        // as the byte it stands for.
        EXPECT_EQ(hex(DocumentBytes(document.boxText, document.format)), hex(c.bytes)) << c.what;
    }
}

// Converting takes two steps that belong together: editing the declaration in the box text and
// changing the format. With the format alone, a page would be written in UTF-8 while still
// declaring Shift_JIS.
TEST(DocumentEncoding, aConvertedPageIsWrittenInItsNewEncodingAndDeclaresIt)
{
    // The circled digit is in CP932 and EUC-JP-MS but not in JIS X 0208, so the conversion has to
    // carry over more than the standard characters.
    const QString body = QStringLiteral("<p>日本語のページ①</p>\r\n");
    const QByteArray sjis = IconvBytes(page("Shift_JIS", body), "CP932");
    const QByteArray eucJp = IconvBytes(page("EUC-JP", body), "EUC-JP-MS");
    // Here the edit has to add a declaration after the head tag; in the other cases it rewrites
    // one.
    const QByteArray noDeclaration = IconvBytes(page("", body), "CP932");
    struct Case
    {
        const char *what;
        QByteArray bytes;
        TextEncoding to;
        // Utf8WithBom is declared as plain UTF-8 too, since the mark has no charset name of its
        // own.
        const char *declared;
    } cases[] = {
        {"Shift_JIS to UTF-8", sjis, TextEncoding::Utf8, "UTF-8"},
        {"Shift_JIS to UTF-8 with a mark", sjis, TextEncoding::Utf8WithBom, "UTF-8"},
        {"Shift_JIS to EUC-JP", sjis, TextEncoding::EucJp, "EUC-JP"},
        {"EUC-JP to Shift_JIS", eucJp, TextEncoding::Cp932, "Shift_JIS"},
        {"no declaration to UTF-8", noDeclaration, TextEncoding::Utf8, "UTF-8"},
    };
    for (const Case &c : cases) {
        const OpenedDocument document = DecodeDocument(c.bytes);
        QString boxText = document.boxText;
        const std::optional<TextEdit> edit = CharsetDeclarationEdit(boxText, CharsetName(c.to));
        // No page already declares its target, so there must be an edit. It is dereferenced below,
        // and a failed ASSERT_TRUE leaves the whole test, not just this case.
        ASSERT_TRUE(edit) << c.what;
        // Has to come before DocumentBytes, so that the bytes written contain the new declaration.
        boxText.replace(edit->start, edit->length, edit->text);
        const QByteArray written = DocumentBytes(boxText, ConvertedFormat(document.format, c.to));
        const OpenedDocument reopened = DecodeDocument(written);
        EXPECT_EQ(reopened.format.encoding, c.to) << c.what;
        EXPECT_EQ(reopened.declaredCharset, c.declared) << c.what;
        EXPECT_FALSE(reopened.declarationDisagrees) << c.what;
        // Holds only if no character was lost or turned into a reference on the way, and if the
        // mark stays out of the box text.
        EXPECT_EQ(reopened.boxText, boxText) << c.what;
        // ConvertedFormat has to carry over the line ends of the page it converts.
        EXPECT_EQ(reopened.format.lineEnds, LineEnds::CrLf) << c.what;
    }
}

} // namespace
