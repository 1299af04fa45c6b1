/*
 * Checks the preview in an outside browser, from finding the program to reloading its window,
 * without starting anything. ExternalPreview asks a ProgramLauncher to start programs and a
 * WindowActivator to find windows; the fakes here record those requests and give the answers a
 * test has set. The path under test is to set a program, switch on with toggle() and call show(),
 * which starts the browser the first time and afterwards looks for a window by the page's title.
 */
#include "inkwell/system/externalbrowser.h"
#include "inkwell/system/regio.h"

#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Records what would be started or opened; the answers are set by the test.
struct FakeLauncher : ProgramLauncher
{
    struct Start
    {
        QString program;
        QStringList arguments;
    };
    QList<Start> starts;
    QList<QUrl> opened;
    bool startWorks = true;
    qint64 nextPid = 100;

    bool startDetached(const QString &program, const QStringList &arguments, qint64 *pid) override
    {
        starts.append({program, arguments});
        // The id is written only on success, so a failed start leaves the caller's variable as it
        // was.
        if (startWorks)
            *pid = nextPid++;
        return startWorks;
    }
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};

// Matches windows whose caption is listed.
struct FakeActivator : WindowActivator
{
    QStringList windows;
    QStringList activated;
    QStringList keys;
    bool activate(const QString &title) override
    {
        for (const QString &window : windows) {
            // An empty title would match the first listed window here, so a page without a title
            // must be stopped before it reaches the activator.
            if (window.startsWith(title)) {
                activated.append(title);
                return true;
            }
        }
        return false;
    }
    void sendKeys(const QString &k) override { keys.append(k); }
};

// An executable (or plain) file at path, with its folders.
void MakeFile(const QString &path, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion returns from this function only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

TEST(FindNetscapePath, cases)
{
    const struct
    {
        const char *name;
        QString installValue; // null: no value
        QString file;         // relative to the install folder; empty: none
        bool executable;
        QString expected; // relative to the install folder; empty: not found
    } cases[] = {
        {"no value", QString(), QString(), false, ""},
        {"folder without program", "nav", QString(), false, ""},
        {"found", "nav", "nav/Program/netscape", true, "nav/Program/netscape"},
        {"capitals", "nav", "nav/Program/NETSCAPE", true, "nav/Program/NETSCAPE"},
        {"not executable", "nav", "nav/Program/netscape", false, ""},
        {"other name", "nav", "nav/Program/netscape.sh", true, ""},
        {"blank in folder", "my nav", "my nav/Program/netscape", true, "my nav/Program/netscape"},
    };
    for (const auto &c : cases) {
        TestFolder folder;
        RegIO reg(folder.file("Registry.json"));
        // With no value the key is not created either, so the search meets a registry with nothing
        // in it.
        if (!c.installValue.isNull()) {
            ASSERT_NE(reg.RegCreateSubKey(RegIO::HKEY_CURRENT_USER, "", kNetscapeKey), 0u);
            reg.RegWriteString(RegIO::HKEY_CURRENT_USER, kNetscapeKey, kNetscapeValue,
                               folder.file(c.installValue));
        }
        // Made for every case, so that the folder exists even where the program does not; MakeFile
        // adds any further folders itself.
        QDir().mkpath(folder.file("nav"));
        if (!c.file.isEmpty())
            MakeFile(folder.file(c.file), c.executable);
        EXPECT_EQ(FindNetscapePath(reg), c.expected.isEmpty() ? QString() : folder.file(c.expected))
            << c.name;
    }
}

TEST(PageTitle, cases)
{
    // Tags match in any case and the first pair counts. A closing tag without an opening one
    // before it, or an opening one never closed, gives an empty title.
    const struct
    {
        QString text, expected;
    } cases[] = {
        {"<HTML><HEAD><TITLE>Top page</TITLE></HEAD>", "Top page"},
        {"<html><title>ページ</title>", "ページ"},
        {"<Title>a</TITLE><title>b</title>", "a"},
        {"<title></title>", ""},
        {"<p>no title</p>", ""},
        {"<p>closing only</p></title>", ""},
        {"</title><title>reversed", ""},
        {"<title>unclosed", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageTitle(c.text), c.expected) << c.text.toStdString();
}

TEST(MatchWindowCaption, equalCaptionFirst_thenFirstThatBeginsWithTheTitle)
{
    // "Top page" gives 2 although caption 0 begins with it, because an equal caption wins; "Top
    // page -" equals none and falls back to 0. Case matters, and the empty title is refused though
    // every caption begins with it.
    const QStringList captions = {"Top page - Navigator", "Top", "Top page", "Other"};
    const struct
    {
        QString title;
        int expected;
    } cases[] = {
        {"Top page", 2}, {"Top", 1}, {"Top page -", 0}, {"top", -1}, {"Missing", -1}, {"", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchWindowCaption(captions, c.title), c.expected) << c.title.toStdString();
}

TEST(OpenWithShell, opensTheFileUrl)
{
    FakeLauncher launcher;
    EXPECT_TRUE(OpenWithShell(launcher, "/opt/q p/QPhelp.htm"));
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile("/opt/q p/QPhelp.htm"));
}

struct ExternalPreviewTest : ::testing::Test
{
    ExternalPreview preview;
    FakeLauncher launcher;
    FakeActivator activator;
    const QString copy = "/home/u/my pages/mokatmpa&b.htm";
    const QString text = "<html><title>Top</title>";

    bool show(const QString &source) { return preview.show(copy, source, launcher, activator); }
};

TEST_F(ExternalPreviewTest, switchOffOrNoBrowser_nothingStarts)
{
    // Having nothing to do counts as success: show() returns true while the switch is off, with or
    // without a program.
    EXPECT_TRUE(show(text));
    preview.setProgram("/opt/nav/Program/netscape");
    EXPECT_TRUE(show(text));
    // The switch turns back off at the second choice.
    EXPECT_TRUE(preview.toggle());
    EXPECT_FALSE(preview.toggle());
    EXPECT_TRUE(show(text));
    EXPECT_TRUE(launcher.starts.isEmpty());
}

TEST_F(ExternalPreviewTest, firstShowStarts_laterShowsReloadTheWindowOrStartAgain)
{
    preview.setProgram("/opt/nav/Program/netscape");
    preview.toggle();

    EXPECT_TRUE(show(text));
    ASSERT_EQ(launcher.starts.size(), 1);
    EXPECT_EQ(launcher.starts[0].program, "/opt/nav/Program/netscape");
    // The working copy is one argument, blanks and "&" included.
    EXPECT_EQ(launcher.starts[0].arguments, QStringList{copy});
    EXPECT_EQ(preview.NsId(), 100);

    // The caption begins with the title "Top", so the window is brought forward and sent keys
    // instead of the browser being started again.
    activator.windows = {"Top - Navigator"};
    EXPECT_TRUE(show(text));
    EXPECT_EQ(activator.activated, QStringList{"Top"});
    EXPECT_EQ(activator.keys, QStringList{"^z^r"});
    EXPECT_EQ(launcher.starts.size(), 1);

    // No title, or no window with it: the browser is started again.
    EXPECT_TRUE(show("<p>untitled</p>"));
    EXPECT_TRUE(show("<title>Other</title>"));
    // The first start plus these two, with ids 100, 101 and 102; the one recorded key entry is
    // still that of the reload.
    EXPECT_EQ(launcher.starts.size(), 3);
    EXPECT_EQ(preview.NsId(), 102);
    EXPECT_EQ(activator.keys.size(), 1);
}

TEST_F(ExternalPreviewTest, startFails_reportsIt_keepsTheLastId)
{
    preview.setProgram("/opt/nav/Program/netscape");
    preview.toggle();
    launcher.startWorks = false;
    EXPECT_FALSE(show(text));
    // Nothing had started before, so the last id is still 0.
    EXPECT_EQ(preview.NsId(), 0);
}

} // namespace
