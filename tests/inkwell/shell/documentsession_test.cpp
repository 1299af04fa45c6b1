/*
 * Drives a document session through opening, editing, saving, converting and reloading, with real
 * files in a temporary folder. The box is a string and the dialogs are scripted: a test pushes the
 * answers first, in the order the questions will come, then calls the session and looks at the
 * messages asked, the box and the bytes on disk. Several tests prepare the folder before opening,
 * with aged files, links, a held lock or leftovers, because opening is when the session reacts to
 * them.
 */
#include "inkwell/shell/documentsession.h"
#include "inkwell/shell/documenttext.h"

#include "common/dialogs.h"
#include "common/referencedcharacters.h"
#include "tests/support/memorysettingsstore.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

using Answer = Dialogs::Answer;

const QString kAskSave = "変更を保存しますか。";
const QString kAskDiscard = "現在の編集を破棄します。";
const QString kAskOverwrite = "ファイルを上書き保存します。";
// The restore question continues after a line break, so its test compares the beginning and the
// end of the message and not the whole.
const QString kAskRestore = "前回の編集内容が残っています。復元しますか？";

// The box as a string: what the session loads, and edits a test makes as the user would.
class TextDouble : public DocumentText
{
public:
    QString text() const override { return content; }
    // Loading is not an edit: the caret returns to the start and changed is not called, unlike in
    // replaceAll and applyEdits.
    void load(const QString &text) override
    {
        content = text;
        caret = 0;
        ++loads;
    }
    void replaceAll(const QString &text) override
    {
        content = text;
        ++replaces;
        if (changed)
            changed(); // a real box tells of the edit
    }
    void applyEdits(const QList<TextEdit> &edits) override
    {
        content = ApplyTextEdits(content, edits);
        if (changed)
            changed();
    }
    void clear() override { content.clear(); }
    void setCaret(int position) override { caret = position; }
    // The string is complete as soon as load returns, so the session never meets a half-loaded box
    // here.
    bool isLoading() const override { return false; }

    QString content;
    int caret = 0;
    int loads = 0;
    int replaces = 0;
    std::function<void()> changed;
};

// A session over a text double in a folder of its own, with scripted answers.
struct Session
{
    Session() : session(box, dialogs, settings)
    {
        // The cache folder is set before start and lies in the temporary folder, so locks and
        // private copies stay away from the user's real cache.
        session.setCacheFolder(folder.file("cache"));
        // Connected before start, so edits the session makes itself, such as a rewritten charset
        // declaration, are reported back to it like typing.
        box.changed = [this] { session.boxChanged(true, box.content.size()); };
        session.start();
    }
    ~Session() { session.close(); }

    // The user types text at the end of the box.
    void type(const QString &text)
    {
        // Changing the string tells nobody, so the session has to be told by hand.
        box.content += text;
        session.boxChanged(true, box.content.size());
    }

    TestFolder folder;
    TextDouble box;
    ScriptedDialogs dialogs;
    MemorySettingsStore settings;
    // Declared last because it is built on the box, dialogs and settings above and has to be
    // destroyed before them.
    DocumentSession session;
};

// Sets a file's modification time seconds from now.
void setAge(const QString &path, int secondsAgo)
{
    struct utimbuf times;
    // 600 dates the file ten minutes back, and 0 gives it the present time.
    times.actime = times.modtime = ::time(nullptr) - secondsAgo;
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

TEST(DocumentSession, questionsBeforeReplacingOrQuitting)
{
    struct Case
    {
        const char *name;
        bool modified;
        // A reply is either a button or a path for the Save As dialog; an empty path means that
        // dialog was cancelled.
        QList<ScriptedDialogs::Reply> answers;
        // The file Save As is given (empty: the user cancels it).
        QString saveAs;
        bool replaced;
        QStringList asked;
    } cases[] = {
        {"unmodified_asksNothing", false, {}, {}, true, {}},
        {"savedOnYes_noDiscardQuestion", true, {Answer::Yes}, "saved.htm", true, {kAskSave}},
        {"saveCancelled_discardYes",
         true,
         {Answer::Yes, QString(), Answer::Yes},
         {},
         true,
         {kAskSave, kAskDiscard}},
        {"noThenNo_stays", true, {Answer::No, Answer::No}, {}, false, {kAskSave, kAskDiscard}},
    };
    for (const Case &c : cases) {
        Session s;
        s.session.HtmFileOpen(s.folder.write("a.htm", "<p>a</p>\r\n"));
        if (c.modified)
            s.type("x");
        for (const ScriptedDialogs::Reply &a : c.answers)
            s.dialogs.push(a);
        if (!c.saveAs.isEmpty()) {
            // The path comes after the Yes already pushed: the user first agrees to save, then
            // names the file.
            s.dialogs.push(s.folder.file(c.saveAs));
            s.dialogs.push(Answer::Yes); // no second question: nothing there yet
        }
        // This open replaces the first document and so brings up the questions. The path
        // afterwards tells whether the user let it happen.
        s.session.HtmFileOpen(s.folder.write("b.htm", "<p>b</p>\r\n"));
        EXPECT_EQ(s.session.document().path() == s.folder.file("b.htm"), c.replaced) << c.name;
        EXPECT_EQ(s.dialogs.messages, c.asked) << c.name;
    }

    Session s;
    s.session.HtmFileOpen(s.folder.write("a.htm", "<p>a</p>\r\n"));
    s.type("x");
    // Cancel keeps the program open. No, at the second try, lets it quit with the edits unsaved,
    // whereas opening another file after No still asks about discarding them.
    s.dialogs.push(Answer::Cancel);
    s.dialogs.push(Answer::No);
    EXPECT_FALSE(s.session.mayQuit());
    EXPECT_TRUE(s.session.mayQuit());
}

TEST(DocumentSession, openEditSave_flagsFollowAndTheFileGetsTheText)
{
    Session s;
    QList<bool> modified;
    QObject::connect(&s.session, &DocumentSession::modifiedChanged, [&](bool m) { modified << m; });
    const QString page = s.folder.write("page.htm", Cp932("<p>日本</p>\r\n"));
    s.session.HtmFileOpen(page);
    // The box holds plain line feeds; the CRLF of the file returns when the text is written.
    EXPECT_EQ(s.box.content, "<p>日本</p>\n");
    // Opening already writes the working copy, in the encoding of the document.
    EXPECT_EQ(s.folder.read("mokatmppage.htm"), Cp932("<p>日本</p>\r\n"));
    EXPECT_FALSE(s.session.EditFrg());

    s.type("語");
    EXPECT_TRUE(s.session.EditFrg());
    // last() must not be called on an empty list, so the test stops here if no signal came.
    ASSERT_FALSE(modified.isEmpty());
    EXPECT_EQ(modified.last(), true);

    s.dialogs.push(Answer::Yes);
    s.session.overwriteSave();
    EXPECT_EQ(s.dialogs.messages, QStringList{kAskOverwrite});
    EXPECT_FALSE(s.session.EditFrg());
    EXPECT_EQ(modified.last(), false);
    // The typed 語 had no line break after it; the saved file ends with one.
    EXPECT_EQ(s.folder.read("page.htm"), Cp932("<p>日本</p>\r\n語\r\n"));
    EXPECT_EQ(s.folder.read("BkMOKApage.htm"), Cp932("<p>日本</p>\r\n"));
}

TEST(DocumentSession, aWorkingCopyRemovedBehindItsBack_isWrittenAgainBySaveF5AndAutosave)
{
    enum Step { Save, Refresh, Autosave };
    // Each step gets a fresh session and folder, so a copy written again by one step cannot help
    // the next.
    for (const Step step : {Save, Refresh, Autosave}) {
        Session s;
        s.session.HtmFileOpen(s.folder.write("page.htm", "<p>a</p>\r\n"));
        s.type("b");
        // Removed after the edit, so the file checked below can only come from the step under
        // test, and it must hold the edited text.
        ASSERT_TRUE(QFile::remove(s.folder.file("mokatmppage.htm")));
        switch (step) {
        case Save:
            s.dialogs.push(Answer::Yes);
            s.session.overwriteSave();
            EXPECT_EQ(s.folder.read("page.htm"), "<p>a</p>\r\nb\r\n");
            EXPECT_FALSE(s.session.EditFrg());
            break;
        case Refresh:
            EXPECT_TRUE(s.session.refresh());
            break;
        case Autosave:
            s.session.keepWorkingCopy();
            break;
        }
        EXPECT_EQ(s.folder.read("mokatmppage.htm"), "<p>a</p>\r\nb\r\n") << step;
    }

    // A folder planted at the working copy's name cannot be replaced: the save stops and says so.
    Session s;
    s.session.HtmFileOpen(s.folder.write("page.htm", "<p>a</p>\r\n"));
    s.type("b");
    ASSERT_TRUE(QFile::remove(s.folder.file("mokatmppage.htm")));
    ASSERT_TRUE(QDir(s.folder.path()).mkdir("mokatmppage.htm"));
    s.dialogs.push(Answer::Yes);
    s.session.overwriteSave();
    // The first message is the overwrite question and the second the failure, which names the file
    // that could not be written.
    ASSERT_EQ(s.dialogs.messages.size(), 2);
    EXPECT_TRUE(s.dialogs.messages[1].startsWith("ファイルに書き込めませんでした。\n" +
                                                 s.folder.file("mokatmppage.htm")));
    // The failed save leaves the document as it was and the edits still marked as unsaved, so the
    // user can try again.
    EXPECT_EQ(s.folder.read("page.htm"), "<p>a</p>\r\n");
    EXPECT_TRUE(s.session.EditFrg());
}

TEST(DocumentSession, recoveryOffersOnlyTheUsersOwnNewerWork)
{
    struct Case
    {
        const char *name;
        QByteArray leftover;
        int ageSeconds;
        // Another account owns the working copy.
        bool foreign;
        bool offered;
    } cases[] = {
        {"ownNewerWork", "<p>edited</p>\r\n", 0, false, true},
        {"olderThanTheDocument", "<p>edited</p>\r\n", 3600, false, false},
        {"empty", "", 0, false, false},
        {"sameTextAsTheDocument", "<p>a</p>\r\n", 0, false, false},
        {"anotherAccountsFile", "<p>edited</p>\r\n", 0, true, false},
    };
    for (const Case &c : cases) {
        if (c.foreign && ::geteuid() != 0)
            continue; // only root can give a file away
        Session s;
        const QString page = s.folder.write("page.htm", "<p>a</p>\r\n");
        // The document is made ten minutes old. A leftover aged 0 seconds is therefore newer than
        // it, and one aged 3600 seconds is older.
        setAge(page, 600);
        const QString copy = s.folder.write("mokatmppage.htm", c.leftover);
        setAge(copy, c.ageSeconds);
        if (c.foreign) {
            ASSERT_EQ(::chown(QFile::encodeName(copy).constData(), 65534, 65534), 0);
        }
        // The answer is queued for the rows that expect no question too; there the empty list of
        // messages shows that nothing was asked.
        s.dialogs.push(Answer::Yes);
        s.session.HtmFileOpen(page);
        EXPECT_EQ(!s.dialogs.messages.isEmpty(), c.offered) << c.name;
        if (c.offered) {
            EXPECT_TRUE(s.dialogs.messages[0].startsWith(kAskRestore + "\n")) << c.name;
            EXPECT_TRUE(s.dialogs.messages[0].endsWith(" に保存された編集内容です。")) << c.name;
            EXPECT_EQ(s.box.content, "<p>edited</p>\n");
            // Restored text differs from the document on disk, so it counts as an unsaved edit.
            EXPECT_TRUE(s.session.EditFrg());
            EXPECT_EQ(s.folder.read("page.htm"), "<p>a</p>\r\n"); // on disk only after a save
        } else {
            EXPECT_EQ(s.box.content, "<p>a</p>\n") << c.name;
            // A leftover that is not offered is replaced by a fresh working copy of the document.
            EXPECT_EQ(s.folder.read("mokatmppage.htm"), "<p>a</p>\r\n") << c.name;
        }
    }
}

TEST(DocumentSession, aLinkedDocumentIsSavedIntoTheFileItLeadsTo)
{
    Session s;
    const QString target = s.folder.write("repo/index.htm", "<p>old</p>\r\n");
    ASSERT_TRUE(QDir(s.folder.path()).mkpath("site"));
    const QString link = s.folder.file("site/index.htm");
    // A relative target is resolved from the folder of the link, site, so it leads to
    // repo/index.htm beside that folder.
    ASSERT_TRUE(QFile::link("../repo/index.htm", link));
    s.session.HtmFileOpen(link);
    EXPECT_EQ(s.box.content, "<p>old</p>\n");
    EXPECT_TRUE(s.session.document().files().isLink());
    // The working copy takes its place beside the link, not beside the file the link leads to.
    EXPECT_TRUE(QFileInfo::exists(s.folder.file("site/mokatmpindex.htm")));

    s.type("new");
    s.dialogs.push(Answer::Yes);
    s.session.overwriteSave();
    // The save must write through the link. Putting a new file at this path would turn the link
    // into an ordinary file and leave repo/index.htm with the old text.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(s.folder.read("repo/index.htm"), "<p>old</p>\r\nnew\r\n");
    EXPECT_EQ(s.folder.read("site/BkMOKAindex.htm"), "<p>old</p>\r\n");
    EXPECT_FALSE(s.session.EditFrg());

    // A loop is refused with its reason before anything is read.
    ASSERT_TRUE(QFile::link(s.folder.file("loop2.htm"), s.folder.file("loop1.htm")));
    ASSERT_TRUE(QFile::link(s.folder.file("loop1.htm"), s.folder.file("loop2.htm")));
    s.session.HtmFileOpen(s.folder.file("loop1.htm"));
    ASSERT_FALSE(s.dialogs.messages.isEmpty());
    EXPECT_TRUE(s.dialogs.messages.last().contains("リンクが循環しています"))
        << s.dialogs.messages.last().toStdString();
    // The refused open leaves the earlier document in place.
    EXPECT_EQ(s.session.document().path(), link);
}

TEST(DocumentSession, aDocumentAnotherRunHoldsAsks_yesGivesWay_noOrNoWindowOpensAPrivateCopy)
{
    struct Case
    {
        Answer answer;
        bool windowFound;
    } cases[] = {{Answer::Yes, true}, {Answer::No, true}, {Answer::Yes, false}};
    for (const Case &c : cases) {
        // Without a window to raise, the document is opened here as after No.
        const bool givesWay = c.answer == Answer::Yes && c.windowFound;
        Session s;
        const QString page = s.folder.write("page.htm", "<p>a</p>\r\n");
        // Another run's lock: a second lock object of a living process holds it the same way.
        QLockFile other(FilesOfDocument(page, s.folder.file("cache")).lock);
        // QLockFile does not create missing folders, so without this the lock below could not be
        // taken.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(other.fileName()).path()));
        ASSERT_TRUE(other.tryLock(0));
        qint64 raised = 0;
        // Takes the place of raising the other window. It records the process id it is given, and
        // its result says whether a window was found.
        s.session.setOtherRunActivator([&](qint64 pid) {
            raised = pid;
            return c.windowFound;
        });
        int ended = 0;
        QObject::connect(&s.session, &DocumentSession::endRequested, [&] { ++ended; });
        QStringList notes;
        QObject::connect(&s.session, &DocumentSession::note, [&](const QString &n) { notes << n; });
        s.dialogs.push(c.answer);
        s.session.HtmFileOpen(page);
        EXPECT_EQ(
            s.dialogs.messages,
            QStringList{"このファイルは別のウィンドウで開かれています。そのウィンドウに切り替えますか？"});
        if (c.answer == Answer::Yes) {
            // The lock was taken by this same process, so the id read from it is our own.
            EXPECT_EQ(raised, QCoreApplication::applicationPid());
        }
        if (givesWay) {
            // Giving way means that this run asks to end and has opened no document.
            EXPECT_EQ(ended, 1);
            EXPECT_EQ(s.session.document().state(), HtmDocument::State::None);
        } else {
            EXPECT_EQ(ended, 0);
            EXPECT_EQ(s.session.document().state(), HtmDocument::State::Open);
            EXPECT_FALSE(QFileInfo::exists(s.folder.file("mokatmppage.htm"))); // the other run's name
            // The usual name beside the document belongs to the other run, so this run keeps its
            // working copy in the cache folder.
            EXPECT_TRUE(s.session.document().workingCopy().startsWith(s.folder.file("cache/")));
            ASSERT_EQ(notes.size(), 1);
            // Its saves still reach the document.
            s.type("b");
            s.dialogs.push(Answer::Yes);
            s.session.overwriteSave();
            EXPECT_EQ(s.folder.read("page.htm"), "<p>a</p>\r\nb\r\n");
        }
    }
}

TEST(DocumentSession, reloadAfterAChangeOnDisk_defaultsToNoWhileThereAreEdits)
{
    for (const bool edits : {false, true}) {
        Session s;
        const QString page = s.folder.write("page.htm", "<p>a</p>\r\n");
        // Dates the file a minute back, so that writing it again below gives it a clearly
        // different time.
        setAge(page, 60);
        s.session.HtmFileOpen(page);
        if (edits)
            s.type("x");
        s.folder.write("page.htm", "<p>changed</p>\r\n");
        s.dialogs.push(Answer::Yes);
        s.session.checkDisk();
        ASSERT_EQ(s.dialogs.defaults.size(), 1);
        // Reloading throws edits away, so the button chosen by default is No when there are any
        // and Yes when there are none.
        EXPECT_EQ(s.dialogs.defaults[0], edits ? Answer::No : Answer::Yes);
        // The scripted Yes goes against the default in the second round, and the text from disk
        // then replaces the edits.
        EXPECT_EQ(s.box.content, "<p>changed</p>\n");
        s.session.checkDisk();
        EXPECT_EQ(s.dialogs.messages.size(), 1); // told once
    }
}

TEST(DocumentSession, strayTemporariesOfAKilledSave_areRemovedOnceTheyAreOld)
{
    Session s;
    const QString page = s.folder.write("page.htm", "<p>a</p>\r\n");
    // The names are a dot, the name of the document or its working copy, a dot and six characters.
    const QString old = s.folder.write(".page.htm.Ab12Cd", "half");
    const QString oldCopy = s.folder.write(".mokatmppage.htm.Zz9yX8", "half");
    // Written just now, so it could belong to a save that is still running and must stay.
    const QString young = s.folder.write(".page.htm.Qq1Ww2", "half");
    // Old enough, but the name belongs to pages.htm and not to page.htm. A loose comparison of
    // names would delete it.
    const QString other = s.folder.write(".pages.htm.Ab12Cd", "not ours");
    setAge(old, 3600);
    setAge(oldCopy, 3600);
    setAge(other, 3600);
    QStringList notes;
    QObject::connect(&s.session, &DocumentSession::note, [&](const QString &n) { notes << n; });
    s.session.HtmFileOpen(page);
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_FALSE(QFileInfo::exists(oldCopy));
    EXPECT_TRUE(QFileInfo::exists(young));
    EXPECT_TRUE(QFileInfo::exists(other));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].contains("2 個削除しました")) << notes[0].toStdString();
}

TEST(DocumentSession, aSaveThatWouldWriteReferences_asksAndEachAnswerDoesWhatItSays)
{
    using Choice = Dialogs::ReferenceChoice;
    const QByteArray page =
        Cp932("<html><head><meta charset=\"Shift_JIS\"></head><body>日本</body></html>\r\n");
    for (const Choice choice : {Choice::SaveWithReferences, Choice::ConvertToUtf8, Choice::Cancel}) {
        Session s;
        s.session.HtmFileOpen(s.folder.write("page.htm", page));
        // Neither character exists in the encoding of the page, so the save has to write numeric
        // references: U+301C is 12316 in decimal, hence &#12316;.
        s.type("〜😀");
        s.dialogs.push(Answer::Yes); // the overwrite question
        s.dialogs.push(Dialogs::ReferenceAnswer{choice, false});
        s.session.overwriteSave();
        ASSERT_EQ(s.dialogs.referenceLists.size(), 1);
        const QList<ReferencedCharacter> &listed = s.dialogs.referenceLists[0];
        ASSERT_EQ(listed.size(), 2);
        EXPECT_EQ(listed[0].codePoint, U'〜');
        EXPECT_EQ(listed[0].written, "&#12316;");
        EXPECT_EQ(listed[1].codePoint, U'😀');
        // The page ends with a line break, so the typed text stands on the second line.
        EXPECT_EQ(listed[1].line, 2);
        switch (choice) {
        case Choice::SaveWithReferences:
            EXPECT_EQ(s.folder.read("page.htm"), page + "&#12316;&#128512;\r\n");
            EXPECT_EQ(s.session.document().encoding(), TextEncoding::Cp932);
            break;
        case Choice::ConvertToUtf8:
            // One save does it all: the declaration is rewritten, the file is written in UTF-8 and
            // the characters stand as themselves.
            EXPECT_EQ(
                s.folder.read("page.htm"),
                QString("<html><head><meta charset=\"UTF-8\"></head><body>日本</body></html>\r\n〜😀\r\n")
                    .toUtf8());
            EXPECT_EQ(s.session.document().encoding(), TextEncoding::Utf8);
            EXPECT_FALSE(s.session.EditFrg());
            break;
        case Choice::Cancel:
            // Cancel here counts even though the overwrite question was already answered with Yes.
            EXPECT_EQ(s.folder.read("page.htm"), page);
            EXPECT_TRUE(s.session.EditFrg());
            break;
        }
        // F5 never asks.
        EXPECT_TRUE(s.session.refresh());
        EXPECT_EQ(s.dialogs.referenceLists.size(), 1);
    }

    // "この文書では次から確認しない" holds until another document opens.
    Session s;
    s.session.HtmFileOpen(s.folder.write("page.htm", page));
    s.type("〜");
    s.dialogs.push(Answer::Yes);
    // The second value is the tick that stops further questions for this document.
    s.dialogs.push(Dialogs::ReferenceAnswer{Choice::SaveWithReferences, true});
    s.session.overwriteSave();
    s.type("〜");
    // One answer is enough for this save: the overwrite question still comes, the one about
    // references does not.
    s.dialogs.push(Answer::Yes);
    s.session.overwriteSave();
    EXPECT_EQ(s.dialogs.referenceLists.size(), 1);
    EXPECT_FALSE(s.session.EditFrg());
}

TEST(DocumentSession, convertingRewritesTheDeclarationAndTheNextSaveWritesTheNewEncoding)
{
    Session s;
    s.session.HtmFileOpen(s.folder.write(
        "page.htm", Cp932("<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                          "charset=Shift_JIS\">\r\n</HEAD>\r\n<BODY>漢字</BODY>\r\n</HTML>\r\n")));
    // Converting changes the text in the box and the encoding to be used; the file itself is
    // written by the save further down.
    EXPECT_TRUE(s.session.convertTo(TextEncoding::Utf8));
    EXPECT_TRUE(s.box.content.contains("charset=UTF-8\">")) << s.box.content.toStdString();
    EXPECT_TRUE(s.session.EditFrg());
    s.dialogs.push(Answer::Yes);
    s.session.overwriteSave();
    const QByteArray saved = s.folder.read("page.htm");
    EXPECT_EQ(saved, QString("<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                             "charset=UTF-8\">\r\n</HEAD>\r\n<BODY>漢字</BODY>\r\n</HTML>\r\n")
                         .toUtf8());
    // UTF-8 can hold each of the characters, so there is nothing to ask about.
    EXPECT_TRUE(s.dialogs.referenceLists.isEmpty());

    // Into an encoding that cannot hold a character, the user is asked first; No changes nothing.
    Session t;
    t.session.HtmFileOpen(
        t.folder.write("u.htm", QString("<html><head></head><body>😀</body></html>\n").toUtf8()));
    t.dialogs.push(Answer::No);
    EXPECT_FALSE(t.session.convertTo(TextEncoding::Cp932));
    ASSERT_EQ(t.dialogs.messages.size(), 1);
    EXPECT_TRUE(t.dialogs.messages[0].contains("U+1F600")) << t.dialogs.messages[0].toStdString();
    // The default is No, because the conversion would leave a character that the new encoding
    // cannot hold.
    EXPECT_EQ(t.dialogs.defaults[0], Answer::No);
    EXPECT_EQ(t.session.document().encoding(), TextEncoding::Utf8);
    EXPECT_FALSE(t.session.EditFrg());
    // With no declaration, one is put after <head>.
    t.dialogs.push(Answer::Yes);
    EXPECT_TRUE(t.session.convertTo(TextEncoding::EucJp));
    // The emoji stays as a character in the box even though EUC-JP has no place for it.
    EXPECT_EQ(t.box.content, "<html><head>\n<meta charset=\"EUC-JP\">\n</head><body>😀</body></html>\n");
}

TEST(DocumentSession, reopenAs_readsTheFileAgainInTheChosenEncoding)
{
    Session s;
    QByteArray euc;
    // "漢字" in EUC-JP: bytes CP932 would read as other characters.
    euc = QByteArray("<p>\xB4\xC1\xBB\xFA</p>\r\n");
    s.session.HtmFileOpen(s.folder.write("page.htm", euc));
    // Nothing was edited, so the file is read again without a question.
    s.session.reopenAs(TextEncoding::EucJp);
    EXPECT_EQ(s.box.content, "<p>漢字</p>\n");
    EXPECT_EQ(s.session.document().encoding(), TextEncoding::EucJp);
    s.session.reopenAs(TextEncoding::Cp932);
    EXPECT_EQ(s.session.document().encoding(), TextEncoding::Cp932);
    s.type("x");
    s.dialogs.push(Answer::No); // save first?
    s.dialogs.push(Answer::No); // discard the edits?
    s.session.reopenAs(TextEncoding::EucJp);
    // Two times No leaves the document open in the encoding it had.
    EXPECT_EQ(s.session.document().encoding(), TextEncoding::Cp932);
    EXPECT_EQ(s.dialogs.messages.size(), 2);
}

TEST(DocumentSession, reopeningItsOwnDocument_keepsTheLockAndOffersNoLeftover)
{
    Session s;
    const QString page = s.folder.write("page.htm", "<p>a</p>\r\n");
    s.session.HtmFileOpen(page);
    // Edits in the working copy, then thrown away by reading the file again.
    s.type("b");
    // Puts the edited text into the working copy, which then differs from the document and is
    // newer, just what would be offered as a leftover when a file is opened.
    s.session.refresh();
    s.dialogs.push(Answer::No);  // save first?
    s.dialogs.push(Answer::Yes); // discard the edits?
    s.session.reopenAs(TextEncoding::Cp932);
    // Two questions and no third: the edits just discarded are not offered for restoring.
    EXPECT_EQ(s.dialogs.messages, (QStringList{kAskSave, kAskDiscard}));
    EXPECT_EQ(s.box.content, "<p>a</p>\n");

    // The run still holds the document: another run is told so.
    QLockFile other(FilesOfDocument(page, s.folder.file("cache")).lock);
    EXPECT_TRUE(QFileInfo::exists(other.fileName()));
    // The lock is still taken after the reopening, so a second attempt fails at once without
    // waiting.
    EXPECT_FALSE(other.tryLock(0));
}

TEST(DocumentSession, aRefreshTellsWhetherThePreviewsPageChanged_evenAfterTheAutosaveWroteIt)
{
    Session s;
    s.session.HtmFileOpen(s.folder.write("page.htm", "<p>a</p>\r\n"));
    QList<bool> changes;
    QObject::connect(&s.session, &DocumentSession::refreshed,
                     [&](const QString &, bool changed) { changes << changed; });
    s.session.refresh();
    s.session.refresh();
    s.type("b");
    s.session.keepWorkingCopy();
    s.session.refresh();
    s.session.refresh();
    // The first refresh counts as a change and the second finds nothing new. After the edit the
    // autosave has already written the copy, yet the third still says true, because what matters
    // is the page the preview last got and not the file on disk. The fourth is false again.
    EXPECT_EQ(changes, (QList<bool>{true, false, true, false}));
}

TEST(DocumentSession, aRefreshTellsTheTextItWrote_beforeEditsMadeWhileItLetsEventsRun)
{
    Session s;
    s.session.HtmFileOpen(s.folder.write("page.htm", "<p>a</p>\r\n"));
    QStringList steps;
    QObject::connect(&s.session, &DocumentSession::refreshWritten,
                     [&](const QString &text) { steps << "written " + text; });
    QObject::connect(&s.session, &DocumentSession::refreshed, [&] { steps << "refreshed"; });
    // A key typed while the refresh runs.
    QMetaObject::invokeMethod(
        &s.session,
        [&] {
            // Queued, so it does not run now but when the refresh lets events through, as a real
            // key press would.
            s.type("b");
            steps << "typed";
        },
        Qt::QueuedConnection);
    s.session.refresh();
    // The text reported as written lacks the b typed meanwhile, so a receiver knows exactly what
    // the preview's page holds, and the signal comes before that edit.
    EXPECT_EQ(steps, (QStringList{"written <p>a</p>\n", "typed", "refreshed"}));
}

} // namespace
