/*
 * Checks that a file write either replaces the contents whole or fails with the system's reason
 * and leaves the old file behind. The tests reach the failures by making chosen system calls fail,
 * by taking away folder permissions, by acting as another user and by filling a tiny file system.
 * Two ways of writing are compared: replacing the file by a new one, and rewriting it in place
 * where its links have to stay. After a write the tests look at the bytes, and often also at the
 * mode, the link count and the folder's entries, where a forgotten temporary file would show.
 */
#include "common/filehandling.h"
#include "common/safewrite.h"
#include "common/settingsstore.h"
#include "tests/support/faultharness.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The call sits in the initialiser of a namespace-scope constant, so it runs before main and
// before any test starts.
const bool kShimLoaded = RestartWithFaultLibrary(QUILL_FAULT_SHIM);

const QByteArray kOld = "<html>old text</html>\r\n";

// Returns at least size bytes, made of whole lines. A line takes 21 bytes in UTF-8, so the default
// 3000 gives 143 lines or 3003 bytes, and size 0 gives none.
QByteArray newBytes(int size = 3000)
{
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += "<p>新しい文</p>\r\n";
    return bytes;
}

TEST(SafeWrite, eachFailedStep_leavesTheFileAsItWasWithTheSystemsReason)
{
    ASSERT_SHIM();
    // nth picks which call of that name fails. The text would normally go out in few writes, so
    // the EDQUOT case also makes writes come up short; only then is there a third write to fail,
    // with part of the text already written.
    struct Case
    {
        const char *call;
        int nth;
        const char *error;
        int code;
        int shortWrites;
    } cases[] = {
        {"write", 1, "ENOSPC", ENOSPC, 0}, {"write", 1, "EIO", EIO, 0}, {"write", 3, "EDQUOT", EDQUOT, 100},
        {"fsync", 1, "EIO", EIO, 0},       {"close", 1, "EIO", EIO, 0}, {"rename", 1, "EACCES", EACCES, 0},
        {"rename", 1, "EXDEV", EXDEV, 0},
    };
    for (const Case &c : cases) {
        // Each failure is tried with and without an old file. With one, its bytes must survive;
        // without one, the folder must end up empty.
        for (const bool existed : {true, false}) {
            SCOPED_TRACE(std::string(c.call) + " #" + std::to_string(c.nth) + " " + c.error +
                         (existed ? " replacing a file" : " making a new file"));
            TestFolder folder;
            if (existed)
                folder.write("doc.htm", kOld);
            QString error;
            {
                // The inner block ends the fault before the checks, so that reading the file and
                // listing the folder are not disturbed by it.
                Fault fault(folder.path(), c.call, c.nth, c.error, c.shortWrites);
                EXPECT_FALSE(WriteFileAtomically(folder.file("doc.htm"), newBytes(), &error));
            }
            EXPECT_EQ(error, qt_error_string(c.code));
            EXPECT_EQ(FolderEntries(folder.path()), existed ? QStringList{"doc.htm"} : QStringList());
            if (existed) {
                EXPECT_EQ(folder.read("doc.htm"), kOld);
            }
        }
    }
}

TEST(SafeWrite, interruptedAndShortWrites_stillWriteEveryByte)
{
    ASSERT_SHIM();
    // EINTR means that a signal broke off the call, which has to be made again and not reported.
    // The last case names no call to fail and leaves just the short writes, after which the writer
    // must go on from the byte it reached.
    struct Case
    {
        const char *call;
        const char *error;
        int shortWrites;
    } cases[] = {{"write", "EINTR", 0}, {"write", "EINTR", 1}, {"fsync", "EINTR", 0}, {"", "EIO", 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.error + " short " + std::to_string(c.shortWrites));
        TestFolder folder;
        folder.write("doc.htm", kOld);
        QString error;
        {
            Fault fault(folder.path(), c.call, 1, c.error, c.shortWrites);
            EXPECT_TRUE(WriteFileAtomically(folder.file("doc.htm"), newBytes(), &error))
                << error.toStdString();
        }
        EXPECT_EQ(folder.read("doc.htm"), newBytes());
        EXPECT_EQ(FolderEntries(folder.path()), QStringList{"doc.htm"});
    }
}

// The first fsync is for the file and the second for its folder, after the rename. By then the new
// file is in place and the old one gone, so the call returns false although the contents are new.
// The error starts with the system's reason, followed by a line break and further text.
TEST(SafeWrite, failedFolderSync_isReportedThoughTheFileIsWhollyNew)
{
    ASSERT_SHIM();
    TestFolder folder;
    folder.write("doc.htm", kOld);
    QString error;
    {
        Fault fault(folder.path(), "fsync", 2, "EIO");
        EXPECT_FALSE(WriteFileAtomically(folder.file("doc.htm"), newBytes(), &error));
    }
    EXPECT_TRUE(error.startsWith(qt_error_string(EIO) + u'\n')) << error.toStdString();
    EXPECT_EQ(folder.read("doc.htm"), newBytes());
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"doc.htm"});
}

// With the default options a link at the target is not followed. Following it would let a link
// lying at the name of a working copy redirect the text into another file, here the victim.
TEST(SafeWrite, linkAtAProgramsOwnName_isReplacedByARegularFileNeverWrittenThrough)
{
    enum Kind { Symlink, DanglingSymlink, HardLink };
    for (const Kind kind : {Symlink, DanglingSymlink, HardLink}) {
        SCOPED_TRACE(kind);
        TestFolder folder;
        TestFolder elsewhere;
        const QString victim = elsewhere.file("victim.txt");
        if (kind != DanglingSymlink)
            elsewhere.write("victim.txt", "precious\n");
        const QString target = folder.file("mokatmpdoc.htm");
        if (kind == HardLink)
            ASSERT_EQ(::link(NativePath(victim).constData(), NativePath(target).constData()), 0);
        else
            ASSERT_EQ(::symlink(NativePath(victim).constData(), NativePath(target).constData()), 0);

        QString error;
        EXPECT_TRUE(SafeWriteFile(target, newBytes(), SafeWriteOptions(), &error)) << error.toStdString();
        EXPECT_TRUE(S_ISREG(LstatOf(target).st_mode));
        // A link count of 1 shows that the name now belongs to a new file. Writing into the
        // hard-linked one would have left the count at 2 and changed the victim as well.
        EXPECT_EQ(LstatOf(target).st_nlink, 1u);
        EXPECT_EQ(folder.read("mokatmpdoc.htm"), newBytes());
        if (kind == DanglingSymlink)
            EXPECT_FALSE(QFileInfo::exists(victim));
        else
            EXPECT_EQ(elsewhere.read("victim.txt"), QByteArray("precious\n"));
    }
}

TEST(SafeWrite, aFileTheUserNamed_isWrittenWhereItsLinksLead_andTheLinksStay)
{
    struct Case
    {
        const char *name;
        // Links from the named file, each to the next; the last names the file itself.
        QStringList chain;
        bool targetExists;
        bool ok;
    } cases[] = {
        {"oneLink", {"site/index.htm"}, true, true},
        {"chainOfTwo", {"site/index.htm", "site/middle.htm"}, true, true},
        {"dangling", {"site/index.htm"}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        ASSERT_TRUE(QDir(folder.path()).mkpath("site"));
        const QString target = folder.file("repo/index.htm");
        if (c.targetExists)
            folder.write("repo/index.htm", "old\n");
        else
            ASSERT_TRUE(QDir(folder.path()).mkpath("repo"));
        QString next = target;
        // Builds the chain from its far end. For chainOfTwo, site/middle.htm is first pointed at
        // repo/index.htm, then site/index.htm at site/middle.htm, so the first name in the list is
        // the one to write to.
        for (auto it = c.chain.rbegin(); it != c.chain.rend(); ++it) {
            ASSERT_EQ(::symlink(NativePath(next).constData(), NativePath(folder.file(*it)).constData()), 0);
            next = folder.file(*it);
        }
        QString error;
        EXPECT_EQ(WriteFileAtomically(folder.file(c.chain.first()), newBytes(), &error), c.ok)
            << error.toStdString();
        for (const QString &link : c.chain)
            EXPECT_TRUE(S_ISLNK(LstatOf(folder.file(link)).st_mode)) << link.toStdString();
        if (c.ok) {
            EXPECT_EQ(folder.read("repo/index.htm"), newBytes());
            // The real file's folder must hold nothing else, so a temporary file made beside it
            // has to be gone.
            EXPECT_EQ(FolderEntries(folder.file("repo")), QStringList{"index.htm"});
        } else {
            EXPECT_TRUE(error.contains("リンク先のファイルがありません")) << error.toStdString();
            EXPECT_FALSE(QFileInfo::exists(target));
        }
    }

    TestFolder folder;
    // Two links that lead to each other have no file at their end. Following them has to stop with
    // a message instead of going round for ever.
    ASSERT_EQ(::symlink("b.htm", NativePath(folder.file("a.htm")).constData()), 0);
    ASSERT_EQ(::symlink("a.htm", NativePath(folder.file("b.htm")).constData()), 0);
    QString error;
    EXPECT_FALSE(WriteFileAtomically(folder.file("a.htm"), newBytes(), &error));
    EXPECT_TRUE(error.contains("リンクが循環しています")) << error.toStdString();
    EXPECT_TRUE(S_ISLNK(LstatOf(folder.file("a.htm")).st_mode));
}

TEST(SafeWrite, keepLinks_aDocumentWhoseFolderTakesNoNewFile_isRewrittenInPlace)
{
    // Root is not held back by the folder's permission bits, so the first write below would
    // succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    TestFolder folder;
    const QString document = folder.write("locked/doc.htm", "old\n");
    // With 0555 no entry can be added to the folder or renamed in it, which replacing the file
    // needs. The document itself can still be written, so the two calls below differ only in the
    // flag that allows a rewrite in place.
    ASSERT_EQ(::chmod(NativePath(folder.file("locked")).constData(), 0555), 0);
    QString error;
    EXPECT_FALSE(SafeWriteFile(document, newBytes(), {QString(), false, false}, &error));
    EXPECT_EQ(folder.read("locked/doc.htm"), "old\n");
    EXPECT_TRUE(SafeWriteFile(document, newBytes(), {QString(), true, false}, &error)) << error.toStdString();
    EXPECT_EQ(folder.read("locked/doc.htm"), newBytes());
    // Gives back the write permission, without which the document could not be deleted from this
    // folder.
    ASSERT_EQ(::chmod(NativePath(folder.file("locked")).constData(), 0755), 0);
}

TEST(SafeWrite, folderOrOtherNonFileAtTheTarget_failsAndIsLeftAlone)
{
    for (const bool keepLinks : {false, true}) {
        SCOPED_TRACE(keepLinks ? "keeping links" : "replacing");
        TestFolder folder;
        folder.write("BkMOKAdoc.htm/inside.txt", "inside\n");
        // A plain open of a pipe for writing waits until somebody reads from it, and nobody does
        // here. The kind of the target therefore has to be found out without such a wait, or the
        // test hangs.
        ASSERT_EQ(::mkfifo(NativePath(folder.file("pipe.htm")).constData(), 0600), 0);

        QString error;
        EXPECT_FALSE(SafeWriteFile(folder.file("BkMOKAdoc.htm"), newBytes(), {QString(), keepLinks}, &error));
        EXPECT_EQ(error, QStringLiteral("フォルダーです。"));
        EXPECT_EQ(folder.read("BkMOKAdoc.htm/inside.txt"), QByteArray("inside\n"));

        error.clear();
        EXPECT_FALSE(SafeWriteFile(folder.file("pipe.htm"), newBytes(), {QString(), keepLinks}, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(S_ISFIFO(LstatOf(folder.file("pipe.htm")).st_mode));
        EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"BkMOKAdoc.htm", "pipe.htm"}));
    }
}

TEST(SafeWrite, modeFromAnotherFile_isCopiedWhateverTheTargetHadAndTheUmaskSays)
{
    // Under this mask a new file would lose the write bits of group and others. The 0666 case
    // expects them all the same, because the source's mode has to be set outright.
    const Umask umask(022);
    struct Case
    {
        // The mode comes from the source whether the target was stricter or more open: 0600 over
        // 0644 gives 0600, and 0666 over 0600 gives 0666. The set-user-ID bit is not passed on, so
        // 04755 gives 0755.
        mode_t source;
        int existingTarget; // -1: none
        mode_t expected;
    } cases[] = {{0600, -1, 0600}, {0600, 0644, 0600}, {0640, 0666, 0640},
                 {0444, -1, 0444}, {0666, 0600, 0666}, {04755, -1, 0755}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " over " + std::to_string(c.existingTarget));
        TestFolder folder;
        const QString document = folder.write("doc.htm", kOld);
        ASSERT_EQ(::chmod(NativePath(document).constData(), c.source), 0);
        const QString copy = folder.file("mokatmpdoc.htm");
        if (c.existingTarget >= 0) {
            folder.write("mokatmpdoc.htm", kOld);
            ASSERT_EQ(::chmod(NativePath(copy).constData(), mode_t(c.existingTarget)), 0);
        }
        QString error;
        EXPECT_TRUE(SafeWriteFile(copy, newBytes(), {document, false}, &error)) << error.toStdString();
        // The mask 07777 drops the file type from st_mode but keeps the set-ID and sticky bits, so
        // that one copied by mistake would show.
        EXPECT_EQ(LstatOf(copy).st_mode & 07777, c.expected);
        EXPECT_EQ(folder.read("mokatmpdoc.htm"), newBytes());
    }

    // A source that is gone cannot say how open it was.
    TestFolder folder;
    QString error;
    EXPECT_TRUE(SafeWriteFile(folder.file("copy.htm"), kOld, {folder.file("gone.htm"), false}, &error));
    // With nothing to copy from, the file is readable by its owner alone, not 0644 as the umask
    // would allow.
    EXPECT_EQ(LstatOf(folder.file("copy.htm")).st_mode & 07777, 0600u);
}

TEST(SafeWrite, replacedFileKeepsItsModeAndANewFileFollowsTheUmask)
{
    struct Case
    {
        // An existing file's mode wins over the mask: 0664 stays 0664 under 077. A new file gets
        // 0666 without the masked bits, so 022 gives 0644, 077 gives 0600 and 002 gives 0664.
        mode_t mask;
        int existing; // -1: none
        mode_t expected;
    } cases[] = {{022, 0600, 0600}, {022, 0755, 0755}, {077, 0664, 0664},
                 {022, -1, 0644},   {077, -1, 0600},   {002, -1, 0664}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.existing) + " umask " + std::to_string(c.mask));
        const Umask umask(c.mask);
        TestFolder folder;
        const QString path = folder.file("doc.htm");
        if (c.existing >= 0) {
            folder.write("doc.htm", kOld);
            // chmod is not subject to the umask, unlike the creation of the file just before, so
            // the starting mode is exactly the one in the table.
            ASSERT_EQ(::chmod(NativePath(path).constData(), mode_t(c.existing)), 0);
        }
        QString error;
        EXPECT_TRUE(WriteFileAtomically(path, newBytes(), &error)) << error.toStdString();
        EXPECT_EQ(LstatOf(path).st_mode & 07777, c.expected);
    }
}

TEST(SafeWrite, asRoot_replacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another owner needs root";
    TestFolder folder;
    const QString path = folder.write("doc.htm", kOld);
    // The ids are plain numbers and need no account on the system. Owner and group differ, so that
    // a mix-up of the two would show.
    ASSERT_EQ(::chown(NativePath(path).constData(), 12345, 12346), 0);
    ASSERT_EQ(::chmod(NativePath(path).constData(), 0640), 0);
    QString error;
    EXPECT_TRUE(WriteFileAtomically(path, newBytes(), &error)) << error.toStdString();
    const struct stat st = LstatOf(path);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 12346u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.read("doc.htm"), newBytes());

    // The working copy takes the document's group with its bits.
    QString copyError;
    EXPECT_TRUE(SafeWriteFile(folder.file("mokatmpdoc.htm"), kOld, {path, false}, &copyError));
    EXPECT_EQ(LstatOf(folder.file("mokatmpdoc.htm")).st_gid, 12346u);
    EXPECT_EQ(LstatOf(folder.file("mokatmpdoc.htm")).st_mode & 07777, 0640u);
}

// Runs as another user for a while (root only); the effective ids of every thread change.
class RunAs
{
public:
    // The group is changed first, since without root's user id the process could no longer choose
    // it. If that fails, the user id is left alone and ok() is false.
    RunAs(uid_t uid, gid_t gid) { m_ok = ::setegid(gid) == 0 && ::seteuid(uid) == 0; }
    ~RunAs()
    {
        // The way back goes in the opposite order: user id 0 first, because setting the group
        // needs it. Only the effective ids were changed, so the process may return to 0.
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

TEST(SafeWrite, ownerThatCannotBeKept_isNoErrorButItsGroupBitsAreDropped)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    TestFolder folder;
    // The other user has to create a file in this folder and rename it over the document, which
    // takes write permission on the folder, not on the document.
    ASSERT_EQ(::chmod(NativePath(folder.path()).constData(), 0777), 0);
    const QString path = folder.write("doc.htm", kOld);
    ASSERT_EQ(::chown(NativePath(path).constData(), 12345, 12346), 0);
    ASSERT_EQ(::chmod(NativePath(path).constData(), 0664), 0);
    QString error;
    bool written = false;
    {
        // The block puts root's ids back before the results are checked. written and error are
        // declared outside it for that reason.
        const RunAs nobody(65534, 65534);
        ASSERT_TRUE(nobody.ok());
        written = WriteFileAtomically(path, newBytes(), &error);
    }
    EXPECT_TRUE(written) << error.toStdString();
    const struct stat st = LstatOf(path);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    // The group 12346 could read it; the group it has now could not have.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(folder.read("doc.htm"), newBytes());
}

TEST(SafeWrite, keepLinks_rewritesAHardLinkedDocumentInPlaceForEveryName)
{
    // The document starts with 1008 bytes. The three texts are longer, shorter and empty; for the
    // last two the rewrite has to cut the file as well, or the old tail would remain.
    for (const QByteArray &text : {newBytes(5000), QByteArray("short\r\n"), QByteArray()}) {
        SCOPED_TRACE(text.size());
        TestFolder folder;
        const QString document = folder.write("doc.htm", newBytes(1000));
        const QString other = folder.file("other name.htm");
        ASSERT_EQ(::link(NativePath(document).constData(), NativePath(other).constData()), 0);
        ASSERT_EQ(::chmod(NativePath(document).constData(), 0640), 0);
        // The inode number tells a rewrite from a replacement: a new file put at this name would
        // have another one, and the second name would keep the old text.
        const ino_t inode = LstatOf(document).st_ino;
        QString error;
        EXPECT_TRUE(SafeWriteFile(document, text, {QString(), true}, &error)) << error.toStdString();
        EXPECT_EQ(folder.read("other name.htm"), text);
        EXPECT_EQ(LstatOf(document).st_ino, inode);
        EXPECT_EQ(LstatOf(document).st_nlink, 2u);
        EXPECT_EQ(LstatOf(document).st_mode & 07777, 0640u);
        EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"doc.htm", "other name.htm"}));
    }
}

TEST(SafeWrite, keepLinksFailure_saysWhetherTheDocumentWasTouched)
{
    ASSERT_SHIM();
    // The note says that the backup still holds the previous contents. It belongs in the error
    // only once the document may have been changed.
    const QString note = QStringLiteral("バックアップに前の内容が残っています。");
    struct Case
    {
        const char *call;
        int nth;
        int shortWrites;
        bool touched;
    } cases[] = {
        {"write", 1, 0, false}, {"write", 2, 10, true}, {"fsync", 1, 0, true}, {"close", 1, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.call) + " #" + std::to_string(c.nth));
        TestFolder folder;
        const QString document = folder.write("doc.htm", kOld);
        ASSERT_EQ(::link(NativePath(document).constData(), NativePath(folder.file("other.htm")).constData()),
                  0);
        QString error;
        {
            Fault fault(folder.path(), c.call, c.nth, "EIO", c.shortWrites);
            EXPECT_FALSE(SafeWriteFile(document, newBytes(), {QString(), true}, &error));
        }
        EXPECT_TRUE(error.startsWith(qt_error_string(EIO))) << error.toStdString();
        EXPECT_EQ(error.contains(note), c.touched) << error.toStdString();
        if (!c.touched) {
            EXPECT_EQ(folder.read("doc.htm"), kOld);
        }
        // Whatever happened, both names still show one file.
        EXPECT_EQ(LstatOf(document).st_nlink, 2u);
        // The two names are compared with each other and not with a fixed text, since a rewrite
        // that broke off may leave old and new bytes mixed.
        EXPECT_EQ(folder.read("other.htm"), folder.read("doc.htm"));
    }
}

TEST(SafeWrite, removeRegularFile_removesOnlyARegularFile)
{
    TestFolder folder;
    TestFolder elsewhere;
    const QString victim = elsewhere.write("victim.txt", "precious\n");
    folder.write("mokatmpfile.htm", kOld);
    ASSERT_EQ(
        ::symlink(NativePath(victim).constData(), NativePath(folder.file("mokatmplink.htm")).constData()), 0);
    folder.write("mokatmpfolder.htm/inside.txt", "inside\n");
    struct Case
    {
        const char *name;
        bool removed;
        bool remains;
    } cases[] = {{"mokatmpfile.htm", true, false},
                 {"mokatmplink.htm", false, true},
                 {"mokatmpfolder.htm", false, true},
                 {"mokatmpmissing.htm", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(RemoveRegularFile(folder.file(c.name), &error), c.removed);
        EXPECT_EQ(error.isEmpty(), c.removed) << error.toStdString();
        struct stat st;
        // lstat looks at the entry itself. stat would follow the link and report on the victim.
        EXPECT_EQ(::lstat(NativePath(folder.file(c.name)).constData(), &st) == 0, c.remains);
    }
    EXPECT_EQ(elsewhere.read("victim.txt"), QByteArray("precious\n"));
    EXPECT_EQ(folder.read("mokatmpfolder.htm/inside.txt"), QByteArray("inside\n"));
}

TEST(SafeWrite, settingsFileThatCannotBeWritten_isReportedAndKept)
{
    ASSERT_SHIM();
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/QuillFaultTest";
    {
        // This store goes out of scope after its flush, so the next one starts from a file on disk
        // that holds font 9.
        IniSettingsStore store("QuillFaultTest");
        store.setValue("Q2Vmain", "font", "9");
        ASSERT_TRUE(store.flush());
    }
    const QString path = folder + "/QuillFaultTest.ini";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    IniSettingsStore store("QuillFaultTest");
    store.setValue("Q2Vmain", "font", "13");
    QString error;
    {
        Fault fault(folder, "fsync", 1, "EIO");
        EXPECT_FALSE(store.flush(&error));
    }
    EXPECT_EQ(error, qt_error_string(EIO));
    // Opened again by name, so that a file put in place of the old one would be the one read.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    // What was not written stays pending, and goes out with the next flush.
    EXPECT_EQ(store.value("Q2Vmain", "font", ""), QStringLiteral("13"));
    EXPECT_TRUE(store.flush(&error)) << error.toStdString();
    // A separate store has none of the pending values of the first, so the 13 has to come from
    // disk.
    EXPECT_EQ(IniSettingsStore("QuillFaultTest").value("Q2Vmain", "font", ""), QStringLiteral("13"));
}

// A tiny file system of its own, mounted for one test and filled up by fill().
class FullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests below can take the
        // disk as mounted.
        if (!m_disk.mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << m_disk.error().toStdString()
                         << "); the full-disk cases need root and permission to mount";
        m_path = m_disk.path();
    }
    QString file(const QString &name) const { return m_disk.file(name); }
    QByteArray read(const QString &name) const { return m_disk.read(name); }
    void write(const QString &name, const QByteArray &bytes) const { m_disk.write(name, bytes); }
    void fill() const { m_disk.fill(); }

    // googletest makes a new fixture object for each test, so a disk filled by one test does not
    // affect the next.
    SmallFileSystem m_disk{"64k"};
    QString m_path;
};

TEST_F(FullDisk, smallFile_failsWithNoSpaceAndKeepsItsOldBytes)
{
    write("doc.htm", newBytes(1000));
    write("BkMOKAdoc.htm", kOld);
    fill();
    for (const QString &name : {QStringLiteral("doc.htm"), QStringLiteral("BkMOKAdoc.htm")}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray before = read(name);
        QString error;
        // The new text has 1512 bytes and needs room beside the old file, which stays until the
        // new one is complete. With the disk full this fails early, and the old bytes are never
        // touched.
        EXPECT_FALSE(WriteFileAtomically(file(name), newBytes(1500), &error));
        EXPECT_EQ(error, qt_error_string(ENOSPC));
        EXPECT_EQ(read(name), before);
    }
    // The filler is what fill() left behind. Beyond it just the two documents remain, so the
    // failed attempts left no partial file taking up room.
    EXPECT_EQ(FolderEntries(m_path), (QStringList{"BkMOKAdoc.htm", "doc.htm", "filler"}));
}

TEST_F(FullDisk, hardLinkedDocumentThatWouldGrow_isNotTouched)
{
    write("doc.htm", kOld);
    ASSERT_EQ(::link(NativePath(file("doc.htm")).constData(), NativePath(file("other.htm")).constData()), 0);
    fill();
    QString error;
    // An in-place rewrite to 20013 bytes could overwrite the 23 old ones before running out of
    // room. The lack of space has to be noticed before the first old byte changes. The error must
    // equal the system's text exactly, so it carries no note about the backup.
    EXPECT_FALSE(SafeWriteFile(file("doc.htm"), newBytes(20000), {QString(), true}, &error));
    EXPECT_EQ(error, qt_error_string(ENOSPC));
    EXPECT_EQ(read("doc.htm"), kOld);
    EXPECT_EQ(read("other.htm"), kOld);
}

TEST_F(FullDisk, settingsStore_reportsNoSpaceAndKeepsTheFile)
{
    // QSettings takes the user's folder once per program; point it here for this test.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_path);
    // Declared outside the block, so that the results can be checked after the store is gone and
    // the settings path points back to the usual folder.
    QString error;
    bool flushed = true;
    {
        IniSettingsStore store("QuillFull");
        store.setValue("Q2Vmain", "font", "9");
        ASSERT_TRUE(store.flush(&error)) << error.toStdString();
        fill();
        store.setValue("Q2Vmain", "font", "13");
        // 3000 characters of three UTF-8 bytes each come to 9000 bytes, far more than the small
        // file written by the first flush.
        store.setValue("recent", "1", QString(3000, u'あ'));
        flushed = store.flush(&error);
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    EXPECT_FALSE(flushed);
    EXPECT_EQ(error, qt_error_string(ENOSPC));
    // The file holds exactly what the first flush wrote: neither the changed font nor part of the
    // new section got in.
    EXPECT_EQ(read("QuillFull/QuillFull.ini"), QByteArray("[Q2Vmain]\nfont=9\n"));
}

} // namespace
