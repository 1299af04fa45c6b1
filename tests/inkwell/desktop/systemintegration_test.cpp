/*
 * Runs the main window against a desktop entry folder and key store of its own and checks that
 * menu marks, the NS box and started programs agree with what is on disk. State such as an entry
 * or an installed browser is prepared before load(), because the window takes it up while loading.
 * The tests then trigger menu actions and look at the files and the recorded starts.
 */
#include "inkwell/desktop/contextmenu.h"
#include "inkwell/desktop/regio.h"
#include "inkwell/desktop/contextmenucommand.h"
#include "inkwell/desktop/externalbrowser.h"

#include "tests/inkwell/mainwindowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

struct RecordingLauncher : ProgramLauncher
{
    QList<QStringList> starts;
    bool startDetached(const QString &program, const QStringList &arguments, qint64 *pid) override
    {
        // The program comes first and its arguments follow, so one list comparison covers the
        // whole command.
        starts.append(QStringList{program} + arguments);
        *pid = 7;
        return true;
    }
    bool openUrl(const QUrl &) override { return true; }
};

// A main window whose key store and desktop entries live in folders of this test.
struct SystemIntegrationTest : MainWindowFixture
{
    TestFolder config, data;
    QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME"), savedData = qgetenv("XDG_DATA_HOME");
    RecordingLauncher launcher;

    void SetUp() override
    {
        // Both variables have to be set before a test calls load() or uses the key store.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }
    void TearDown() override
    {
        // The window goes first, while the variables still point to this test's folders. It may
        // also hold a pointer to launcher, which as a member of this struct would be destroyed
        // before the base fixture's window.
        window.reset();
        qputenv("XDG_CONFIG_HOME", savedConfig);
        qputenv("XDG_DATA_HOME", savedData);
    }
    // Names an installed browser in the key store; returns its program path.
    QString installBrowser()
    {
        const QString program = config.file("nav/Program/netscape");
        QDir().mkpath(QFileInfo(program).absolutePath());
        QFile file(program);
        file.open(QIODevice::WriteOnly);
        file.close();
        // The browser search accepts only an executable file, so the empty file needs this
        // permission.
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
        RegIO reg;
        // The key must exist before the value can be written. The value names the install folder,
        // from which the search works out Program/netscape by itself.
        reg.RegCreateSubKey(RegIO::HKEY_CURRENT_USER, "", kNetscapeKey);
        reg.RegWriteString(RegIO::HKEY_CURRENT_USER, kNetscapeKey, kNetscapeValue, config.file("nav"));
        return program;
    }
    QAction *command(const char *name) { return window->action(name); }
    QCheckBox *ns() { return window->findChild<QCheckBox *>("NS"); }
};

TEST_F(SystemIntegrationTest, rmenu_markFollowsTheEntryAtLoad_andChoosingAddsAndRemovesIt)
{
    ASSERT_TRUE(SetContextMenu(true, "/opt/q/Inkwell"));
    load();
    EXPECT_TRUE(command("Rmenu")->isEnabled());
    EXPECT_TRUE(command("Rmenu")->isChecked());

    // The entry exists at load, so the first choice removes it and the second adds it again.
    command("Rmenu")->trigger();
    EXPECT_FALSE(command("Rmenu")->isChecked());
    EXPECT_FALSE(QFile::exists(ContextMenuEntryPath()));

    command("Rmenu")->trigger();
    EXPECT_TRUE(command("Rmenu")->isChecked());
    // The new entry names the running program, not the /opt path that was written before loading.
    EXPECT_TRUE(data.read("applications/quillpad-edit.desktop")
                    .contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" %f\n"));
    window.reset();
    // A newly loaded window gets its mark from the entry on disk, not from the earlier window.
    EXPECT_TRUE(load().action("Rmenu")->isChecked());
}

TEST_F(SystemIntegrationTest, rmenu_entryCannotBeWritten_markStaysOff)
{
    // A plain file where the folder belongs makes the write fail. The mark has to follow that
    // outcome and not the click.
    data.write("applications", "x");
    load();
    command("Rmenu")->trigger();
    EXPECT_FALSE(command("Rmenu")->isChecked());
}

TEST_F(SystemIntegrationTest, noBrowserKnown_nsAndMnNsDisabled)
{
    load();
    EXPECT_FALSE(command("mnNs")->isEnabled());
    EXPECT_FALSE(ns()->isEnabled());
    // The box carries the browser's path in its Tag property; empty means that none was found.
    EXPECT_TRUE(ns()->property("Tag").toString().isEmpty());
}

TEST_F(SystemIntegrationTest, browserKnown_mnNsSwitchesNs_refreshHandsTheWorkingCopyToIt)
{
    const QString program = installBrowser();
    load();
    // Replaced before the first refresh, so that no real process is started.
    window.commands().externalBrowser()->setLauncher(&launcher);
    EXPECT_TRUE(command("mnNs")->isEnabled());
    EXPECT_TRUE(ns()->isEnabled());
    EXPECT_EQ(ns()->property("Tag").toString(), program);
    EXPECT_FALSE(ns()->isChecked());

    window->HtmFileOpen(docs.write("a b.htm", "<title>T</title>"));
    window->RrloadWab();
    // Knowing a browser is not enough: while the switch is off, a refresh starts nothing.
    EXPECT_TRUE(launcher.starts.isEmpty());

    command("mnNs")->trigger();
    EXPECT_TRUE(command("mnNs")->isChecked());
    EXPECT_TRUE(ns()->isChecked());
    window->RrloadWab();
    ASSERT_EQ(launcher.starts.size(), 1);
    // The browser gets the working copy, named "mokatmp" plus the file's name and lying beside it,
    // not the file itself. The blank does not split the argument.
    EXPECT_EQ(launcher.starts[0], (QStringList{program, docs.file("mokatmpa b.htm")}));
    // The text had no line end, and the working copy is written with one.
    EXPECT_EQ(docs.read("mokatmpa b.htm"), "<title>T</title>\r\n");

    command("mnNs")->trigger();
    EXPECT_FALSE(command("mnNs")->isChecked());
    EXPECT_FALSE(ns()->isChecked());
    window->RrloadWab();
    // Still the one start from before, so switching off takes effect at the next refresh.
    EXPECT_EQ(launcher.starts.size(), 1);
}

} // namespace

namespace {

// Off X11, or on an X server without a window manager's client list, no window matches and
// typing keys does nothing harmful.
TEST(X11WindowActivator, noClientList_noWindowMatches)
{
    X11WindowActivator activator;
    EXPECT_TRUE(activator.windows().isEmpty());
    EXPECT_FALSE(activator.activate(1));
    EXPECT_FALSE(activator.activate(0));
    // Nothing can be observed here; the test passes if the call returns.
    activator.sendKeys(1, "^z^r");
}

} // namespace
