#include "inkwell/desktop/externalpreview.h"
#include "inkwell/desktop/regio.h"

#include "tests/inkwell/desktop/fakelauncher.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

namespace {

// Lists the windows it is given; records what was activated and where keys were typed.
struct FakeActivator : WindowActivator
{
    QList<WindowCandidate> shown;
    bool activationWorks = true;
    QList<quint64> activated;
    QList<std::pair<quint64, QString>> keys;

    QList<WindowCandidate> windows() override { return shown; }
    bool activate(quint64 window) override
    {
        activated.append(window);
        return activationWorks;
    }
    void sendKeys(quint64 window, const QString &k) override { keys.append({window, k}); }
};

// A process tree: 100 a browser, 101 a process it started, 102 one that started in turn; 50 a
// terminal with its shell 51; 200 and 201 a loop, as a table read while processes come and go
// may show.
const QHash<qint64, qint64> kParents = {{100, 1}, {101, 100}, {102, 101}, {50, 1},
                                        {51, 50}, {200, 201}, {201, 200}};
qint64 fakeParent(qint64 pid)
{
    return kParents.value(pid, 0);
}

// An executable (or plain) file at path, with its folders.
void MakeFile(const QString &path, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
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
        if (!c.installValue.isNull()) {
            ASSERT_NE(reg.RegCreateSubKey(RegIO::HKEY_CURRENT_USER, "", kNetscapeKey), 0u);
            reg.RegWriteString(RegIO::HKEY_CURRENT_USER, kNetscapeKey, kNetscapeValue,
                               folder.file(c.installValue));
        }
        QDir().mkpath(folder.file("nav"));
        if (!c.file.isEmpty())
            MakeFile(folder.file(c.file), c.executable);
        EXPECT_EQ(FindNetscapePath(reg), c.expected.isEmpty() ? QString() : folder.file(c.expected))
            << c.name;
    }
}

TEST(PageTitle, cases)
{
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

TEST(ChooseBrowserWindow, onlyWindowsOfTheStartedBrowserAndItsDescendantsCount)
{
    const QList<WindowCandidate> windows = {
        {1, "Top - Terminal", 50},        {2, "Top", 51}, {3, "Top - Navigator", 100},
        {4, "Top page - Navigator", 102}, {5, "Top", 0},  {6, "Loop", 200},
    };
    const struct
    {
        QString title;
        qint64 browser;
        int expected;
    } cases[] = {
        {"Top", 100, 2},             // not the terminal's window of the very same caption
        {"Top page", 100, 3},        // a window of a process the browser started
        {"Top - Terminal", 100, -1}, // only another program's window matches: none does
        {"Top", 101, 3},             // the started process's parent is not its own
        {"Top", 50, 1},              // among the started program's windows, an equal caption first
        {"Loop", 100, -1},
        {"Top", 0, -1}, // nothing started yet
        {"Top", 1, -1}, // the first process would claim every window
        {"", 100, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseBrowserWindow(windows, c.title, c.browser, fakeParent), c.expected)
            << c.title.toStdString() << " " << c.browser;
}

struct ExternalPreviewTest : ::testing::Test
{
    ExternalPreview preview;
    FakeLauncher launcher;
    FakeActivator activator;
    const QString copy = "/home/u/my pages/mokatmpa&b.htm";
    const QString text = "<html><title>Top</title>";

    ExternalPreviewTest() { preview.setParentLookup(fakeParent); }
    bool show(const QString &source) { return preview.show(copy, source, launcher, activator); }
};

TEST_F(ExternalPreviewTest, switchOffOrNoBrowser_nothingStarts)
{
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

    activator.shown = {{7, "Top - Navigator", 100}};
    EXPECT_TRUE(show(text));
    EXPECT_EQ(activator.activated, QList<quint64>{7});
    EXPECT_EQ(activator.keys, (QList<std::pair<quint64, QString>>{{7, "^z^r"}}));
    EXPECT_EQ(launcher.starts.size(), 1);

    // No title, or no window with it: the browser is started again.
    EXPECT_TRUE(show("<p>untitled</p>"));
    EXPECT_TRUE(show("<title>Other</title>"));
    EXPECT_EQ(launcher.starts.size(), 3);
    EXPECT_EQ(preview.NsId(), 102);
    EXPECT_EQ(activator.keys.size(), 1);
}

TEST_F(ExternalPreviewTest, anotherProgramsWindowTitledLikeThePage_getsNoKeys_browserStartsAgain)
{
    preview.setProgram("/opt/nav/Program/netscape");
    preview.toggle();
    EXPECT_TRUE(show(text));
    activator.shown = {{1, "Top", 51}, {2, "Top - Terminal", 50}};
    EXPECT_TRUE(show(text));
    EXPECT_TRUE(activator.activated.isEmpty());
    EXPECT_TRUE(activator.keys.isEmpty());
    ASSERT_EQ(launcher.starts.size(), 2);
    EXPECT_EQ(preview.NsId(), 101);

    // The browser's window that the window manager will not bring forward gets no keys either.
    activator.shown = {{3, "Top - Navigator", 101}};
    activator.activationWorks = false;
    EXPECT_TRUE(show(text));
    EXPECT_EQ(activator.activated, QList<quint64>{3});
    EXPECT_TRUE(activator.keys.isEmpty());
    EXPECT_EQ(launcher.starts.size(), 3);
}

TEST_F(ExternalPreviewTest, startFails_reportsIt_keepsTheLastId)
{
    preview.setProgram("/opt/nav/Program/netscape");
    preview.toggle();
    launcher.startWorks = false;
    EXPECT_FALSE(show(text));
    EXPECT_EQ(preview.NsId(), 0);
}

} // namespace
