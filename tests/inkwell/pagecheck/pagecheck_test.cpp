#include "inkwell/generators/fontcode.h"
#include "inkwell/generators/tablecode.h"
#include "inkwell/generators/verticalcode.h"
#include "inkwell/generators/wakucode.h"
#include "inkwell/pagecheck/foldersnapshot.h"
#include "inkwell/pagecheck/htmltidy.h"
#include "inkwell/pagecheck/pagecheck.h"
#include "inkwell/html/documentformat.h"

#include "common/codec.h"
#include "tests/support/testfolders.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Each finding as "line:column kind message".
QStringList described(const QList<PageFinding> &findings)
{
    QStringList rows;
    for (const PageFinding &f : findings)
        rows << QString::number(f.line) + ":" + QString::number(f.column) + " " + FindingKindName(f.kind) +
                    " " + f.message;
    return rows;
}

void expectRows(const QStringList &actual, const QStringList &expected, const QString &page)
{
    EXPECT_EQ(actual.join("\n").toStdString(), expected.join("\n").toStdString()) << page.toStdString();
}

const QString kHtml5Head = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";

TEST(TidyFindings, errorsAndWarnings_atTheBoxsLineAndColumn)
{
    struct Case
    {
        QString page;
        QStringList expected;
    };
    const Case cases[] = {
        // tidy counts the tab and the character outside the basic plane one column each; the
        // box counts the latter two.
        {kHtml5Head + QString::fromUtf8("<p>\t𠮷<b>bold</p>\n</body></html>\n"),
         {"3:7 警告 missing </b> before </p>"}},
        {kHtml5Head + "<p><foo>x</foo>\n</body></html>\n",
         {"3:4 エラー <foo> is not recognized!", "3:4 警告 discarding unexpected <foo>",
          "3:10 警告 discarding unexpected </foo>"}},
        // An id defined twice is the link check's to report.
        {kHtml5Head + "<p id=a>x</p><p id=a>y</p>\n</body></html>\n", {}},
        {"<html><head><title>t</title></head><body><p>x</p></body></html>\n",
         {"1:1 警告 missing <!DOCTYPE> declaration"}},
    };
    for (const Case &c : cases)
        expectRows(described(TidyFindings(c.page)), c.expected, c.page);
}

TEST(TidyFindings, shiftJisPage_readThroughTheCodec)
{
    // A byte that is no CP932 stays in the text as a placeholder, one character to tidy.
    const QByteArray bytes =
        Cp932("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">\r\n"
              "<TITLE>日本語のページ</TITLE></HEAD><BODY>\r\n<P>ｶﾀｶﾅと漢字") +
        "\x80" + Cp932("<B>太字</P>\r\n</BODY></HTML>\r\n");
    const DecodedText decoded = DecodeText(bytes);
    ASSERT_EQ(decoded.encoding, TextEncoding::Cp932);
    const QString text = QString(decoded.text).replace("\r\n", "\n");
    expectRows(described(TidyFindings(text)),
               {"1:1 警告 missing <!DOCTYPE> declaration", "3:12 警告 missing </b> before </p>"}, text);
}

TEST(CheckPage, eucJpPage_readThroughTheDocumentsDetection_findsAtTheBoxsPlaces)
{
    // An EUC-JP page as old sites hold it: the text is read right, and the findings land at the
    // line and column of the box, whatever the bytes were.
    const QString page =
        "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=EUC-JP\">\n"
        "<TITLE>日本語のページ</TITLE></HEAD><BODY>\n<P>漢字<B>太字</P>\n"
        "<A HREF=\"#nowhere\">行き先</A>\n</BODY></HTML>\n";
    const QByteArray bytes = EncodeText(QString(page).replace("\n", "\r\n"), TextEncoding::EucJp);
    const OpenedDocument opened = DecodeDocument(bytes);
    ASSERT_EQ(opened.format.encoding, TextEncoding::EucJp);
    ASSERT_EQ(opened.boxText, page);
    FolderSnapshot folders;
    const QStringList rows = described(CheckPage(opened.boxText, QString(), folders, [](const QString &) {
                                           return std::optional<QSize>();
                                       }).findings);
    EXPECT_TRUE(rows.contains("3:6 警告 missing </b> before </p>")) << rows.join('\n').toStdString();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString &row) {
        return row.startsWith("4:10 ");
    })) << rows.join('\n').toStdString();
}

TEST(HtmlTidy, doctypeRule_followsThePagesDoctype_html4WithoutOne)
{
    struct Case
    {
        QString page;
        QString rule;
    };
    const Case cases[] = {
        {"<!DOCTYPE html><html>", "auto"},
        {"<!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML>", "auto"},
        {"<HTML><BODY>", "loose"},
        {"<!-- <!DOCTYPE html> --><html>", "loose"},
        {"", "loose"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HtmlTidy::DoctypeRule(c.page), c.rule) << c.page.toStdString();
}

// The editor's template with what each generator writes put in, as a user makes a page.
QString generatedPage()
{
    QFile file(QString::fromLocal8Bit(qgetenv("QUILL_SOURCE_DIR")) + "/data/Template.dat");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString page = DecodeText(file.readAll()).text;
    FontOptions font;
    font.sizeOn = font.colorOn = font.blink = font.marquee = font.bold = true;
    const FontTags tags = MakeFontTags(font);
    VerticalOptions vertical;
    vertical.sizeOn = vertical.alignOn = true;
    const QString code = MakeTableCode(TableOptions()) + tags.opening + "文字" + tags.closing + "\r\n" +
                         MakeFrameCode(FrameOptions()) + MakeVerticalCode("縦書き\r\nです", vertical);
    page.replace("NewHtm", code);
    return page.replace("\r\n", "\n");
}

TEST(TidyFindings, generatorsOwnHtml_isCheckedByTheDoctypeItWasWrittenFor)
{
    const QString page = generatedPage();
    // Without a doctype, as the template writes it: what tidy says of HTML 4.01 Transitional.
    expectRows(described(TidyFindings(page)),
               {"1:1 警告 missing <!DOCTYPE> declaration",
                "9:1 警告 <table> proprietary attribute \"bordercolorlight\"",
                "9:1 警告 <table> proprietary attribute \"bordercolordark\"",
                "27:29 警告 <blink> is not approved by W3C", "27:36 警告 <marquee> is not approved by W3C",
                "29:1 警告 <table> proprietary attribute \"bordercolorlight\"",
                "29:1 警告 <table> proprietary attribute \"bordercolordark\""},
               page);
    const QString html4 = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n" + page;
    for (const QString &row : described(TidyFindings(html4)))
        EXPECT_FALSE(row.contains("HTML5")) << row.toStdString();
    // The same page declared HTML5 hears about it.
    const QStringList html5 = described(TidyFindings("<!DOCTYPE html>\n" + page));
    EXPECT_TRUE(html5.contains("12:22 警告 <center> element removed from HTML5"))
        << html5.join("\n").toStdString();
    EXPECT_TRUE(html5.contains("28:1 警告 <font> element removed from HTML5"))
        << html5.join("\n").toStdString();
}

// The page of a user who previews on a machine that ignores letter case: an unclosed <b> (which
// tidy, reading HTML5, sees opened again in the next paragraphs), a link in the wrong case, an
// anchor with no target and four images without a size.
TEST(CheckPage, everyKindInTextOrder)
{
    TestFolder folder;
    for (const char *name : {"photo.jpg", "a.png", "b.png", "c.png", "d.png"})
        folder.write(name, "x");
    const QString page = folder.write("index.html", "");
    const QString text = "<!DOCTYPE html>\n<html><head><title>テスト</title></head><body>\n"
                         "<p><b>太字のまま</p>\n"
                         "<p><a href=\"Photo.JPG\">写真</a> <a href=\"#top\">上へ</a></p>\n"
                         "<p><img src=\"a.png\" alt=\"a\"><img src=\"b.png\" alt=\"b\">\n"
                         "<img src=\"c.png\" alt=\"c\"><img src=\"d.png\" alt=\"d\"></p>\n"
                         "</body></html>\n";
    FolderSnapshot folders;
    const PageCheckResult result = CheckPage(text, page, folders, [](const QString &path) {
        return QSize(QFileInfo(path).baseName() == "a" ? 10 : 20, 5);
    });
    expectRows(described(result.findings),
               {"3:4 警告 missing </b> before </p>", "4:4 警告 inserting implicit <b>",
                "4:13 リンク 「Photo.JPG」は大文字と小文字が違います。ファイルは「photo.jpg」です。",
                "4:40 アンカー 「#top」の行き先 (id または <a name>) がページにありません。",
                "5:4 警告 inserting implicit <b>",
                "5:4 画像 <img> に width と height がありません。画像は 10×5 ピクセルです。",
                "5:29 画像 <img> に width と height がありません。画像は 20×5 ピクセルです。",
                "6:1 画像 <img> に width と height がありません。画像は 20×5 ピクセルです。",
                "6:26 画像 <img> に width と height がありません。画像は 20×5 ピクセルです。"},
               text);
    EXPECT_EQ(result.sizeInsertions.size(), 4);
}

} // namespace
