// Where the save commands write: through the links a document was opened by, never through names
// planted by someone else, with the document's mode and owner kept and the program's own files
// as private as the document.
#include "tests/inkwell/shell/savefixture.h"

namespace {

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
            // The chain is built from its far end. For two links, middle.htm is made first and
            // leads to ../repo/doc.htm, then doc.htm is made and leads to middle.htm. The link
            // texts are relative, so they resolve from site, the folder the links lie in.
            for (auto it = layout.chain.rbegin(); it != layout.chain.rend(); ++it) {
                ASSERT_TRUE(QFile::link(next, folder.file("site/" + *it)));
                next = *it;
            }
            // A new window for each round keeps the previous round's document and edit state out
            // of this one, and clearing the messages lets the checks below count from zero.
            window.reset();
            dialogs.messages.clear();
            load();
            window->HtmFileOpen(folder.file("site/doc.htm"));
            type(kTyped);
            // Taken before the failing save, so that expectEditsKept compares with what had been
            // typed and not with what the save left in the box.
            const QString boxText = window->boxText();
            {
                // The pattern matches the temporary name beside the target in repo, so the working
                // copy and backup in site are not hit. The fault lasts only for this block, which
                // lets the second save below go through.
                Fault fault(folder.file("repo"), f.call, 1, f.error, 0, ".doc.htm.*");
                run(Command::Overwrite);
                EXPECT_TRUE(Fault::fired());
            }
            // The first message is the overwrite question and the second the warning. This has to
            // be an ASSERT because the next line indexes the second entry.
            ASSERT_EQ(dialogs.messages.size(), 2);
            // The warning names the file that could not be written, repo/doc.htm, while the window
            // goes on showing the linked name it was opened by.
            EXPECT_EQ(dialogs.messages[1], cannotWrite(folder.file("repo/doc.htm"), qt_error_string(f.code)));
            expectEditsKept(folder.file("site/doc.htm"), boxText);
            for (const QString &link : layout.chain)
                EXPECT_EQ(what(folder.file("site/" + link)), "symlink") << link.toStdString();
            EXPECT_EQ(what(folder.file("repo/doc.htm")), "old");
            // A failed save must also clear away its temporary file, or it would be listed here
            // beside doc.htm.
            EXPECT_EQ(FolderEntries(folder.file("repo")), QStringList{"doc.htm"});

            // The same edits are saved again without the fault, which shows that the failure left
            // the window able to save.
            dialogs.messages.clear();
            run(Command::Overwrite);
            EXPECT_EQ(dialogs.messages, QStringList{kAskOverwrite});
            EXPECT_EQ(what(folder.file("repo/doc.htm")), "new");
            EXPECT_EQ(what(folder.file("site/doc.htm")), "symlink");
            // The backup is named after the link and lies in site. It can hold the old text only
            // because the failed attempt left the target unchanged.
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
        // Only creating the temporary name is refused; the existing repo/doc.htm can still be
        // opened for writing, which the in-place rewrite relies on.
        Fault fault(folder.file("repo"), "create", 1, "EACCES", 0, ".doc.htm.*");
        run(Command::Overwrite);
        // The refused creation is not reported: the question is the only message, since the save
        // succeeds by the other route.
        EXPECT_EQ(dialogs.messages, QStringList{kAskOverwrite});
        EXPECT_EQ(what(folder.file("repo/doc.htm")), "new");
        EXPECT_EQ(what(folder.file("site/doc.htm")), "symlink");
        EXPECT_EQ(what(folder.file("site/BkMOKAdoc.htm")), "old");
    }

    // A loop or a link to nothing is refused with its reason when the user opens it or saves
    // as it, and nothing is written.
    {
        TestFolder folder;
        // The two links lead to each other, so following either one never reaches a file. The
        // third names a file in a folder that does not exist.
        ASSERT_TRUE(QFile::link("b.htm", folder.file("a.htm")));
        ASSERT_TRUE(QFile::link("a.htm", folder.file("b.htm")));
        ASSERT_TRUE(QFile::link("gone/page.htm", folder.file("dangling.htm")));
        openAndType(folder.path());
        for (const char *name : {"a.htm", "dangling.htm"}) {
            SCOPED_TRACE(name);
            dialogs.messages.clear();
            // Save As asks its replace question for both names, even for dangling.htm, which leads
            // to no file. The question and the refusal make the two messages expected next.
            run(Command::SaveAsExisting, folder.file(name));
            ASSERT_EQ(dialogs.messages.size(), 2);
            // Only the first line of the warning is compared, the part before the file name and
            // reason, so the wording of the reason is left open here.
            EXPECT_TRUE(dialogs.messages[1].startsWith(kCannotWrite.left(kCannotWrite.indexOf(u'\n'))))
                << dialogs.messages[1].toStdString();
            EXPECT_EQ(what(folder.file(name)), "symlink");
            expectEditsKept(folder.file("doc.htm"), window->boxText());
        }
        dialogs.messages.clear();
        dialogs.push(Dialogs::Answer::No);  // "変更を保存しますか。"
        dialogs.push(Dialogs::Answer::Yes); // "現在の編集を破棄します。"
        window->HtmFileOpen(folder.file("a.htm"));
        // Two questions are answered before the link is followed, and the refusal comes third.
        ASSERT_EQ(dialogs.messages.size(), 3);
        EXPECT_TRUE(dialogs.messages[2].contains("リンクが循環しています"))
            << dialogs.messages[2].toStdString();
        // The user has already agreed to discard the edits, yet the failed opening must leave the
        // earlier document open with its typed text. Srcboxstr still holds the text as it was
        // opened, so the box is that text with kTyped in front.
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
    // The link crosses from one file system to another. A rename cannot do that, so the new
    // content has to be prepared on the target's own disk, which is the one that runs full.
    ASSERT_TRUE(QFile::link(disk.file("doc.htm"), site.file("doc.htm")));
    window.reset();
    dialogs.messages.clear();
    load();
    window->HtmFileOpen(site.file("doc.htm"));
    type(kTyped);
    // The disk is filled only after opening and typing. The working copy and backup belong in
    // site, outside this disk, so the shortage affects just the target's side of the save.
    disk.fill();
    run(Command::Overwrite);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], cannotWrite(disk.file("doc.htm"), qt_error_string(ENOSPC)));
    EXPECT_EQ(what(disk.file("doc.htm")), "old");
    EXPECT_EQ(what(site.file("doc.htm")), "symlink");
    // No partly written temporary file may stay behind, as it would go on using the space that is
    // short. The extra parentheses keep the comma in the list from splitting the macro's
    // arguments.
    EXPECT_EQ(FolderEntries(disk.path()), (QStringList{"doc.htm", "filler"}));
    ASSERT_TRUE(QFile::remove(disk.file("filler")));
    dialogs.messages.clear();
    run(Command::Overwrite);
    EXPECT_EQ(dialogs.messages, QStringList{kAskOverwrite});
    EXPECT_EQ(what(disk.file("doc.htm")), "new");
    EXPECT_EQ(what(site.file("doc.htm")), "symlink");
}

// Each case goes through the three moments at which the program writes its own files: opening,
// Refresh and the overwrite save. The victim is checked after each one, so a failure shows which
// step followed the link.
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
        // In a dangling case the victim is never written but its folder exists, so a write through
        // the link would succeed in creating it. That is what the "absent" checks would catch.
        if (!c.dangling)
            writeFile(victim, kVictim);
        const QString planted = folder.file(c.name);
        // After opening, a regular working copy already holds the name, and symlink() fails on a
        // name in use, so the name is freed first. The result of the removal is ignored because
        // there may be nothing to remove.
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
        // Opening already writes the working copy, so a link planted at that name beforehand has
        // to be replaced at this point.
        EXPECT_EQ(what(victim), victimThen);
        if (c.afterOpening)
            plant();

        type(kTyped);
        run(Command::Refresh);
        EXPECT_EQ(what(victim), victimThen);
        // what() looks at the name itself with lstat, so "new" also proves that a regular file now
        // stands where the link was.
        EXPECT_EQ(what(folder.file("mokatmpdoc.htm")), "new");

        const QStringList questions = run(Command::Overwrite);
        // The messages were last cleared before opening, so this equality also shows that opening
        // and Refresh raised no warning about the planted link.
        EXPECT_EQ(dialogs.messages, questions);
        EXPECT_EQ(what(victim), victimThen);
        EXPECT_EQ(what(folder.file("doc.htm")), "new");
        EXPECT_EQ(what(folder.file("BkMOKAdoc.htm")), "old");
        EXPECT_EQ(what(folder.file("mokatmpdoc.htm")), "new");
        EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"BkMOKAdoc.htm", "doc.htm", "mokatmpdoc.htm"}));
        EXPECT_EQ(FolderEntries(elsewhere.path()), c.dangling ? QStringList() : QStringList{"victim.txt"});
    }
}

// On closing, the program removes its working copy by name. Something else may have taken that
// name in the meantime, and only a regular file there may be deleted.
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
            // The real working copy goes first, because neither symlink() nor mkdir() can take a
            // name in use. In the Symlink and Folder cases something else then stands there; the
            // Nothing case keeps the copy and expects it to be gone after closing.
            ASSERT_TRUE(QFile::remove(workingCopy));
        }
        if (c.planted == Symlink) {
            ASSERT_EQ(::symlink(NativePath(victim).constData(), NativePath(workingCopy).constData()), 0);
        }
        if (c.planted == Folder) {
            ASSERT_TRUE(QDir().mkdir(workingCopy));
        }

        // Nothing was typed in this test, so there are no edits for closing to ask about and no
        // answer is queued.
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
        // The file inside gives the folder content to lose, so the checks below can tell an
        // untouched folder from one that was emptied or made anew.
        const auto plant = [&] {
            QFile::remove(planted);
            ASSERT_TRUE(QDir().mkpath(planted));
            writeFile(planted + "/inside.txt", kVictim);
        };
        // The timing follows from when each file is first written. The working copy is made on
        // opening, so its name can be taken only afterwards; the backup is not written until the
        // overwrite save, so its name can be taken in advance.
        const bool atBackup = QString(name).startsWith("BkMOKA");
        if (atBackup)
            plant();
        // No earlier backup is asked for, since openAndType would try to write it to the very name
        // that is a folder in the first case.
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
        // With the backup's name taken there are three entries: that folder, doc.htm and the
        // working copy. With the working copy's name taken there are two, which shows that the
        // save stopped before it made a backup.
        EXPECT_EQ(FolderEntries(folder.path()).size(), atBackup ? 3 : 2);
    }
}

TEST_F(SaveFaultTest, workingCopyAndBackupAreAsPrivateAsTheDocumentWhichKeepsItsModeAndOwner)
{
    // Under this umask a file created with the usual 0666 gets 0644, which matches none of the
    // modes below: too open for 0600 and 0640, too narrow for 0664. A copy therefore passes only
    // if its mode was taken from the document.
    const Umask umask(022);
    struct Case
    {
        mode_t mode;
        bool giveAway; // to uid 12345, gid 12346: root only
    } cases[] = {{0600, false}, {0640, false}, {0664, false}, {0640, true}, {0600, true}};
    bool skipped = false;
    for (const Case &c : cases) {
        // The trace prints the mode in decimal, so 0600 appears as 384 and 0640 as 416.
        SCOPED_TRACE(std::to_string(c.mode) + (c.giveAway ? " owned by 12345:12346" : ""));
        if (c.giveAway && ::geteuid() != 0) {
            // GTEST_SKIP returns from the whole test, so the loop only remembers the omission and
            // reports it once the other cases have run.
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
        // The copy must be private as soon as the document is open, not only after a save. The
        // mask drops the file type bits and keeps the permissions.
        EXPECT_EQ(LstatOf(folder.file("mokatmpdoc.htm")).st_mode & 07777, c.mode);
        type(kTyped);
        const QStringList questions = run(Command::Overwrite);
        EXPECT_EQ(dialogs.messages, questions);

        EXPECT_EQ(what(document), "new");
        const struct stat after = LstatOf(document);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        // A document replaced by a newly created file would belong to the user running the
        // program, so the owner and group are compared with those recorded before opening.
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        for (const char *copy : {"mokatmpdoc.htm", "BkMOKAdoc.htm"}) {
            SCOPED_TRACE(copy);
            const struct stat st = LstatOf(folder.file(copy));
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            // The group matters as much as the mode: with 0640, a copy in another group would be
            // readable by that group's members instead of the document's.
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
        // Both names now share one inode. Renaming a new file over doc.htm would leave alias.htm
        // behind with the old text, so this document has to be rewritten in place.
        ASSERT_EQ(
            ::link(NativePath(document).constData(), NativePath(elsewhere.file("alias.htm")).constData()), 0);
        const ino_t inode = LstatOf(document).st_ino;
        openAndType(folder.path(), false);
        const QString boxText = window->boxText();

        QStringList questions;
        if (c.call) {
            // The pattern is the document's exact name, so the fault spares the working copy and
            // the backup, which has to be complete before the rewrite starts.
            Fault fault(folder.path(), c.call, 1, c.error, 0, "doc.htm");
            questions = run(Command::Overwrite);
            EXPECT_TRUE(Fault::fired());
            // When fsync fails, the new bytes are already in the file, so the system's reason is
            // followed by a second line that points to the backup. When the first write fails, the
            // reason stands alone.
            const QString reason = qt_error_string(c.code) + (c.partly ? u'\n' + kPartly : QString());
            EXPECT_EQ(dialogs.messages, questions + QStringList{cannotWrite(document, reason)});
            // The edits stay marked as unsaved even in the fsync case, where the document already
            // reads as new, because the save was not confirmed.
            expectEditsKept(document, boxText);
        } else {
            questions = run(Command::Overwrite);
            EXPECT_EQ(dialogs.messages, questions);
            EXPECT_FALSE(window->EditFrg());
        }
        // "old" after a failed write also shows that the document was not emptied before its first
        // new byte was written.
        EXPECT_EQ(what(document), c.document);
        EXPECT_EQ(what(elsewhere.file("alias.htm")), c.document);
        EXPECT_EQ(LstatOf(document).st_ino, inode);
        EXPECT_EQ(LstatOf(document).st_nlink, 2u);
        EXPECT_EQ(what(folder.file("BkMOKAdoc.htm")), "old");
        // The backup must be a file of its own. A further hard link to the document would share
        // its inode and change along with the rewrite.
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
        // Both files have to be in place before the disk is made read-only or filled, since
        // neither state leaves room for them afterwards.
        disk.write("doc.htm", oldDocument());
        disk.write("BkMOKAdoc.htm", kPrevious);
        if (c.readOnly && !disk.remountReadOnly())
            GTEST_SKIP() << "cannot make the small tmpfs read-only (" << qt_error_string(errno).toStdString()
                         << ")";
        if (!c.readOnly)
            disk.fill();
        // The listing is taken after filling, so in the full case it includes the filler file as
        // well.
        const QStringList before = FolderEntries(disk.path());
        // The cache folder is redirected before the new window is loaded and the document opened,
        // so the fallback copy lands in the test's own folder and not in the user's.
        const CacheFolder cache;
        TestFolder elsewhere;

        window.reset();
        dialogs.messages.clear();
        load();
        window->HtmFileOpen(disk.file("doc.htm"));
        EXPECT_EQ(window->documentPath(), disk.file("doc.htm"));
        EXPECT_EQ(window->boxText(), window->Srcboxstr());
        // Opening succeeds without a dialog; the reason for using the cache appears only in the
        // status bar, checked below.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
        const QString workingCopy = window->workingCopyTag();
        // Only the start and end of the path are fixed. Whatever folder lies between them is left
        // to the program.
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
        // The refusal gives the same reason for both disks, not the system error that the status
        // bar showed on opening.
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
        // Saving elsewhere ends the cache arrangement: the working copy moves beside the new
        // document and takes its name from it, and the cached copy is deleted.
        EXPECT_EQ(window->workingCopyTag(), elsewhere.file("mokatmpsaved.htm"));
        EXPECT_FALSE(window->document().workingCopyInCache());
        EXPECT_FALSE(window->EditFrg());
        EXPECT_EQ(what(workingCopy), "absent");
    }
}

} // namespace
