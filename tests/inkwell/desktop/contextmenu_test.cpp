/*
 * Checks that switching the context menu entry on and off writes and removes a single desktop
 * entry file, and that the desktop database is refreshed along with it. The code under test finds
 * its folder through XDG_DATA_HOME and the tool through PATH, so the fixtures steer it by changing
 * the environment and put the old values back afterwards. ContextMenuTest redirects the data
 * folder; DatabaseToolTest builds on it and also controls which programs can be found. The tests
 * then compare return values, the entry's bytes, the folder listing and the log of a recording
 * script.
 */
#include "inkwell/desktop/contextmenu.h"

#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Points XDG_DATA_HOME at a fresh folder while the test runs.
struct ContextMenuTest : ::testing::Test
{
    TestFolder data;
    // Read while the fixture is constructed, before SetUp changes the variable. A variable that
    // was unset comes back as set but empty, which the XDG base directory rules treat alike.
    QByteArray saved = qgetenv("XDG_DATA_HOME");
    void SetUp() override { qputenv("XDG_DATA_HOME", data.path().toUtf8()); }
    void TearDown() override { qputenv("XDG_DATA_HOME", saved); }
};

TEST(DesktopExecArgument, quotesEveryPathAndEscapesCharactersWithAMeaning)
{
    // Two layers of escaping add up here. Inside the quotes a backslash goes before a double
    // quote, backquote, dollar sign or backslash; the desktop file's own string rule then doubles
    // every backslash. So a quote ends up behind two backslashes, and one backslash in the path
    // becomes four. A percent sign is doubled because it would otherwise begin a field code such
    // as %f. A real tab becomes backslash and t; the expected texts are raw strings, so they show
    // those two characters literally.
    const struct
    {
        QString program, expected;
    } cases[] = {
        {"/usr/bin/Inkwell", R"("/usr/bin/Inkwell")"},
        {"/home/a b/Quill pad/Inkwell", R"("/home/a b/Quill pad/Inkwell")"},
        {"/x/it's;(&|<>)*?#~/Inkwell", R"("/x/it's;(&|<>)*?#~/Inkwell")"},
        {R"(/x/say "hi"/Inkwell)", R"("/x/say \\"hi\\"/Inkwell")"},
        {"/x/$HOME/`id`/Inkwell", R"("/x/\\$HOME/\\`id\\`/Inkwell")"},
        {R"(/x/back\slash/Inkwell)", R"("/x/back\\\\slash/Inkwell")"},
        {"/x/100%f/Inkwell", R"("/x/100%%f/Inkwell")"},
        {"/x/tab\there/Inkwell", R"("/x/tab\there/Inkwell")"},
        {"/x/日本語/Inkwell", R"("/x/日本語/Inkwell")"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesktopExecArgument(c.program), c.expected) << c.program.toStdString();
}

TEST_F(ContextMenuTest, onWritesTheEntryExactly_offRemovesIt_bothRepeatable)
{
    const QString entry = data.file("applications/quillpad-edit.desktop");
    // The path follows the variable set in SetUp, so the tests touch no entry of the user running
    // them.
    EXPECT_EQ(ContextMenuEntryPath(), entry);
    EXPECT_FALSE(HasContextMenu());
    EXPECT_TRUE(SetContextMenu(false, "/opt/q/Inkwell")); // nothing there to remove

    // The second round writes over an entry that is already there and must give the same bytes,
    // with nothing appended.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(SetContextMenu(true, "/opt/quill pad/Inkwell"));
        EXPECT_TRUE(HasContextMenu());
        // The program is quoted because of its blank, while %f stays outside the quotes, where
        // field codes are expanded. NoDisplay keeps the entry out of application menus but still
        // lets it be offered for its MIME type.
        EXPECT_EQ(data.read("applications/quillpad-edit.desktop"),
                  QByteArray("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Quillpadで編集\n"
                             "Icon=org.quillpad.Inkwell\n"
                             "MimeType=text/html;\n"
                             "Exec=\"/opt/quill pad/Inkwell\" %f\n"
                             "Terminal=false\n"
                             "NoDisplay=true\n"));
    }
    // Beside the entry, at most the desktop database's own cache of that folder.
    const QStringList expectedFiles = QStandardPaths::findExecutable("update-desktop-database").isEmpty()
                                          ? QStringList{"quillpad-edit.desktop"}
                                          : QStringList{"mimeinfo.cache", "quillpad-edit.desktop"};
    // entryList sorts by name, so the cache comes before the entry. The exact list also catches a
    // visible temporary file left behind by writing.
    EXPECT_EQ(QDir(data.file("applications")).entryList(QDir::Files), expectedFiles);

    // The second round removes an entry that is already gone, which counts as success because the
    // wanted state is reached.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(SetContextMenu(false, "/opt/quill pad/Inkwell"));
        EXPECT_FALSE(HasContextMenu());
    }
}

TEST_F(ContextMenuTest, folderCannotBeMade_reportsFailure_entryAbsent)
{
    // A file where the applications folder belongs.
    data.write("applications", "x");
    // The entry's parent folder cannot be created over a plain file, so the failure has to come
    // back as false instead of being swallowed.
    EXPECT_FALSE(SetContextMenu(true, "/opt/q/Inkwell"));
    EXPECT_FALSE(HasContextMenu());
}

// PATH holds only a folder of stand-in programs while the test runs.
struct DatabaseToolTest : ContextMenuTest
{
    TestFolder tools;
    QByteArray savedPath = qgetenv("PATH");
    // The base fixture goes first, so that both the data folder and PATH are redirected before the
    // test body runs.
    void SetUp() override
    {
        ContextMenuTest::SetUp();
        // PATH is replaced, not extended, so an installed update-desktop-database cannot be found.
        // A test without the recording script therefore runs as on a system that lacks the tool.
        qputenv("PATH", tools.path().toUtf8());
    }
    // Undoes SetUp in reverse order.
    void TearDown() override
    {
        qputenv("PATH", savedPath);
        ContextMenuTest::TearDown();
    }
    // A stand-in update-desktop-database that appends its arguments, one per line, to calls.log.
    void installRecordingTool()
    {
        // The quoted "$@" keeps each argument whole, so a folder name split at its blanks would
        // show up as several lines. Appending with >> lets the log count the runs. The script
        // names /bin/sh by its full path, since PATH leads only to this folder.
        const QString tool = tools.write("update-desktop-database",
                                         "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" +
                                             tools.file("calls.log").toUtf8() + "\"\n");
        // Without the execute permission the script would not be found as a program; the shell
        // also needs to read it.
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(DatabaseToolTest, writingAndRemovingTheEntry_eachRefreshTheFolderOnce_passedAsOneArgument)
{
    // Blanks and shell characters in the folder reach the tool as one argument.
    const QString home = data.file("my $data; (x)");
    // Replaces the value from SetUp for this test only; TearDown still restores the one saved at
    // construction.
    qputenv("XDG_DATA_HOME", home.toUtf8());
    installRecordingTool();
    // One run with one argument leaves exactly this line: the folder that holds the entry, not the
    // entry's own path.
    const QByteArray folderLine = (home + "/applications\n").toUtf8();

    EXPECT_TRUE(SetContextMenu(true, "/opt/q/Inkwell"));
    // The log is read right after the call, so the tool must have finished before SetContextMenu
    // returns.
    EXPECT_EQ(tools.read("calls.log"), folderLine);
    EXPECT_TRUE(SetContextMenu(false, "/opt/q/Inkwell"));
    // Two equal lines mean two runs: one for writing, one for removing.
    EXPECT_EQ(tools.read("calls.log"), folderLine + folderLine);
    // Removing an entry that is not there changes nothing to refresh.
    EXPECT_TRUE(SetContextMenu(false, "/opt/q/Inkwell"));
    EXPECT_EQ(tools.read("calls.log"), folderLine + folderLine);
}

TEST_F(DatabaseToolTest, withoutTheTool_theEntryIsStillWrittenAndRemoved)
{
    // The refresh itself reports the absent tool, but SetContextMenu does not pass that on: its
    // result tells whether the entry was written or removed.
    EXPECT_FALSE(RefreshDesktopDatabase(data.path()));
    EXPECT_TRUE(SetContextMenu(true, "/opt/q/Inkwell"));
    EXPECT_TRUE(HasContextMenu());
    // No mimeinfo.cache appears, as nothing ran that could have written it.
    EXPECT_EQ(QDir(data.file("applications")).entryList(QDir::Files), QStringList{"quillpad-edit.desktop"});
    EXPECT_TRUE(SetContextMenu(false, "/opt/q/Inkwell"));
    EXPECT_FALSE(HasContextMenu());
}

TEST_F(ContextMenuTest, realDatabase_offersTheEntryForHtml_andMakesItNobodysDefault)
{
    // This test uses the plain fixture because it needs the real PATH. Skipping happens before
    // XDG_CONFIG_HOME is changed, so there is nothing to restore at this point.
    if (QStandardPaths::findExecutable("update-desktop-database").isEmpty())
        GTEST_SKIP() << "update-desktop-database (desktop-file-utils) is not installed";
    TestFolder config;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    ASSERT_TRUE(SetContextMenu(true, "/opt/q/Inkwell"));
    // The cache maps a MIME type to a list of entry files, each ended by a semicolon. Finding the
    // entry here shows that the real tool accepted the file and its MimeType line.
    EXPECT_TRUE(data.read("applications/mimeinfo.cache").contains("text/html=quillpad-edit.desktop;"))
        << data.read("applications/mimeinfo.cache").toStdString();
    ASSERT_TRUE(SetContextMenu(false, "/opt/q/Inkwell"));
    // The removal must refresh the cache too, or it would go on offering an entry whose file is
    // gone.
    EXPECT_FALSE(data.read("applications/mimeinfo.cache").contains("quillpad-edit.desktop"));

    // A default is chosen in mimeapps.list; none is written in either place it may live.
    EXPECT_FALSE(QFile::exists(config.file("mimeapps.list")));
    EXPECT_FALSE(QFile::exists(data.file("applications/mimeapps.list")));
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

} // namespace
