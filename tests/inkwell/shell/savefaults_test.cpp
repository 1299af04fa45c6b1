// The save commands of the whole program under failed writes, a full or read-only file system,
// kill -9 midway and names planted by someone else: the document is wholly old or wholly new,
// the user is told which file failed and why, and the edits stay in the box to be saved again.
#include "inkwell/shell/q2vmain.h"
#include "tests/inkwell/mainwindowfixture.h"
#include "tests/support/faultharness.h"
#include "tests/support/testfolders.h"

#include "common/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QProcess>
#include <QStatusBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// Failed expectations show texts as text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const bool kShimLoaded = RestartWithFaultLibrary(QUILL_FAULT_SHIM);

using ::testing::AnyOf;

const QString kAskSave = QStringLiteral("変更を保存しますか。");
const QString kAskReplace = QStringLiteral("同名ファイルがあります。上書きしますか？");
const QString kAskOverwrite = QStringLiteral("ファイルを上書き保存します。");
const QString kCannotWrite = QStringLiteral("ファイルに書き込めませんでした。\n%1\n%2");
const QString kTyped = QStringLiteral("追記");

// About 1 KB of Shift_JIS with CR LF line ends: the document as it was before the edit.
QByteArray oldDocument()
{
    static const QByteArray bytes = [] {
        QString text = QStringLiteral("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" "
                                      "content=\"text/html; charset=Shift_JIS\">\r\n"
                                      "<title>保存の試験</title>\r\n</head>\r\n<body>\r\n");
        for (int line = 1; Cp932(text).size() < 1000; ++line)
            text += QStringLiteral("<p>%1行目：ｶﾀｶﾅと漢字の混じった文です。</p>\r\n").arg(line);
        return Cp932(text + QStringLiteral("</body>\r\n</html>\r\n"));
    }();
    return bytes;
}
// The document once kTyped has been typed at its start.
QByteArray newDocument()
{
    return Cp932(kTyped) + oldDocument();
}
// The backup left by an earlier save.
const QByteArray kPrevious = Cp932(QStringLiteral("<p>前回の保存</p>\r\n"));
// An existing file that Save As is told to replace.
const QByteArray kTargetOwn = Cp932(QStringLiteral("<p>上書きされる側</p>\r\n"));
// The file a symlink planted by someone else points at.
const QByteArray kVictim = "somebody else's file\n";

// What is at path, in words a failed expectation can show: "old", "new", "previous", "target",
// "victim" for those exact bytes, "absent", "symlink", "folder", or the size of other bytes.
std::string what(const QString &path)
{
    struct stat st;
    if (::lstat(NativePath(path).constData(), &st) != 0)
        return "absent";
    if (S_ISLNK(st.st_mode))
        return "symlink";
    if (S_ISDIR(st.st_mode))
        return "folder";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    const QByteArray bytes = file.readAll();
    if (bytes == oldDocument())
        return "old";
    if (bytes == newDocument())
        return "new";
    if (bytes == kPrevious)
        return "previous";
    if (bytes == kTargetOwn)
        return "target";
    if (bytes == kVictim)
        return "victim";
    return "other bytes: " + std::to_string(bytes.size());
}

// The warning a failed write shows.
QString cannotWrite(const QString &file, const QString &reason)
{
    return kCannotWrite.arg(file, reason);
}

// Points the user's cache folder somewhere of the test's own while it lives.
class CacheFolder : public TestFolder
{
public:
    CacheFolder() : m_old(qgetenv("XDG_CACHE_HOME")) { qputenv("XDG_CACHE_HOME", NativePath(path())); }
    ~CacheFolder() { qputenv("XDG_CACHE_HOME", m_old); }

private:
    QByteArray m_old;
};

// The commands that write, run as the user runs them.
enum class Command { Refresh, Overwrite, SaveAsNew, SaveAsExisting, New };

struct SaveFaultTest : MainWindowFixture
{
    // A fresh window with doc.htm (oldDocument()) of folder open and kTyped typed into it.
    // BkMOKAdoc.htm holds kPrevious when previousBackup.
    void openAndType(const QString &folder, bool previousBackup = true)
    {
        writeFile(folder + "/doc.htm", oldDocument());
        if (previousBackup)
            writeFile(folder + "/BkMOKAdoc.htm", kPrevious);
        window.reset();
        dialogs.messages.clear();
        load();
        window->HtmFileOpen(folder + "/doc.htm");
        ASSERT_EQ(window->documentPath(), folder + "/doc.htm");
        type(kTyped);
        ASSERT_TRUE(window->EditFrg());
        ASSERT_EQ(window->boxText(), kTyped + window->Srcboxstr());
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    // Types text as a Japanese input method does: one committed string.
    void type(const QString &text)
    {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(window->srcBox(), &commit);
    }

    // Runs command, answering its questions as a user who goes on would; the questions it asks.
    // target is the file Save As is given.
    QStringList run(Command command, const QString &target = QString())
    {
        switch (command) {
        case Command::Refresh:
            window->RrloadWab();
            return {};
        case Command::Overwrite:
            dialogs.push(Dialogs::Answer::Yes);
            window->overwriteSave();
            return {kAskOverwrite};
        case Command::SaveAsNew:
            dialogs.push(target);
            window->saveAsCommand();
            return {};
        case Command::SaveAsExisting:
            dialogs.push(target);
            dialogs.push(Dialogs::Answer::Yes);
            window->saveAsCommand();
            return {kAskReplace};
        case Command::New:
            dialogs.push(Dialogs::Answer::No); // "変更を保存しますか。": go on without saving
            window->newCommand();
            return {kAskSave};
        }
        return {};
    }

    // The failed command left the document open and changed, with the typed text in the box.
    void expectEditsKept(const QString &document, const QString &boxText)
    {
        EXPECT_EQ(window->documentPath(), document);
        EXPECT_TRUE(window->EditFrg());
        EXPECT_EQ(window->boxText(), boxText);
        EXPECT_EQ(dialogs.pending(), 0);
    }
};

TEST_F(SaveFaultTest, eachFailedStepOfEachSaveCommand_namesTheFileAndReasonAndChangesNothingElse)
{
    ASSERT_SHIM();
    struct Failure
    {
        const char *call;
        const char *error;
        int code;
    } faults[] = {{"write", "ENOSPC", ENOSPC}, {"write", "EIO", EIO},        {"fsync", "EIO", EIO},
                  {"close", "EIO", EIO},       {"rename", "EACCES", EACCES}, {"rename", "EXDEV", EXDEV}};
    // The failing file is one the command writes; the others hold afterwards what is listed.
    // "target.htm" is the Save As target, "HtmNew/0NewHtm.Htm" the new document.
    struct Step
    {
        const char *what;
        Command command;
        const char *failing;
        const char *workingCopy, *backup, *document, *target;
        // What the failing file holds once the command has been run again without the fault.
        const char *retried;
    } steps[] = {
        {"F5, working copy", Command::Refresh, "mokatmpdoc.htm", "old", "previous", "old", "absent", "new"},
        {"overwrite save, working copy", Command::Overwrite, "mokatmpdoc.htm", "old", "previous", "old",
         "absent", "new"},
        {"overwrite save, backup", Command::Overwrite, "BkMOKAdoc.htm", "new", "previous", "old", "absent",
         "old"},
        {"overwrite save, document", Command::Overwrite, "doc.htm", "new", "old", "old", "absent", "new"},
        {"Save As, new target", Command::SaveAsNew, "target.htm", "old", "previous", "old", "absent", "new"},
        {"Save As, existing target", Command::SaveAsExisting, "target.htm", "old", "previous", "old",
         "target", "new"},
        {"New", Command::New, "HtmNew/0NewHtm.Htm", "old", "previous", "old", "absent", nullptr},
    };
    for (const Step &step : steps) {
        for (const Failure &f : faults) {
            SCOPED_TRACE(std::string(step.what) + ": " + f.call + " " + f.error);
            TestFolder folder;
            const QString newFolder = program.file("HtmNew");
            QDir(newFolder).removeRecursively();
            QDir().mkpath(newFolder);
            openAndType(folder.path());
            if (step.command == Command::SaveAsExisting)
                writeFile(folder.file("target.htm"), kTargetOwn);
            const QString boxText = window->boxText();
            const bool inNewFolder = step.command == Command::New;
            const QString failing = inNewFolder ? program.file(step.failing) : folder.file(step.failing);
            const QFileInfo failingInfo(failing);

            QStringList questions;
            bool fired = false;
            {
                // The writer puts the new bytes into a hidden file named after the target first.
                Fault fault(failingInfo.path(), f.call, 1, f.error, 0, "." + failingInfo.fileName() + ".*");
                questions = run(step.command, folder.file("target.htm"));
                fired = Fault::fired();
            }
            EXPECT_TRUE(fired) << "the command never made that call on that file";
            EXPECT_EQ(dialogs.messages,
                      questions + QStringList{cannotWrite(failing, qt_error_string(f.code))});
            expectEditsKept(folder.file("doc.htm"), boxText);
            EXPECT_EQ(what(folder.file("mokatmpdoc.htm")), step.workingCopy);
            EXPECT_EQ(what(folder.file("BkMOKAdoc.htm")), step.backup);
            EXPECT_EQ(what(folder.file("doc.htm")), step.document);
            EXPECT_EQ(what(folder.file("target.htm")), step.target);
            EXPECT_EQ(FolderEntries(newFolder), QStringList());
            QStringList expectedEntries{"BkMOKAdoc.htm", "doc.htm", "mokatmpdoc.htm"};
            if (step.command == Command::SaveAsExisting)
                expectedEntries << "target.htm";
            EXPECT_EQ(FolderEntries(folder.path()), expectedEntries);

            // Nothing was lost on the way: once the fault is gone the same command goes through.
            if (step.retried) {
                dialogs.messages.clear();
                const QStringList again = run(step.command, folder.file("target.htm"));
                EXPECT_EQ(dialogs.messages, again);
                EXPECT_EQ(what(failing), step.retried);
            }
        }
    }
}

TEST_F(SaveFaultTest, fullFileSystem_failsEverySaveWithNoSpaceAndKeepsEveryFile)
{
    SmallFileSystem disk("256k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.error().toStdString()
                     << "); the full-disk cases need root and permission to mount";
    disk.write("target.htm", kTargetOwn);
    openAndType(disk.path());
    const QString boxText = window->boxText();
    disk.fill();

    const QString noSpace = qt_error_string(ENOSPC);
    struct Case
    {
        Command command;
        const char *failing;
    } cases[] = {{Command::Refresh, "mokatmpdoc.htm"},
                 {Command::Overwrite, "mokatmpdoc.htm"},
                 {Command::SaveAsNew, "new.htm"},
                 {Command::SaveAsExisting, "target.htm"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing);
        dialogs.messages.clear();
        const QString target = disk.file(c.command == Command::SaveAsNew ? "new.htm" : "target.htm");
        const QStringList questions = run(c.command, target);
        EXPECT_EQ(dialogs.messages, questions + QStringList{cannotWrite(disk.file(c.failing), noSpace)});
        expectEditsKept(disk.file("doc.htm"), boxText);
        EXPECT_EQ(what(disk.file("doc.htm")), "old");
        EXPECT_EQ(what(disk.file("BkMOKAdoc.htm")), "previous");
        EXPECT_EQ(what(disk.file("mokatmpdoc.htm")), "old");
        EXPECT_EQ(what(disk.file("target.htm")), "target");
        EXPECT_EQ(FolderEntries(disk.path()),
                  (QStringList{"BkMOKAdoc.htm", "doc.htm", "filler", "mokatmpdoc.htm", "target.htm"}));
    }

    // Room made, the edits that stayed in the box are saved.
    ASSERT_TRUE(QFile::remove(disk.file("filler")));
    dialogs.messages.clear();
    const QStringList questions = run(Command::Overwrite);
    EXPECT_EQ(dialogs.messages, questions);
    EXPECT_EQ(what(disk.file("doc.htm")), "new");
    EXPECT_EQ(what(disk.file("BkMOKAdoc.htm")), "old");
    EXPECT_FALSE(window->EditFrg());
}

// One run of the save driver over a document of its own, killed at the nth of the save's writes,
// syncs and renames in the document's folder (never, for 0).
class KilledSave
{
public:
    KilledSave(bool hardLinked, int nth, const QString &programFolder) : m_hardLinked(hardLinked)
    {
        SaveFaultTest::writeFile(document(), oldDocument());
        if (hardLinked) {
            EXPECT_EQ(::link(NativePath(document()).constData(),
                             NativePath(m_folder.file("other.htm")).constData()),
                      0);
        } else {
            SaveFaultTest::writeFile(m_folder.file("BkMOKAdoc.htm"), kPrevious);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUILL_FAULT_DIR", m_folder.path());
        environment.insert("QUILL_FAULT_CALL", "write,fsync,rename");
        environment.insert("QUILL_FAULT_NTH", QString::number(nth));
        environment.insert("QUILL_FAULT_ACTION", "kill");
        // The web engine in the driver's own process starts in half the time, and a killed
        // driver leaves no helper processes behind.
        environment.insert("QTWEBENGINE_CHROMIUM_FLAGS",
                           environment.value("QTWEBENGINE_CHROMIUM_FLAGS") + " --single-process");
        m_driver.setProcessEnvironment(environment);
        m_driver.start(QUILL_SAVE_DRIVER, {programFolder, document(), kTyped});
    }
    QString document() const { return m_folder.file("doc.htm"); }

    // Waits for the driver; the number of calls it made when it ran to its end, else -1.
    int finish()
    {
        EXPECT_TRUE(m_driver.waitForFinished(30000));
        // What the driver said, shown only when it did not end as it should have.
        const std::string said = m_driver.readAllStandardError().toStdString();
        if (m_driver.exitStatus() == QProcess::CrashExit) {
            EXPECT_EQ(m_driver.exitCode(), SIGKILL) << "ended by something else than the kill:\n" << said;
            return -1;
        }
        EXPECT_EQ(m_driver.exitCode(), 0) << said;
        const QString output = QString::fromLocal8Bit(m_driver.readAllStandardOutput()).trimmed();
        EXPECT_TRUE(output.startsWith("calls ")) << output.toStdString();
        return output.section(u' ', 1).toInt();
    }

    // Whenever it died, the document is wholly old or wholly new (under both its names), and it
    // was only touched once the backup held what it had.
    void expectOldOrNew() const
    {
        const std::string documentNow = what(document());
        EXPECT_THAT(documentNow, AnyOf("old", "new"));
        if (m_hardLinked) {
            EXPECT_EQ(what(m_folder.file("other.htm")), documentNow);
            EXPECT_EQ(LstatOf(document()).st_nlink, 2u);
        }
        const std::string backupNow = what(m_folder.file("BkMOKAdoc.htm"));
        if (documentNow == "new") {
            EXPECT_EQ(backupNow, "old");
        } else {
            EXPECT_THAT(backupNow, AnyOf("old", m_hardLinked ? "absent" : "previous"));
        }
        EXPECT_THAT(what(m_folder.file("mokatmpdoc.htm")), AnyOf("old", "new"));
    }

private:
    TestFolder m_folder;
    bool m_hardLinked;
    QProcess m_driver;
};

TEST_F(SaveFaultTest, killedAtAnyWriteSyncOrRenameOfOverwriteSave_leavesTheOldOrTheNewDocument)
{
    ASSERT_SHIM();
    // A plain document is replaced by a rename; one with a second name is rewritten in place
    // after its backup has been synced. The second has no backup yet.
    struct Kind
    {
        const char *what;
        bool hardLinked;
    } kinds[] = {{"plain", false}, {"hard-linked", true}};
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.what);
        // Left alone, the save says how many calls it makes: each is a moment to die at.
        KilledSave whole(kind.hardLinked, 0, program.path());
        const int calls = whole.finish();
        whole.expectOldOrNew();
        EXPECT_EQ(what(whole.document()), "new");
        // A write, a sync and a rename for each of the working copy, the backup and the
        // document (the linked document is not renamed), and the folder's syncs.
        EXPECT_GE(calls, kind.hardLinked ? 8 : 9);

        // A few at a time: most of each run is the web engine starting, not work.
        constexpr int kTogether = 3;
        for (int first = 1; first <= calls; first += kTogether) {
            std::vector<std::unique_ptr<KilledSave>> runs;
            for (int nth = first; nth < first + kTogether && nth <= calls; ++nth)
                runs.push_back(std::make_unique<KilledSave>(kind.hardLinked, nth, program.path()));
            for (size_t i = 0; i < runs.size(); ++i) {
                SCOPED_TRACE("killed at call " + std::to_string(first + int(i)) + " of " +
                             std::to_string(calls));
                EXPECT_EQ(runs[i]->finish(), -1) << "the driver was not killed";
                runs[i]->expectOldOrNew();
            }
        }
    }
}

// A document opened through a symbolic link (a web folder whose pages live in a checkout) is
// saved into the file the link leads to, in that file's folder: the link stays a link, and the
// target is wholly old or wholly new whatever fails; the working copy and backup stay beside the
// name the user opened.
TEST_F(SaveFaultTest, aLinkedDocument_isSavedThroughItsLinksWhollyOrNotAtAll)
{
    ASSERT_SHIM();
    struct Layout
    {
        const char *what;
        // Links from site/doc.htm on, each to the next; the last leads to repo/doc.htm.
        QStringList chain;
    } layouts[] = {{"one link", {"doc.htm"}}, {"chain of two", {"doc.htm", "middle.htm"}}};
    struct Failure
    {
        const char *call;
        const char *error;
        int code;
    } faults[] = {{"write", "ENOSPC", ENOSPC}, {"fsync", "EIO", EIO}, {"rename", "EACCES", EACCES}};
    for (const Layout &layout : layouts) {
        for (const Failure &f : faults) {
            SCOPED_TRACE(std::string(layout.what) + ": " + f.call + " " + f.error);
            TestFolder folder;
            QDir(folder.path()).mkpath("site");
            QDir(folder.path()).mkpath("repo");
            writeFile(folder.file("repo/doc.htm"), oldDocument());
            QString next = QStringLiteral("../repo/doc.htm");
            for (auto it = layout.chain.rbegin(); it != layout.chain.rend(); ++it) {
                ASSERT_TRUE(QFile::link(next, folder.file("site/" + *it)));
                next = *it;
            }
            window.reset();
            dialogs.messages.clear();
            load();
            window->HtmFileOpen(folder.file("site/doc.htm"));
            type(kTyped);
            const QString boxText = window->boxText();
            {
                Fault fault(folder.file("repo"), f.call, 1, f.error, 0, ".doc.htm.*");
                run(Command::Overwrite);
                EXPECT_TRUE(Fault::fired());
            }
            ASSERT_EQ(dialogs.messages.size(), 2);
            EXPECT_EQ(dialogs.messages[1], cannotWrite(folder.file("repo/doc.htm"), qt_error_string(f.code)));
            expectEditsKept(folder.file("site/doc.htm"), boxText);
            for (const QString &link : layout.chain)
                EXPECT_EQ(what(folder.file("site/" + link)), "symlink") << link.toStdString();
            EXPECT_EQ(what(folder.file("repo/doc.htm")), "old");
            EXPECT_EQ(FolderEntries(folder.file("repo")), QStringList{"doc.htm"});

            dialogs.messages.clear();
            run(Command::Overwrite);
            EXPECT_EQ(dialogs.messages, QStringList{kAskOverwrite});
            EXPECT_EQ(what(folder.file("repo/doc.htm")), "new");
            EXPECT_EQ(what(folder.file("site/doc.htm")), "symlink");
            EXPECT_EQ(what(folder.file("site/BkMOKAdoc.htm")), "old");
            EXPECT_EQ(what(folder.file("site/mokatmpdoc.htm")), "new");
            EXPECT_FALSE(window->EditFrg());
        }
    }

    // The target's folder takes no new file: the target is rewritten in place once the backup
    // is safe, and the link stays.
    {
        TestFolder folder;
        QDir(folder.path()).mkpath("site");
        QDir(folder.path()).mkpath("repo");
        writeFile(folder.file("repo/doc.htm"), oldDocument());
        ASSERT_TRUE(QFile::link("../repo/doc.htm", folder.file("site/doc.htm")));
        window.reset();
        dialogs.messages.clear();
        load();
        window->HtmFileOpen(folder.file("site/doc.htm"));
        type(kTyped);
        Fault fault(folder.file("repo"), "create", 1, "EACCES", 0, ".doc.htm.*");
        run(Command::Overwrite);
        EXPECT_EQ(dialogs.messages, QStringList{kAskOverwrite});
        EXPECT_EQ(what(folder.file("repo/doc.htm")), "new");
        EXPECT_EQ(what(folder.file("site/doc.htm")), "symlink");
        EXPECT_EQ(what(folder.file("site/BkMOKAdoc.htm")), "old");
    }

    // A loop or a link to nothing is refused with its reason when the user opens it or saves
    // as it, and nothing is written.
    {
        TestFolder folder;
        ASSERT_TRUE(QFile::link("b.htm", folder.file("a.htm")));
        ASSERT_TRUE(QFile::link("a.htm", folder.file("b.htm")));
        ASSERT_TRUE(QFile::link("gone/page.htm", folder.file("dangling.htm")));
        openAndType(folder.path());
        for (const char *name : {"a.htm", "dangling.htm"}) {
            SCOPED_TRACE(name);
            dialogs.messages.clear();
            run(Command::SaveAsExisting, folder.file(name));
            ASSERT_EQ(dialogs.messages.size(), 2);
            EXPECT_TRUE(dialogs.messages[1].startsWith(kCannotWrite.left(kCannotWrite.indexOf(u'\n'))))
                << dialogs.messages[1].toStdString();
            EXPECT_EQ(what(folder.file(name)), "symlink");
            expectEditsKept(folder.file("doc.htm"), window->boxText());
        }
        dialogs.messages.clear();
        dialogs.push(Dialogs::Answer::No);  // "変更を保存しますか。"
        dialogs.push(Dialogs::Answer::Yes); // "現在の編集を破棄します。"
        window->HtmFileOpen(folder.file("a.htm"));
        ASSERT_EQ(dialogs.messages.size(), 3);
        EXPECT_TRUE(dialogs.messages[2].contains("リンクが循環しています"))
            << dialogs.messages[2].toStdString();
        EXPECT_EQ(window->documentPath(), folder.file("doc.htm"));
        EXPECT_EQ(window->boxText(), kTyped + window->Srcboxstr());
    }
}

// A full disk under the linked document's target: nothing changes, the link stays, and the
// save goes through once there is room.
TEST_F(SaveFaultTest, aLinkedDocumentOnAFullDisk_keepsTheTargetWhole)
{
    SmallFileSystem disk("256k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.error().toStdString() << ")";
    disk.write("doc.htm", oldDocument());
    TestFolder site;
    ASSERT_TRUE(QFile::link(disk.file("doc.htm"), site.file("doc.htm")));
    window.reset();
    dialogs.messages.clear();
    load();
    window->HtmFileOpen(site.file("doc.htm"));
    type(kTyped);
    disk.fill();
    run(Command::Overwrite);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], cannotWrite(disk.file("doc.htm"), qt_error_string(ENOSPC)));
    EXPECT_EQ(what(disk.file("doc.htm")), "old");
    EXPECT_EQ(what(site.file("doc.htm")), "symlink");
    EXPECT_EQ(FolderEntries(disk.path()), (QStringList{"doc.htm", "filler"}));
    ASSERT_TRUE(QFile::remove(disk.file("filler")));
    dialogs.messages.clear();
    run(Command::Overwrite);
    EXPECT_EQ(dialogs.messages, QStringList{kAskOverwrite});
    EXPECT_EQ(what(disk.file("doc.htm")), "new");
    EXPECT_EQ(what(site.file("doc.htm")), "symlink");
}

TEST_F(SaveFaultTest, plantedSymlinks_areReplacedByTheProgramsOwnFilesAndNeverFollowed)
{
    // A link to another folder's file planted at the working copy or backup name, before the
    // document is opened or while it is open; a dangling one must not create its target.
    struct Case
    {
        const char *name;
        bool afterOpening;
        bool dangling;
    } cases[] = {{"mokatmpdoc.htm", false, false}, {"mokatmpdoc.htm", true, false},
                 {"mokatmpdoc.htm", false, true},  {"mokatmpdoc.htm", true, true},
                 {"BkMOKAdoc.htm", false, false},  {"BkMOKAdoc.htm", true, false},
                 {"BkMOKAdoc.htm", false, true},   {"BkMOKAdoc.htm", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.afterOpening ? " after opening" : " before opening") +
                     (c.dangling ? ", dangling" : ""));
        TestFolder folder;
        TestFolder elsewhere;
        const QString victim = elsewhere.file("victim.txt");
        if (!c.dangling)
            writeFile(victim, kVictim);
        const QString planted = folder.file(c.name);
        const auto plant = [&] {
            QFile::remove(planted);
            ASSERT_EQ(::symlink(NativePath(victim).constData(), NativePath(planted).constData()), 0);
        };
        const std::string victimThen = c.dangling ? "absent" : "victim";

        writeFile(folder.file("doc.htm"), oldDocument());
        if (!c.afterOpening)
            plant();
        window.reset();
        dialogs.messages.clear();
        load();
        window->HtmFileOpen(folder.file("doc.htm"));
        EXPECT_EQ(window->documentPath(), folder.file("doc.htm"));
        EXPECT_EQ(what(victim), victimThen);
        if (c.afterOpening)
            plant();

        type(kTyped);
        run(Command::Refresh);
        EXPECT_EQ(what(victim), victimThen);
        EXPECT_EQ(what(folder.file("mokatmpdoc.htm")), "new");

        const QStringList questions = run(Command::Overwrite);
        EXPECT_EQ(dialogs.messages, questions);
        EXPECT_EQ(what(victim), victimThen);
        EXPECT_EQ(what(folder.file("doc.htm")), "new");
        EXPECT_EQ(what(folder.file("BkMOKAdoc.htm")), "old");
        EXPECT_EQ(what(folder.file("mokatmpdoc.htm")), "new");
        EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"BkMOKAdoc.htm", "doc.htm", "mokatmpdoc.htm"}));
        EXPECT_EQ(FolderEntries(elsewhere.path()), c.dangling ? QStringList() : QStringList{"victim.txt"});
    }
}

TEST_F(SaveFaultTest, exiting_deletesOnlyTheRegularWorkingCopyNeverWhatWasPlantedThere)
{
    enum Planted { Nothing, Symlink, Folder };
    struct Case
    {
        Planted planted;
        const char *left;
    } cases[] = {{Nothing, "absent"}, {Symlink, "symlink"}, {Folder, "folder"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        TestFolder folder;
        TestFolder elsewhere;
        const QString victim = elsewhere.file("victim.txt");
        writeFile(victim, kVictim);
        writeFile(folder.file("doc.htm"), oldDocument());
        window.reset();
        load();
        window->HtmFileOpen(folder.file("doc.htm"));
        const QString workingCopy = folder.file("mokatmpdoc.htm");
        ASSERT_EQ(what(workingCopy), "old");
        if (c.planted != Nothing) {
            ASSERT_TRUE(QFile::remove(workingCopy));
        }
        if (c.planted == Symlink) {
            ASSERT_EQ(::symlink(NativePath(victim).constData(), NativePath(workingCopy).constData()), 0);
        }
        if (c.planted == Folder) {
            ASSERT_TRUE(QDir().mkdir(workingCopy));
        }

        window->close();
        EXPECT_EQ(what(workingCopy), c.left);
        EXPECT_EQ(what(victim), "victim");
        EXPECT_EQ(what(folder.file("doc.htm")), "old");
    }
}

TEST_F(SaveFaultTest, folderAtTheWorkingCopyOrBackupName_stopsOverwriteSaveBeforeTheDocument)
{
    // The backup's name taken before the document is opened, the working copy's while it is open.
    for (const char *name : {"BkMOKAdoc.htm", "mokatmpdoc.htm"}) {
        SCOPED_TRACE(name);
        TestFolder folder;
        const QString planted = folder.file(name);
        const auto plant = [&] {
            QFile::remove(planted);
            ASSERT_TRUE(QDir().mkpath(planted));
            writeFile(planted + "/inside.txt", kVictim);
        };
        const bool atBackup = QString(name).startsWith("BkMOKA");
        if (atBackup)
            plant();
        openAndType(folder.path(), false);
        if (!atBackup)
            plant();
        const QString boxText = window->boxText();

        const QStringList questions = run(Command::Overwrite);
        EXPECT_EQ(dialogs.messages,
                  questions + QStringList{cannotWrite(planted, QStringLiteral("フォルダーです。"))});
        expectEditsKept(folder.file("doc.htm"), boxText);
        EXPECT_EQ(what(folder.file("doc.htm")), "old");
        EXPECT_EQ(what(planted + "/inside.txt"), "victim");
        EXPECT_EQ(FolderEntries(planted), QStringList{"inside.txt"});
        EXPECT_EQ(FolderEntries(folder.path()).size(), atBackup ? 3 : 2);
    }
}

TEST_F(SaveFaultTest, workingCopyAndBackupAreAsPrivateAsTheDocumentWhichKeepsItsModeAndOwner)
{
    const Umask umask(022);
    struct Case
    {
        mode_t mode;
        bool giveAway; // to uid 12345, gid 12346: root only
    } cases[] = {{0600, false}, {0640, false}, {0664, false}, {0640, true}, {0600, true}};
    bool skipped = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.giveAway ? " owned by 12345:12346" : ""));
        if (c.giveAway && ::geteuid() != 0) {
            skipped = true;
            continue;
        }
        TestFolder folder;
        const QString document = folder.file("doc.htm");
        writeFile(document, oldDocument());
        ASSERT_EQ(::chmod(NativePath(document).constData(), c.mode), 0);
        if (c.giveAway) {
            ASSERT_EQ(::chown(NativePath(document).constData(), 12345, 12346), 0);
        }
        const struct stat before = LstatOf(document);
        window.reset();
        dialogs.messages.clear();
        load();
        window->HtmFileOpen(document);
        EXPECT_EQ(LstatOf(folder.file("mokatmpdoc.htm")).st_mode & 07777, c.mode);
        type(kTyped);
        const QStringList questions = run(Command::Overwrite);
        EXPECT_EQ(dialogs.messages, questions);

        EXPECT_EQ(what(document), "new");
        const struct stat after = LstatOf(document);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        for (const char *copy : {"mokatmpdoc.htm", "BkMOKAdoc.htm"}) {
            SCOPED_TRACE(copy);
            const struct stat st = LstatOf(folder.file(copy));
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            EXPECT_EQ(st.st_gid, before.st_gid);
        }
    }
    if (skipped)
        GTEST_SKIP() << "the cases of a document owned by another user need root";
}

TEST_F(SaveFaultTest, documentWithASecondName_isRewrittenInPlaceAfterItsBackupForBothNames)
{
    ASSERT_SHIM();
    const QString kPartly = QStringLiteral(
        "文書は途中まで書き換えられた可能性があります。バックアップに前の内容が残っています。");
    // A failure before the first byte leaves the document as it was; one after it says that the
    // backup holds the old text.
    struct Case
    {
        const char *call; // null: no failure
        const char *error;
        int code;
        const char *document;
        bool partly;
    } cases[] = {{nullptr, "", 0, "new", false},
                 {"write", "ENOSPC", ENOSPC, "old", false},
                 {"write", "EIO", EIO, "old", false},
                 {"fsync", "EIO", EIO, "new", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call ? std::string(c.call) + " " + c.error : std::string("no failure"));
        TestFolder folder;
        TestFolder elsewhere;
        const QString document = folder.file("doc.htm");
        writeFile(document, oldDocument());
        ASSERT_EQ(
            ::link(NativePath(document).constData(), NativePath(elsewhere.file("alias.htm")).constData()), 0);
        const ino_t inode = LstatOf(document).st_ino;
        openAndType(folder.path(), false);
        const QString boxText = window->boxText();

        QStringList questions;
        if (c.call) {
            Fault fault(folder.path(), c.call, 1, c.error, 0, "doc.htm");
            questions = run(Command::Overwrite);
            EXPECT_TRUE(Fault::fired());
            const QString reason = qt_error_string(c.code) + (c.partly ? u'\n' + kPartly : QString());
            EXPECT_EQ(dialogs.messages, questions + QStringList{cannotWrite(document, reason)});
            expectEditsKept(document, boxText);
        } else {
            questions = run(Command::Overwrite);
            EXPECT_EQ(dialogs.messages, questions);
            EXPECT_FALSE(window->EditFrg());
        }
        EXPECT_EQ(what(document), c.document);
        EXPECT_EQ(what(elsewhere.file("alias.htm")), c.document);
        EXPECT_EQ(LstatOf(document).st_ino, inode);
        EXPECT_EQ(LstatOf(document).st_nlink, 2u);
        EXPECT_EQ(what(folder.file("BkMOKAdoc.htm")), "old");
        EXPECT_EQ(LstatOf(folder.file("BkMOKAdoc.htm")).st_nlink, 1u);
        EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"BkMOKAdoc.htm", "doc.htm", "mokatmpdoc.htm"}));
    }
}

TEST_F(SaveFaultTest, folderThatTakesNoWorkingCopy_opensWithItInTheCacheAndOnlySaveAsSaves)
{
    const QString kInCache =
        QStringLiteral("文書のフォルダーに作業用コピーを置けません（%1）。プレビューはキャッシュ"
                       "のコピーで表示します。上書き保存はできないので、名前を付けて保存してください。");
    const QString kRefused = QStringLiteral(
        "文書のフォルダーに書き込めないため、上書き保存できません。名前を付けて保存してください。");
    struct Case
    {
        const char *what;
        bool readOnly; // else full
        int code;
    } cases[] = {{"read-only", true, EROFS}, {"full", false, ENOSPC}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SmallFileSystem disk("256k");
        if (!disk.mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.error().toStdString()
                         << "); a folder that takes no working copy needs root and permission to mount";
        disk.write("doc.htm", oldDocument());
        disk.write("BkMOKAdoc.htm", kPrevious);
        if (c.readOnly && !disk.remountReadOnly())
            GTEST_SKIP() << "cannot make the small tmpfs read-only (" << qt_error_string(errno).toStdString()
                         << ")";
        if (!c.readOnly)
            disk.fill();
        const QStringList before = FolderEntries(disk.path());
        const CacheFolder cache;
        TestFolder elsewhere;

        window.reset();
        dialogs.messages.clear();
        load();
        window->HtmFileOpen(disk.file("doc.htm"));
        EXPECT_EQ(window->documentPath(), disk.file("doc.htm"));
        EXPECT_EQ(window->boxText(), window->Srcboxstr());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
        const QString workingCopy = window->workingCopyTag();
        EXPECT_TRUE(workingCopy.startsWith(cache.path() + "/Quillpad/")) << workingCopy.toStdString();
        EXPECT_TRUE(workingCopy.endsWith("/mokatmpdoc.htm")) << workingCopy.toStdString();
        EXPECT_EQ(what(workingCopy), "old");
        EXPECT_EQ(window->statusBar()->currentMessage(), kInCache.arg(qt_error_string(c.code)));

        // The preview shows the edits from the cache.
        type(kTyped);
        const QString boxText = window->boxText();
        run(Command::Refresh);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(what(workingCopy), "new");

        const QStringList questions = run(Command::Overwrite);
        EXPECT_EQ(dialogs.messages, questions + QStringList{cannotWrite(disk.file("doc.htm"), kRefused)});
        expectEditsKept(disk.file("doc.htm"), boxText);
        EXPECT_EQ(what(disk.file("doc.htm")), "old");
        EXPECT_EQ(what(disk.file("BkMOKAdoc.htm")), "previous");
        EXPECT_EQ(FolderEntries(disk.path()), before);

        dialogs.messages.clear();
        run(Command::SaveAsNew, elsewhere.file("saved.htm"));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
        EXPECT_EQ(what(elsewhere.file("saved.htm")), "new");
        EXPECT_EQ(window->documentPath(), elsewhere.file("saved.htm"));
        EXPECT_EQ(window->workingCopyTag(), elsewhere.file("mokatmpsaved.htm"));
        EXPECT_FALSE(window->document().workingCopyInCache());
        EXPECT_FALSE(window->EditFrg());
        EXPECT_EQ(what(workingCopy), "absent");
    }
}

} // namespace
