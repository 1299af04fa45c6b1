/*
 * Checks the helpers that take paths apart and those that judge or pick file names. The path tests
 * run tables of strings through each function and touch no disk, so the folders named in them need
 * not exist. The file tests work in a TestFolder wherever the answer depends on which files are
 * there.
 */
#include "common/codec.h"
#include "common/filehandling.h"
#include "common/pathtext.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

namespace {

TEST(PathText, folderOfPath)
{
    // A slash at the end counts as the separator, so "/home/user/" gives "/home/user" and not
    // "/home". At the root the slash itself is the folder: "/a.htm" gives "/", while a bare name
    // has no folder and gives an empty string.
    struct Case
    {
        QString path, expected;
    } cases[] = {
        {"/home/user/a.htm", "/home/user"},
        {"/a.htm", "/"},
        {"/home/user/", "/home/user"},
        {"a.htm", ""},
        {"", ""},
        {"/", "/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FolderOfPath(c.path), c.expected) << c.path.toStdString();
}

// The limit is one more than the bytes allowed, so 31 leaves 30. Counting characters would not do:
// the Japanese path below has 25 characters but takes 42 bytes in CP932, where its 17 kana and
// kanji need two each.
TEST(PathText, shortenPathFitsTheLimitInCp932Bytes)
{
    EXPECT_EQ(ShortenPath("", 31), QString());
    EXPECT_EQ(ShortenPath("/home/a/index.htm", 31), QStringLiteral("/home/a/index.htm"));

    const QString paths[] = {
        "/home/someone/projects/site/index.htm",        // 37 characters
        "/home/someone/projects/site/public/index.htm", // 44 characters
        QStringLiteral("/ホーム/日本語のフォルダー/サイト/目次.htm"),
        "/a/averyveryveryverylongfilenamethatcannotfit.htm",
    };
    for (const QString &path : paths) {
        const QString shortened = ShortenPath(path, 31);
        EXPECT_LE(EncodeCp932(shortened).size(), 30) << shortened.toStdString();
        EXPECT_TRUE(shortened.contains("...")) << shortened.toStdString();
    }
    EXPECT_TRUE(ShortenPath(paths[0], 31).endsWith("/index.htm"));
}

TEST(PathText, makeRelativePath)
{
    // The base is a file, so its own name is not a level to climb. From
    // "/site/pages/deep/index.htm" to "/other/a.png" there are three folders to leave, hence three
    // "../". An empty or relative base has no answer and gives an empty string.
    struct Case
    {
        QString base, target, expected;
    } cases[] = {
        {"/site/index.htm", "/site/a.png", "./a.png"},
        {"/site/index.htm", "/site/img/a.png", "./img/a.png"},
        {"/site/pages/index.htm", "/site/a.png", "../a.png"},
        {"/site/pages/index.htm", "/site/img/a.png", "../img/a.png"},
        {"/site/pages/deep/index.htm", "/other/a.png", "../../../other/a.png"},
        {"/index.htm", "/a.png", "./a.png"},
        {"/site/index.htm", "/Site/a.png", "../Site/a.png"}, // folder names compare exactly
        {"", "/site/a.png", ""},
        {"relative.htm", "/site/a.png", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeRelativePath(c.base, c.target), c.expected) << c.target.toStdString();
}

TEST(FileHandling, nextFreeNameCountsUpFromZero)
{
    TestFolder folder;
    EXPECT_EQ(NextFreeName(folder.path(), "NewHtm.Htm"), folder.file("0NewHtm.Htm"));
    folder.write("0NewHtm.Htm", "");
    EXPECT_EQ(NextFreeName(folder.path(), "NewHtm.Htm"), folder.file("1NewHtm.Htm"));
    EXPECT_EQ(NextFreeName(folder.file("missing"), "NewHtm.Htm"), QString());
}

TEST(FileHandling, htmlAndImageNamesTrimTheCallersText)
{
    struct Case
    {
        QString name;
        bool html, image;
    } cases[] = {
        {"a.htm", true, false},  {"A.HTML", true, false}, {"a.shtml", true, false}, {"a.htmx", false, false},
        {"ahtm", false, false},  {"a.jpg", false, true},  {"a.GIF", false, true},   {"a.jpeg", false, true},
        {"a.png", false, true},  {"a.wmf", false, true},  {"a.jpe", false, true},   {"a.tiff", false, false},
        {"a.txt", false, false}, {"htm", false, false},   {"", false, false},
    };
    for (const Case &c : cases) {
        // Both functions trim the string passed to them, so the image check needs its own padded
        // copy, taken before the first call.
        QString html = QStringLiteral("  ") + c.name + u' ';
        QString image = html;
        EXPECT_EQ(IsHtmlName(html), c.html) << c.name.toStdString();
        EXPECT_EQ(IsImageName(image), c.image) << c.name.toStdString();
        EXPECT_EQ(html, c.name);
        EXPECT_EQ(image, c.name);
    }
}

TEST(FileHandling, listedNameOfExistingAndMissingPaths)
{
    TestFolder folder;
    folder.write("Page.htm", "");
    EXPECT_EQ(ListedName(folder.file("Page.htm")), QStringLiteral("Page.htm"));
    EXPECT_EQ(ListedName(folder.file("none.htm")), QString());
}

} // namespace
