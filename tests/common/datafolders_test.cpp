/*
 * Checks where data files are read from and saved to, using scratch folder trees. The first tests
 * work out a shipped folder and a user folder from the program's place; the Installed fixture then
 * sets up one installed layout for reading, writing and copying on the first save. Reads choose
 * between the two folders file by file, while writes go to the user's folder. In a build tree both
 * are the program folder, so there is nothing to copy.
 */
#include "common/datafolders.h"
#include "common/programfolder.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A scratch file tree: "a/b/" makes a folder, "a/b" a file holding its own path.
struct Tree : TestFolder
{
    // Files made this way differ in content, so comparing contents later shows which file a copy
    // came from.
    explicit Tree(const QStringList &entries)
    {
        for (const QString &entry : entries) {
            if (entry.endsWith(u'/'))
                QDir().mkpath(file(entry));
            else
                write(entry, entry.toUtf8());
        }
    }
    // An empty name stands for the root of the tree.
    QString at(const QString &name) const { return name.isEmpty() ? path() : file(name); }
};

TEST(DataFolders, installedLayoutReadsShareQuillpad_anythingElseIsTheBuildTree)
{
    struct Case
    {
        QStringList tree;
        QString programFolder, shipped, user;
    } cases[] = {
        // bin/ and share/quillpad/ under one prefix: an install.
        {{"usr/bin/", "usr/share/quillpad/"}, "usr/bin", "usr/share/quillpad", "<user>"},
        {{"opt/q p/bin/", "opt/q p/share/quillpad/Tag1.dat"},
         "opt/q p/bin",
         "opt/q p/share/quillpad",
         "<user>"},
        // The build tree's program folder: no share/quillpad beside it.
        {{"build/bin/Tag1.dat", "build/share/other/"}, "build/bin", "build/bin", "build/bin"},
        // A file by that name is no data folder.
        {{"usr/bin/", "usr/share/quillpad"}, "usr/bin", "usr/bin", "usr/bin"},
        // Another program's data, or ours one level off, is not ours.
        {{"usr/bin/", "usr/share/Quillpad/"}, "usr/bin", "usr/bin", "usr/bin"},
        {{"usr/local/bin/", "usr/share/quillpad/"}, "usr/local/bin", "usr/local/bin", "usr/local/bin"},
    };
    for (const Case &c : cases) {
        const Tree tree(c.tree);
        const QString user = tree.at("home/.local/share/Quillpad");
        // Expected paths lie inside a scratch folder that exists only for this round, so the table
        // holds relative names and they are completed here. The word <user> in the table stands
        // for the user folder.
        const auto resolve = [&](const QString &name) { return name == "<user>" ? user : tree.at(name); };
        EXPECT_EQ(DataFoldersFor(tree.at(c.programFolder), user),
                  (DataFolders{resolve(c.shipped), resolve(c.user)}))
            << c.tree.join(' ').toStdString();
    }
}

TEST(DataFolders, programFolderReachedThroughALink_findsTheDataBesideTheRealOne)
{
    const Tree tree({"prefix/bin/", "prefix/share/quillpad/"});
    ASSERT_TRUE(QFile::link(tree.at("prefix/bin"), tree.at("bin-link")));
    // Nothing named share lies beside bin-link itself; only following the link to prefix/bin leads
    // to prefix/share/quillpad.
    EXPECT_EQ(DataFoldersFor(tree.at("bin-link"), "/u").shipped, tree.at("prefix/share/quillpad"));
}

TEST(DataFolders, userDataFolderFollowsXdgDataHome)
{
    // Environment variables belong to the whole process, so the values are kept and written back
    // at the end for the tests that follow.
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", "/home/kana");
    qputenv("XDG_DATA_HOME", "/data/kana");
    EXPECT_EQ(UserDataFolder(), QStringLiteral("/data/kana/Quillpad"));
    qunsetenv("XDG_DATA_HOME");
    // Without XDG_DATA_HOME the folder falls back to .local/share under HOME.
    EXPECT_EQ(UserDataFolder(), QStringLiteral("/home/kana/.local/share/Quillpad"));
    qputenv("HOME", savedHome);
    qputenv("XDG_DATA_HOME", savedData);
}

TEST(DataFolders, runningProgramInTheBuildTree_keepsEverythingInTheProgramFolder)
{
    const TestProgramFolder program;
    const DataFolders folders = CurrentDataFolders();
    EXPECT_EQ(folders, (DataFolders{program.path(), program.path()}));
    EXPECT_EQ(DataFileToRead(folders, "Template.dat"), program.file("Template.dat"));
    EXPECT_EQ(DataFileToWrite(folders, "Tag1.dat"), program.file("Tag1.dat"));
    EXPECT_EQ(NewDocumentFolder(folders), program.file("HtmNew"));
    // The slot number becomes part of the file name: slot 2 gives Tagprop2.dat and PrpValue2.dat.
    EXPECT_EQ(DictionaryFilesToRead(folders, 2).attributes, program.file("Tagprop2.dat"));
    EXPECT_EQ(DictionaryFilesToWrite(folders, 2).values, program.file("PrpValue2.dat"));
}

// An installed layout whose shipped folder holds every file of slot 1 and 2 and a template.
struct Installed : ::testing::Test
{
    // The members below are computed from tree in order of declaration, so it has to stay first.
    // It does not create data/Quillpad, so each test starts with no copies of the user's.
    Tree tree{{"prefix/bin/", "prefix/share/quillpad/Template.dat", "prefix/share/quillpad/Tag1.dat",
               "prefix/share/quillpad/Tagprop1.dat", "prefix/share/quillpad/PrpValue1.dat",
               "prefix/share/quillpad/Tag2.dat", "prefix/share/quillpad/Tagprop2.dat",
               "prefix/share/quillpad/PrpValue2.dat"}};
    QString shipped = tree.at("prefix/share/quillpad");
    QString user = tree.at("data/Quillpad");
    DataFolders folders = DataFoldersFor(tree.at("prefix/bin"), user);

    QString shippedFile(const QString &name) const { return shipped + u'/' + name; }
    QString userFile(const QString &name) const { return user + u'/' + name; }
    QByteArray read(const QString &path) const
    {
        // A file that cannot be opened reads as empty, the same as a file with no content.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(Installed, theUsersCopyWinsFileByFile)
{
    // The remaining checks mean nothing unless the layout was recognised as an install, so a
    // mismatch stops the test.
    ASSERT_EQ(folders, (DataFolders{shipped, user}));
    EXPECT_EQ(DataFileToRead(folders, "Template.dat"), shippedFile("Template.dat"));
    tree.write("data/Quillpad/Template.dat", "mine");
    tree.write("data/Quillpad/Tagprop1.dat", "mine");
    // A folder of that name is not a copy.
    QDir().mkpath(userFile("Tag1.dat"));
    EXPECT_EQ(DataFileToRead(folders, "Template.dat"), userFile("Template.dat"));
    // Neither folder holds this file; the shipped path is what comes back then.
    EXPECT_EQ(DataFileToRead(folders, "BASEPATERN.BMP"), shippedFile("BASEPATERN.BMP"));

    // One slot can mix both folders: here the attributes are the user's, while the tags and values
    // are the shipped ones.
    const DictionaryFiles slot1 = DictionaryFilesToRead(folders, 1);
    EXPECT_EQ(slot1.tagList, shippedFile("Tag1.dat"));
    EXPECT_EQ(slot1.attributes, userFile("Tagprop1.dat"));
    EXPECT_EQ(slot1.values, shippedFile("PrpValue1.dat"));
    // Slot 0 has no file name of its own, so the path is the bare shipped folder.
    EXPECT_EQ(DictionaryFilesToRead(folders, 0).tagList, shipped);

    // Write paths do not depend on what exists: Tag1.dat is a folder here and its path is returned
    // all the same.
    const DictionaryFiles written = DictionaryFilesToWrite(folders, 1);
    EXPECT_EQ(written.tagList, userFile("Tag1.dat"));
    EXPECT_EQ(written.attributes, userFile("Tagprop1.dat"));
    EXPECT_EQ(written.values, userFile("PrpValue1.dat"));
    EXPECT_EQ(NewDocumentFolder(folders), userFile("HtmNew"));
    EXPECT_EQ(DataFileToWrite(folders, "Template.dat"), userFile("Template.dat"));
}

TEST_F(Installed, firstSaveCopiesTheSlotsMissingFiles_keepsTheUsersOwn_touchesNoOtherSlot)
{
    tree.write("data/Quillpad/Tagprop1.dat", "mine");
    QString failedPath, error;
    ASSERT_TRUE(CopyDictionaryToUserFolder(folders, 1, &failedPath, &error)) << error.toStdString();
    EXPECT_EQ(read(userFile("Tag1.dat")), read(shippedFile("Tag1.dat")));
    EXPECT_EQ(read(userFile("Tagprop1.dat")), QByteArray("mine"));
    EXPECT_EQ(read(userFile("PrpValue1.dat")), read(shippedFile("PrpValue1.dat")));
    // read() gives the same empty result for a missing file, so this listing is what proves that
    // the copies exist. It also shows that nothing of slot 2 came along. QDir sorts by name, hence
    // the order.
    EXPECT_EQ(QDir(user).entryList(QDir::Files), QStringList({"PrpValue1.dat", "Tag1.dat", "Tagprop1.dat"}));
    EXPECT_EQ(DictionaryFilesToRead(folders, 1).tagList, userFile("Tag1.dat"));

    // A second save copies nothing over what the first save or the user wrote.
    tree.write("data/Quillpad/Tag1.dat", "edited");
    ASSERT_TRUE(CopyDictionaryToUserFolder(folders, 1, &failedPath, &error));
    EXPECT_EQ(read(userFile("Tag1.dat")), QByteArray("edited"));

    // A slot the install lacks copies nothing: its save makes the file.
    ASSERT_TRUE(CopyDictionaryToUserFolder(folders, 5, &failedPath, &error));
    EXPECT_FALSE(QFile::exists(userFile("Tag5.dat")));
    // Slot 0 has nothing to copy either, and that counts as success.
    EXPECT_TRUE(CopyDictionaryToUserFolder(folders, 0, &failedPath, &error));
}

TEST_F(Installed, copyThatCannotBeMade_namesTheFileAndTheReason)
{
    // A file where the user folder belongs.
    tree.write("data/Quillpad", "x");
    QString failedPath, error;
    EXPECT_FALSE(CopyDictionaryToUserFolder(folders, 2, &failedPath, &error));
    // The folder itself cannot be made, so the folder is named and not a file of slot 2.
    EXPECT_EQ(failedPath, user);
    EXPECT_FALSE(error.isEmpty());
}

TEST(DataFolders, buildTreeCopiesNothing)
{
    // With no share/quillpad beside bin, the user folder "/u" is disregarded and both folders are
    // bin. The copy succeeds and leaves Tag1.dat as the only file.
    const Tree tree({"bin/Tag1.dat"});
    QString failedPath, error;
    EXPECT_TRUE(CopyDictionaryToUserFolder(DataFoldersFor(tree.at("bin"), "/u"), 1, &failedPath, &error));
    EXPECT_EQ(QDir(tree.at("bin")).entryList(QDir::Files), QStringList({"Tag1.dat"}));
}

} // namespace
