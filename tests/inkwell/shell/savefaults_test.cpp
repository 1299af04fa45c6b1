// The save commands of the whole program under failed writes, a full file system and kill -9
// midway: the document is wholly old or wholly new, the user is told which file failed and why,
// and the edits stay in the box to be saved again.
#include "tests/inkwell/shell/savefixture.h"

namespace {

using ::testing::AnyOf;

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

} // namespace
