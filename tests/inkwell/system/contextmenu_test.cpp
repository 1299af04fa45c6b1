/*
 * Checks the desktop entry that offers the editor for HTML files: how the program path is quoted,
 * what is written, and that switching it on or off can be repeated. The fixture redirects
 * XDG_DATA_HOME, so entries land in a test folder and not in the user's own applications folder.
 * Writing, asking and removing meet at the one path that ContextMenuEntryPath gives.
 */
#include "inkwell/system/contextmenu.h"

#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Points XDG_DATA_HOME at a fresh folder while the test runs.
struct ContextMenuTest : ::testing::Test
{
    TestFolder data;
    // Read while the fixture is constructed, which is before SetUp replaces the value.
    QByteArray saved = qgetenv("XDG_DATA_HOME");
    void SetUp() override { qputenv("XDG_DATA_HOME", data.path().toUtf8()); }
    void TearDown() override { qputenv("XDG_DATA_HOME", saved); }
};

TEST(DesktopExecArgument, quotesEveryPathAndEscapesCharactersWithAMeaning)
{
    // Two layers of escaping apply. Inside the quotes a double quote, $, backtick or backslash
    // takes a backslash, and the desktop file then doubles each backslash: a double quote gets two
    // in front, a lone backslash becomes four. A tab needs only the file's own \t, and % is
    // doubled because %f and the like are field codes.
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
    EXPECT_EQ(ContextMenuEntryPath(), entry);
    EXPECT_FALSE(HasContextMenu());
    EXPECT_TRUE(SetContextMenu(false, "/opt/q/Inkwell")); // nothing there to remove

    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(SetContextMenu(true, "/opt/quill pad/Inkwell"));
        EXPECT_TRUE(HasContextMenu());
        EXPECT_EQ(data.read("applications/quillpad-edit.desktop"),
                  QByteArray("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Quillpadで編集\n"
                             "MimeType=text/html;\n"
                             "Exec=\"/opt/quill pad/Inkwell\" %f\n"
                             "Terminal=false\n"
                             "NoDisplay=true\n"));
    }
    // Rewriting must leave one file, with no second copy or temporary beside it.
    EXPECT_EQ(QDir(data.file("applications")).entryList(QDir::Files), QStringList{"quillpad-edit.desktop"});

    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(SetContextMenu(false, "/opt/quill pad/Inkwell"));
        EXPECT_FALSE(HasContextMenu());
    }
}

TEST_F(ContextMenuTest, folderCannotBeMade_reportsFailure_entryAbsent)
{
    // A file where the applications folder belongs.
    data.write("applications", "x");
    EXPECT_FALSE(SetContextMenu(true, "/opt/q/Inkwell"));
    EXPECT_FALSE(HasContextMenu());
}

} // namespace
