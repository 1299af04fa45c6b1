/*
 * Drives a five-slot, newest-first list of opened paths over an in-memory settings store. Paths
 * enter through setNrecent, and the tests then read them back as slots, captions or paths to
 * reopen, and compare them with the keys 1 to 5 under "recent". Each test builds its own store, so
 * no state passes from one to the next.
 */
#include "inkwell/shell/recentlist.h"
#include "common/settingsstore.h"
#include "tests/support/testfolders.h"
#include "tests/support/memorysettingsstore.h"

#include <gtest/gtest.h>

namespace {

// Starts at slot 1 because slot 0 is separate: it holds the last path pushed in this run and is
// not restored by load.
QStringList entries(const RecentList &list)
{
    QStringList result;
    for (int i = 1; i <= RecentList::kItems; ++i)
        result << list.rece(i);
    return result;
}

QStringList stored(const SettingsStore &settings)
{
    QStringList result;
    // The fallback tells an absent key from a stored empty string, so one push must write all five
    // keys, the empty slots included.
    for (int i = 1; i <= RecentList::kItems; ++i)
        result << settings.value("recent", QString::number(i), "<missing>");
    return result;
}

TEST(RecentList, firstStart_showsOnlyNumbers)
{
    MemorySettingsStore settings;
    RecentList list(settings);
    list.load();
    EXPECT_EQ(list.captions(), QStringList({"1-", "2-", "3-", "4-", "5-"}));
    EXPECT_EQ(list.filledCount(), 0);
    EXPECT_EQ(list.pathToReopen(1), QString());
}

TEST(RecentList, pushesKeepTheOrderOfOpening)
{
    struct Case
    {
        const char *name;
        QStringList opened;
        QStringList expected;
    } cases[] = {
        {"one file", {"/a.htm"}, {"/a.htm", "", "", "", ""}},
        {"same file twice in a row", {"/a.htm", "/a.htm"}, {"/a.htm", "", "", "", ""}},
        {"A, B, A keeps the older A", {"/a.htm", "/b.htm", "/a.htm"}, {"/a.htm", "/b.htm", "/a.htm", "", ""}},
        {"letter case counts", {"/a.htm", "/A.htm"}, {"/A.htm", "/a.htm", "", "", ""}},
        {"sixth file drops the first",
         {"/1.htm", "/2.htm", "/3.htm", "/4.htm", "/5.htm", "/6.htm"},
         {"/6.htm", "/5.htm", "/4.htm", "/3.htm", "/2.htm"}},
    };
    for (const Case &c : cases) {
        MemorySettingsStore settings;
        RecentList list(settings);
        list.load();
        for (const QString &path : c.opened)
            list.setNrecent(path);
        EXPECT_EQ(entries(list), c.expected) << c.name;
        EXPECT_EQ(stored(settings), c.expected) << c.name;
        EXPECT_EQ(list.rece(0), c.opened.last()) << c.name;
    }
}

TEST(RecentList, unchangedPush_writesNothing)
{
    MemorySettingsStore settings;
    settings.setValue("recent", "1", "/a.htm");
    RecentList list(settings);
    list.load();
    // Changed behind the list's back after load: had the repeated push rewritten its slots, key 2
    // would be empty again.
    settings.setValue("recent", "2", "/changed elsewhere.htm");
    EXPECT_FALSE(list.setNrecent("/a.htm"));
    EXPECT_EQ(settings.value("recent", "2", ""), "/changed elsewhere.htm");
    EXPECT_TRUE(list.setNrecent("/b.htm"));
}

TEST(RecentList, loadReadsStoredKeysAndSurvivesARestart)
{
    MemorySettingsStore settings;
    {
        // The inner scope ends the first list before the second loads, leaving the store as the
        // only link between them.
        RecentList first(settings);
        first.load();
        first.setNrecent("/x/one.htm");
        first.setNrecent("/x/two.htm");
    }
    RecentList second(settings);
    second.load();
    EXPECT_EQ(entries(second), QStringList({"/x/two.htm", "/x/one.htm", "", "", ""}));
    EXPECT_EQ(second.filledCount(), 2);
    EXPECT_EQ(second.rece(0), QString());
}

TEST(RecentList, captionsShortenLongPathsToThirtyBytes)
{
    MemorySettingsStore settings;
    RecentList list(settings);
    const QString longPath = "/home/user/documents/website/pages/index.htm";
    // 31 characters but 49 bytes, as each Japanese character takes two in CP932; a limit counted
    // in characters would let too much through.
    const QString japanese = QString::fromUtf8("/home/ユーザー/ドキュメント/ホームページ/目次.htm");
    struct Case
    {
        QString path;
    } cases[] = {{"/a/short.htm"}, {longPath}, {japanese}};
    for (const Case &c : cases) {
        list.setNrecent(c.path);
        const QString caption = list.caption(1);
        ASSERT_TRUE(caption.startsWith("1-")) << caption.toStdString();
        // Drops the "1-" prefix, which does not count towards the 30 bytes.
        const QString shown = caption.mid(2);
        EXPECT_LE(Cp932(shown).size(), 30) << caption.toStdString();
        if (Cp932(c.path).size() <= 30)
            EXPECT_EQ(shown, c.path);
        else
            EXPECT_TRUE(shown.contains("...") && shown.endsWith(".htm")) << caption.toStdString();
    }
}

TEST(RecentList, reopenOnlyExistingFiles)
{
    TestFolder folder;
    const QString present = folder.write("present.htm", "<html>");
    const QString gone = folder.file("gone.htm");
    MemorySettingsStore settings;
    RecentList list(settings);
    // Pushed in reverse: the last one lands in slot 1, the folder in 2 and the missing file in 3.
    list.setNrecent(gone);
    list.setNrecent(folder.path());
    list.setNrecent(present);
    EXPECT_EQ(list.pathToReopen(1), present);
    EXPECT_EQ(list.pathToReopen(2), QString()) << "a folder is not a file";
    EXPECT_EQ(list.pathToReopen(3), QString()) << "a deleted file";
    EXPECT_EQ(list.rece(3), gone) << "the entry stays";
    EXPECT_EQ(list.pathToReopen(4), QString()) << "an empty slot";
    // Slot 0 holds an existing file by now, yet only slots 1 to 5 can be reopened.
    EXPECT_EQ(list.pathToReopen(0), QString());
    EXPECT_EQ(list.pathToReopen(6), QString());
}

} // namespace
