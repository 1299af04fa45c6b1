#include "inkwell/pagecheck/foldersnapshot.h"
#include "inkwell/pagecheck/linkcheck.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A site folder: the page, a few files beside it, a folder of images and one of pages, and a
// folder beside the site's.
struct LinkCheckTest : ::testing::Test
{
    TestFolder root;
    QString site = root.file("site");
    QString page = site + "/index.html";
    // The pixel sizes the image reader answers, by file name, and how often it was asked.
    QHash<QString, QSize> sizes = {{"photo.jpg", {120, 80}}, {"Logo.PNG", {32, 16}}};
    int reads = 0;

    LinkCheckTest()
    {
        for (const char *name :
             {"site/index.html", "site/photo.jpg", "site/broken.jpg", "site/images/Logo.PNG",
              "site/pages/a.html", "site/my file.html", "site/日本語.html", "other/x.html"})
            root.write(QString::fromUtf8(name), "x");
    }

    ImageSizeReader reader()
    {
        return [this](const QString &path) -> std::optional<QSize> {
            ++reads;
            const QString name = QFileInfo(path).fileName();
            if (!sizes.contains(name))
                return std::nullopt;
            return sizes.value(name);
        };
    }

    // Each finding as "line:column kind message".
    QStringList findings(const QString &text, const QString &documentPath)
    {
        FolderSnapshot folders;
        QStringList described;
        for (const PageFinding &f : CheckLinks(text, documentPath, folders, reader()).findings) {
            const QString place = QString::number(f.line) + ":" + QString::number(f.column);
            EXPECT_EQ(f.offset, offsetOf(text, f.line, f.column)) << place.toStdString();
            described << place + " " + FindingKindName(f.kind) + " " + f.message;
        }
        return described;
    }

    static qsizetype offsetOf(const QString &text, int line, int column)
    {
        qsizetype offset = 0;
        for (int l = 1; l < line; ++l)
            offset = text.indexOf(u'\n', offset) + 1;
        return offset + column - 1;
    }
};

struct Case
{
    QString page;
    QStringList expected;
};

void expectCases(LinkCheckTest &test, const std::vector<Case> &cases, const QString &documentPath)
{
    for (const Case &c : cases)
        EXPECT_EQ(test.findings(c.page, documentPath).join("\n").toStdString(),
                  c.expected.join("\n").toStdString())
            << c.page.toStdString();
}

TEST_F(LinkCheckTest, filesThatAreThere_andLinksLeftAlone_giveNothing)
{
    const QString absolute = QUrl::fromLocalFile(site + "/photo.jpg").toString();
    const std::vector<Case> cases = {
        {"<a href=\"photo.jpg\">x</a><a href='./pages/a.html?x=1#top'>y</a><a href=pages/>z</a>", {}},
        {"<a href=\"../other/x.html\">x</a><a href=\"../site/../site/photo.jpg\">y</a>", {}},
        {"<a href=\"my%20file.html\">x</a><a href=\"日本語.html\">y</a><a "
         "href=\"%E6%97%A5%E6%9C%AC%E8%AA%9E.html\">z</a>",
         {}},
        {"<a href=\"" + absolute + "\">x</a><a href=\"file://localhost" + site + "/pages/a.html\">y</a>", {}},
        // Other places than this folder: the web, the site's root, the page itself.
        {"<a href=\"http://example.com/Photo.JPG\">x</a><a href=\"mailto:a@b\">y</a><a "
         "href=\"javascript:void(0)\">z</a><img src=\"//cdn.example.com/a.png\" width=1 height=1><a "
         "href=\"/top.html\">w</a><a href=\"?page=2\">v</a><a href=\"#\">u</a><a href=\"\">t</a>",
         {}},
        // Markup that is no tag: comments and script content.
        {"<!-- <a href=\"gone.html\"> -->\n<script>document.write('<img src=\"gone.png\">');</script>", {}},
        {"<a data-src=\"gone.png\" title=\"gone.png\">x</a>", {}},
    };
    expectCases(*this, cases, page);
}

TEST_F(LinkCheckTest, missingFiles_andOtherLetterCase_reportedAtTheirValue)
{
    const std::vector<Case> cases = {
        {"<p>\n<a href=\"gone.html\">x</a>", {"2:10 リンク ファイル「gone.html」がありません。"}},
        {"<a HREF=Photo.JPG>x</a>",
         {"1:9 リンク 「Photo.JPG」は大文字と小文字が違います。ファイルは「photo.jpg」です。"}},
        {"<img src=\"Images/logo.png\" width=1 height=1>",
         {"1:11 リンク 「Images/logo.png」は大文字と小文字が違います。ファイルは「images/Logo.PNG」です。"}},
        // A file is no folder, a folder no file, and a name written in Windows style is no path.
        {"<a href=\"photo.jpg/\">x</a><a href=\"photo.jpg/a\">y</a><a href=\"images\\Logo.PNG\">z</a>",
         {"1:10 リンク ファイル「photo.jpg/」がありません。",
          "1:36 リンク ファイル「photo.jpg/a」がありません。",
          "1:63 リンク ファイル「images\\Logo.PNG」がありません。"}},
        {"<a href=\"file:///nowhere/x.html\">x</a>",
         {"1:10 リンク ファイル「file:///nowhere/x.html」がありません。"}},
        // Every attribute that names a file, in any case; a character before counts as the box
        // counts it.
        {"<form action=\"cgi/send.cgi\"><body background=\"bg.gif\"><object data=\"m.swf\">"
         "<video poster=\"p.png\" src=\"v.mp4\">",
         {"1:15 リンク ファイル「cgi/send.cgi」がありません。",
          "1:47 リンク ファイル「bg.gif」がありません。", "1:69 リンク ファイル「m.swf」がありません。",
          "1:91 リンク ファイル「p.png」がありません。", "1:103 リンク ファイル「v.mp4」がありません。"}},
        {QString::fromUtf8("𠮷<a href=\"a&amp;b.html\">"),
         {"1:12 リンク ファイル「a&b.html」がありません。"}},
        // Blanks around a URL do not count; a full-width one is part of the name.
        {"<a href=\" photo.jpg\n\">x</a><a href=\"photo.jpg　\">y</a>",
         {"2:17 リンク ファイル「photo.jpg　」がありません。"}},
    };
    expectCases(*this, cases, page);
}

TEST_F(LinkCheckTest, anchors_missingTargetsAndTargetsDefinedTwice)
{
    const std::vector<Case> cases = {
        {"<a href=\"#top\">top</a>",
         {"1:10 アンカー 「#top」の行き先 (id または <a name>) がページにありません。"}},
        // An id anywhere, or an <a name>, is a target; a name on another element is not.
        {"<a href=\"#sec\">x</a>\n<h2 id=\"sec\">s</h2><a href=#n>y</a><A NAME=\"n\">n</A>", {}},
        {"<a href=\"#q\">x</a><p name=\"q\">",
         {"1:10 アンカー 「#q」の行き先 (id または <a name>) がページにありません。"}},
        {"<a href=\"#%E6%97%A5\">x</a><p id=\"日\">", {}},
        {"<a href=\"#Sec\">x</a><p id=\"sec\">",
         {"1:10 アンカー 「#Sec」の行き先 (id または <a name>) がページにありません。"}},
        {"<p id=\"a\">\n<div id=\"b\"><div id=\"a\">\n<a name=\"b\">",
         {"2:22 アンカー id「a」は 1 行目の目印と重複しています。",
          "3:10 アンカー name「b」は 2 行目の目印と重複しています。"}},
        // One element may give its target both ways.
        {"<a id=\"x\" name=\"x\">x</a>", {}},
    };
    expectCases(*this, cases, page);
}

TEST_F(LinkCheckTest, pageNeverSaved_orWithABaseUrl_checksAnchorsOnly)
{
    const QString links = "<a href=\"gone.html\">x</a><img src=\"photo.jpg\"><a href=\"#top\">t</a>";
    const QString missingTop = " アンカー 「#top」の行き先 (id または <a name>) がページにありません。";
    expectCases(*this, {{links, {"1:56" + missingTop}}}, QString());
    expectCases(*this, {{"<base href=\"http://example.com/\">" + links, {"1:89" + missingTop}}}, page);
    EXPECT_EQ(reads, 0);
}

// Each image without its size, and the page with the attributes "サイズを追加" inserts.
TEST_F(LinkCheckTest, imagesWithoutASize_giveTheirSizeAndTheAttributesToAdd)
{
    struct ImageCase
    {
        QString page;
        QString message;
        QString withSizes;
    };
    const ImageCase cases[] = {
        {"<p><img src=\"photo.jpg\"></p>",
         "1:4 画像 <img> に width と height がありません。画像は 120×80 ピクセルです。",
         "<p><img src=\"photo.jpg\" width=\"120\" height=\"80\"></p>"},
        // The case of the tag's own attributes; the missing one in proportion to the one given.
        {"<IMG SRC=\"images/Logo.PNG\" WIDTH=\"64\">",
         "1:1 画像 <img> に height がありません。画像は 32×16 ピクセルです。",
         "<IMG SRC=\"images/Logo.PNG\" WIDTH=\"64\" HEIGHT=\"32\">"},
        {"<img height=40 src=photo.jpg />",
         "1:1 画像 <img> に width がありません。画像は 120×80 ピクセルです。",
         "<img height=40 src=photo.jpg width=\"60\" />"},
        {"<Img\n  alt='a' src='photo.jpg'\n>",
         "1:1 画像 <img> に width と height がありません。画像は 120×80 ピクセルです。",
         "<Img\n  alt='a' src='photo.jpg' width=\"120\" height=\"80\"\n>"},
        // A size that is no number of pixels is left as it is.
        {"<img src=\"photo.jpg\" width=\"50%\">",
         "1:1 画像 <img> に height がありません。画像は 120×80 ピクセルです。width "
         "が数値でないため、サイズを追加では書き足しません。",
         "<img src=\"photo.jpg\" width=\"50%\">"},
        {"<img src=\"broken.jpg\">",
         "1:1 画像 <img> に width と height がありません。画像「broken.jpg」の大きさを読めません。",
         "<img src=\"broken.jpg\">"},
        {"<img src=\"photo.jpg\" width=1 height=1><img src=\"photo.jpg\" width=\"\" height=\"\">", "",
         "<img src=\"photo.jpg\" width=1 height=1><img src=\"photo.jpg\" width=\"\" height=\"\">"},
    };
    for (const ImageCase &c : cases) {
        FolderSnapshot folders;
        const PageCheckResult result = CheckLinks(c.page, page, folders, reader());
        QStringList described;
        for (const PageFinding &f : result.findings)
            described << QString::number(f.line) + ":" + QString::number(f.column) + " " +
                             FindingKindName(f.kind) + " " + f.message;
        EXPECT_EQ(described.join("\n").toStdString(), c.message.toStdString()) << c.page.toStdString();
        QString edited = c.page;
        for (qsizetype i = result.sizeInsertions.size() - 1; i >= 0; --i)
            edited.insert(result.sizeInsertions[i].offset, result.sizeInsertions[i].text);
        EXPECT_EQ(edited.toStdString(), c.withSizes.toStdString());
    }
}

TEST_F(LinkCheckTest, eachFolderIsListedOnce_andEachImageReadOnce_howeverManyLinksNameThem)
{
    QHash<QString, int> listings;
    FolderSnapshot folders([&listings](const QString &folder) {
        ++listings[folder];
        return FolderSnapshot::ListFolder(folder);
    });
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("<img src=\"photo.jpg\"><a href=\"images/gone%1.png\">x</a>\n").arg(i);
    const PageCheckResult result = CheckLinks(text, page, folders, reader());
    EXPECT_EQ(result.findings.size(), 400);
    EXPECT_EQ(result.sizeInsertions.size(), 200);
    EXPECT_EQ(listings, (QHash<QString, int>{{site, 1}, {site + "/images", 1}}));
    EXPECT_EQ(reads, 1);
}

} // namespace
