/*
 * Follows a document from file bytes to the text shown for editing and back to bytes. Decoding
 * yields the box text, with LF as its only line break, together with a format that remembers the
 * encoding and the line end style; saving needs both, since the text alone cannot tell how the
 * file was written. Line end conversion is tested by itself first, then whole open and save cycles
 * through a real file, and last the format a new document takes from its template. Expected
 * results are mostly exact bytes, so a silent change of encoding or line ends shows up.
 */
#include "common/documentformat.h"
#include "common/filehandling.h"
#include "common/lineends.h"
#include "tests/support/testfolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

std::string hex(const QByteArray &bytes)
{
    // Spaced hex digits make a failed comparison show which byte differs, even where the bytes are
    // not printable.
    return bytes.toHex(' ').toStdString();
}

TEST(LineEnds, fileTextToBoxTextAndBackInTheFilesOwnStyle)
{
    struct Case
    {
        QString file;
        LineEnds style;
        QString box;
        QString written; // the box text written back unchanged
    } cases[] = {
        {"a\r\nb\r\n", LineEnds::CrLf, "a\nb\n", "a\r\nb\r\n"},
        {"a\nb\n", LineEnds::Lf, "a\nb\n", "a\nb\n"},
        {"a\r\nb\n", LineEnds::Mixed, "a\nb\n", "a\r\nb\r\n"},
        {"a\nb\r\n", LineEnds::Mixed, "a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", LineEnds::Mixed, "a\nb\n", "a\r\nb\r\n"},
        {"a\r\r\nb", LineEnds::Mixed, "a\n\nb", "a\r\n\r\nb\r\n"},
        {"abc", LineEnds::CrLf, "abc", "abc\r\n"},
        {"a\r\nb", LineEnds::CrLf, "a\nb", "a\r\nb\r\n"},
        {"a\nb", LineEnds::Lf, "a\nb", "a\nb\n"},
        {"", LineEnds::CrLf, "", "\r\n"},
        {"\r\n\r\n", LineEnds::CrLf, "\n\n", "\r\n\r\n"},
        {"\n", LineEnds::Lf, "\n", "\n"},
    };
    for (const Case &c : cases) {
        // The breaks are spelled out as \r and \n so that a failure message stays on one line and
        // names the case.
        const std::string file = QString(c.file).replace("\r", "\\r").replace("\n", "\\n").toStdString();
        LineEnds found = LineEnds::CrLf;
        EXPECT_EQ(BoxTextFromFile(c.file, &found), c.box) << file;
        EXPECT_EQ(found, c.style) << file;
        EXPECT_EQ(DetectLineEnds(c.file), c.style) << file;
        // Mixed has no single style to go back to, so it is written as CRLF. A missing final break
        // is added but an existing one is not doubled: "a\nb" gains one, "a\nb\n" stays as it is,
        // and an empty text becomes a single break.
        EXPECT_EQ(FileTextFromBox(c.box, c.style), c.written) << file;
    }
}

TEST(LineEnds, aLargeTextIsConvertedWhereItLies)
{
    QString file;
    for (int i = 0; i < 1000; ++i)
        file += QStringLiteral("<TR><TD>行</TD></TR>\r\n");
    // Only the address is kept, to be compared after the conversion. Each CRLF shrinks to one LF,
    // so the result always fits into the buffer it came from.
    const QChar *before = file.constData();
    // The move matters: it hands over the buffer without leaving a second owner, which would force
    // the conversion to work on a copy.
    const QString box = BoxTextFromFile(std::move(file));
    EXPECT_EQ(box.constData(), before);
    EXPECT_EQ(box.count(u'\n'), 1000);
    EXPECT_FALSE(box.contains(u'\r'));
}

// A document opened from a file and written back to it, unchanged and with a word typed at the
// start of its text.
struct SavedDocument
{
    // File content after saving the box text just as it was opened.
    QByteArray unchanged;
    QByteArray typed;
    DocumentFormat format;
};

// Both saves start from the same decoded text, so the typed result does not depend on the first
// save, although it overwrites the same file. The checks are EXPECT and not ASSERT because a fatal
// assertion can only be used in a function that returns void.
SavedDocument openAndSave(const QByteArray &bytes, const QString &word)
{
    TestFolder folder;
    const QString path = folder.write("page.htm", bytes);
    QByteArray read;
    QString error;
    EXPECT_TRUE(ReadFileBytes(path, &read, &error));
    const OpenedDocument document = DecodeDocument(read);
    SavedDocument saved{{}, {}, document.format};
    EXPECT_TRUE(WriteFileAtomically(path, DocumentBytes(document.boxText, document.format), &error));
    saved.unchanged = folder.read("page.htm");
    // The word goes before the box text, not before the file's bytes. In a file with a byte order
    // mark it must therefore land after the mark, which belongs to the format and not to the text.
    EXPECT_TRUE(WriteFileAtomically(path, DocumentBytes(word + document.boxText, document.format), &error));
    saved.typed = folder.read("page.htm");
    return saved;
}

TEST(DocumentFormat, documentsSavedUnchangedKeepTheirBytesAndTypedWordsTheirEncoding)
{
    const QString word = QStringLiteral("日本語");
    const QByteArray sjisWord = "\x93\xFA\x96\x7B\x8C\xEA";
    const QByteArray utf8Word = word.toUtf8();
    // Pure ASCII reads the same in UTF-8 and Shift_JIS, so here only the declaration can decide
    // how a word typed later is encoded.
    const QByteArray declaresUtf8 =
        "<html><head><meta charset=\"utf-8\"></head>\r\n<body>\r\n</body></html>\r\n";
    const QByteArray declaresSjis =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n<p>x</p>\r\n";
    const QByteArray noDeclaration = "<html>\r\n<p>x</p>\r\n</html>\r\n";
    const QByteArray utf8Page = QStringLiteral("<html>\r\n<p>漢字</p>\r\n</html>\r\n").toUtf8();
    const QByteArray markedPage = "\xEF\xBB\xBF" + utf8Page;
    const QByteArray sjisPage = "<html>\r\n<p>\x8A\xBF\x8E\x9A</p>\r\n</html>\r\n";
    const QByteArray lfPage = "<html>\n<p>\x8A\xBF\x8E\x9A</p>\n</html>\n";
    // CP932 has a second code for these characters, so decoding to Unicode alone would lose which
    // one the file used.
    const QByteArray necPage = "<p>\xED\x40\xEE\xEF\x87\x90</p>\r\n";
    // 0x82 is a lead byte, but the < after it (0x3C) lies below the trail bytes, which begin at
    // 0x40. The byte therefore stands alone and must be kept as it is, without swallowing the tag.
    const QByteArray rawBytesPage = "<p>\x80\xA0\xFD\x82</p>\r\n";
    struct Case
    {
        const char *what;
        QByteArray file;
        TextEncoding encoding;
        LineEnds lineEnds;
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

TEST(DocumentFormat, pastedCharactersReachAShiftJisFileAsThemselvesOrReferences)
{
    const OpenedDocument document = DecodeDocument("<p>\xED\x40</p>\r\n");
    // The pasted text stands before the ED 40 of the document, yet U+4E28 must come out as ED 4C,
    // so the choice has to come from the format and not from text already written. U+F780 is
    // written as the reference 63360, its own code point, and not as a raw byte. The euro sign has
    // no CP932 code and becomes a reference too, while U+E000 has one, F0 40.
    const QString pasted = QString(QChar(0xF780)) + QChar(0xF87F) + QChar(0xE000) + QStringLiteral("€\u4E28");
    EXPECT_EQ(hex(DocumentBytes(pasted + document.boxText, document.format)),
              hex("&#63360;&#63615;\xF0\x40&#8364;\xED\x4C<p>\xED\x40</p>\r\n"));
}

TEST(DocumentFormat, aNewDocumentFollowsTheDeclarationOfItsTemplate)
{
    // The same two characters in both encodings, to set a template's own bytes against what it
    // declares.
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
    };
    // For a new document the declaration outweighs the bytes of the template, because the saved
    // file will carry that declaration. A mark is kept only where it agrees: with a Shift_JIS
    // declaration it is dropped. Without a declaration the encoding found in the bytes stays.
    for (const Case &c : cases)
        EXPECT_EQ(NewDocumentFormat(DecodeDocument(c.templ)).encoding, c.encoding) << c.what;
}

TEST(DocumentFormat, theShippedTemplateMakesAShiftJisDocumentWithCrLf)
{
    // QUILL_SOURCE_DIR must point at the source tree. If it is unset the path begins at /data, and
    // the assertion below ends the test unless a file happens to be there.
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

} // namespace
