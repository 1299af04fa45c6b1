/*
 * Drives the whole main window with real key and mouse events, scripted dialog answers and files
 * in temporary folders. A test queues its answers first, acts, then compares the messages shown,
 * the box, the edit flag and the bytes on disk. An opened document has a working copy beside it,
 * named with "mokatmp" in front; saving goes through that copy, and the first version is kept
 * under "BkMOKA". Answers are used up in the order they are queued, so that order must match the
 * order of the questions.
 */
#include "inkwell/preview/webform.h"
#include "inkwell/shell/q2vmain.h"
#include "inkwell/shell/startup.h"
#include "tests/inkwell/mainwindowfixture.h"
#include "tests/support/testfolders.h"

#include "common/codec.h"
#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// Adds shortcuts to the fixture, which owns the window, the settings, the dialogs and the folders.
// The window lives on between calls, so a test that needs a fresh one resets it first.
struct MainWindowTest : MainWindowFixture
{
    Q2Vmain &open() { return load(); }
    // Opens a document written from bytes into the documents folder.
    Q2Vmain &openDocument(const QString &name, const QByteArray &bytes)
    {
        // An existing window is reused, so a second call replaces the open document and goes
        // through the same questions as a user would.
        if (!window)
            open();
        window->HtmFileOpen(docs.write(name, bytes));
        return *window;
    }
    // Keys go in at the caret, which is at the start after opening: "x" typed over "first" gives
    // "xfirst".
    void type(const QString &text) { QTest::keyClicks(window->srcBox(), text); }
    QString caption(const char *label) const { return window->findChild<QLabel *>(label)->text(); }
    // Closes the window as the close box does; true when it unloaded.
    bool closeWindow()
    {
        // The spy has to exist before close(), because the signal comes during that call. No
        // signal means that the window refused to close.
        QSignalSpy ended(window.get(), &Q2Vmain::programEnded);
        window->close();
        return ended.count() == 1;
    }
};

const QString kAskSave = "変更を保存しますか。";
const QString kAskDiscard = "現在の編集を破棄します。";
const QString kAskReplace = "同名ファイルがあります。上書きしますか？";
const QString kAskOverwrite = "ファイルを上書き保存します。";
// Held as the bytes on disk, with CR LF line ends, since the tests compare it with the file and
// not with the box.
const QByteArray kBuiltInText =
    "<html>\r\n<head>\r\n   <meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=Shift_JIS\">\r\n   <title>Title</title>\r\n</head>\r\n<body>\r\n\r\n"
    "NewHtm\r\n\r\n</body>\r\n</html>\r\n";

TEST_F(MainWindowTest, controlsAndMenusCarryTheirNamesCaptionsAndShortcuts)
{
    Q2Vmain &w = open();
    EXPECT_EQ(w.windowTitle(), "Quillpad TextEditer");
    EXPECT_EQ(w.srcBox()->objectName(), "SrcBox");
    // This text fills the box until a document is opened, and other tests use it to tell that
    // nothing was opened.
    EXPECT_EQ(w.srcBox()->toPlainText(), "Open Html File\n");
    struct Control
    {
        const char *name, *caption;
    } controls[] = {{"RTFlabel", "Drop Htm File"}, {"image1", "C"}, {"Label2", ""}, {"SrcBoxLbl", ""}};
    for (const Control &c : controls) {
        auto *label = w.findChild<QLabel *>(c.name);
        // ASSERT, not EXPECT, because the next line uses the pointer and a missing label would
        // crash the run.
        ASSERT_TRUE(label) << c.name;
        EXPECT_EQ(label->text(), c.caption) << c.name;
    }
    struct Button
    {
        const char *name, *caption;
    } buttons[] = {{"Command5", "見る(F5)"}, {"Command2", "上書保存"}, {"Command4", "終了"}};
    for (const Button &b : buttons) {
        auto *button = w.findChild<QPushButton *>(b.name);
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), b.caption);
    }
    for (const char *name : {"Toolbar1", "Frame1", "List1", "pic1", "NS"})
        EXPECT_TRUE(w.findChild<QWidget *>(name)) << name;
    EXPECT_FALSE(w.findChild<QCheckBox *>("NS")->isEnabled());

    struct Command
    {
        const char *name, *caption, *shortcut;
        bool enabled;
    } commands[] = {
        {"mnOpen", "開く(O)", "Ctrl+O", true},
        {"mnFnew", "新規", "Ctrl+N", true},
        // Saving waits for a document.
        {"mnOverwrite", "上書保存(&S)", "Ctrl+S", false},
        {"mnSave", "名前を付けて保存", "Ctrl+Shift+S", false},
        {"mnEnd", "終了", "", true},
        {"mnrecent1", "1-", "", true},
        {"mnrecent5", "5-", "", true},
        {"mnuEditCut", "切り取り(&T)", "Ctrl+X", true},
        {"mnuEditDSelectAll", "すべて選択(&A)", "Ctrl+A", true},
        {"mnuEditRedo", "やり直し(&R)", "Ctrl+Y", true},
        {"mnSerch", "検索", "Ctrl+F", true},
        {"mnFindNext", "次を検索", "Ctrl+G", true},
        {"mnTable", "表の挿入", "F7", true},
        {"tatefrm", "縦書き", "F2", true},
        {"mncoldsp", "色分け表示する ", "F11", true},
        {"mnFS1", "9", "", true},
        {"mnAsist2", "辞書2( i-MODE)", "", true},
        {"mnAbout", "バージョン情報(M)", "Ctrl+M", true},
    };
    for (const Command &c : commands) {
        QAction *action = w.action(c.name);
        ASSERT_TRUE(action) << c.name;
        EXPECT_EQ(action->text(), c.caption) << c.name;
        EXPECT_EQ(action->shortcut().toString(), c.shortcut) << c.name;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.name;
    }
    // Hidden actions still exist and keep their state: drgmode is read from the settings and
    // written back although no one can see it.
    EXPECT_FALSE(w.action("mnuEditUndo")->isVisible());
    EXPECT_FALSE(w.action("drgmode")->isVisible());
    for (const char *name : {"mnFile", "mnuEdit", "mnInsert", "view", "doing", "mnHelp", "mnFS", "mnAsistm"})
        EXPECT_TRUE(w.menu(name)) << name;
    // The File menu's letter opens it with Alt; the visible caption stays "ファイル(F)".
    EXPECT_EQ(w.menu("mnFile")->title(), "ファイル(&F)");
}

TEST_F(MainWindowTest, openingReadsTheFileAndMakesTheWorkingCopyBesideIt)
{
    const QByteArray bytes = Cp932("<p>日本語</p>\r\n<br>");
    Q2Vmain &w = openDocument("Page.htm", bytes);
    EXPECT_EQ(w.srcBox()->toPlainText(), "<p>日本語</p>\n<br>");
    EXPECT_EQ(caption("RTFlabel"), "Page.htm");
    EXPECT_EQ(w.documentPath(), docs.file("Page.htm"));
    EXPECT_EQ(w.workingCopyTag(), docs.file("mokatmpPage.htm"));
    // Opening copies the bytes as they are. The missing line end after <br> is not added until a
    // save writes the text.
    EXPECT_EQ(docs.read("mokatmpPage.htm"), bytes);
    // The label counts bytes, not characters: the three kanji take two bytes each in this
    // encoding, so the 16 characters give "19Byte".
    EXPECT_EQ(caption("Label2"), QString::number(bytes.size()) + "Byte");
    EXPECT_FALSE(w.EditFrg());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    openDocument("other.htm", "x");
    EXPECT_FALSE(QFileInfo::exists(docs.file("mokatmpPage.htm")));
    EXPECT_TRUE(QFileInfo::exists(docs.file("mokatmpother.htm")));
}

TEST_F(MainWindowTest, aLargeDocumentIsWholeBeforeAnyCommandOrKeyUsesIt)
{
    // More than 300 KB, enough for the text to reach the box in portions, so that the window is
    // still loading when HtmFileOpen returns.
    QByteArray bytes;
    for (int i = 0; bytes.size() < 300 * 1024; ++i)
        bytes += Cp932(QString("<TR><TD>行 %1 日本語</TD></TR>\r\n").arg(i));
    // The box holds LF alone, so the expected text is the decoded file with each CR LF made one
    // character.
    const QString boxText = QString(DecodeText(bytes).text).replace("\r\n", "\n");

    // A command straight after opening writes the whole document.
    Q2Vmain &w = openDocument("big.htm", bytes);
    EXPECT_TRUE(w.isLoadingText());
    dialogs.push(Dialogs::Answer::Yes);
    // The save must first bring in the rest of the text; otherwise the file would be cut down to
    // the portion already in the box.
    w.overwriteSave();
    EXPECT_EQ(docs.read("big.htm"), bytes);
    EXPECT_FALSE(w.EditFrg());

    // A key straight after opening edits the whole document, and undoing it leaves it whole.
    openDocument("big.htm", bytes);
    EXPECT_TRUE(w.isLoadingText());
    type("x");
    EXPECT_EQ(w.srcBox()->toPlainText(), "x" + boxText);
    EXPECT_TRUE(w.EditFrg());
    w.srcBox()->undo();
    // Undo takes back the typed x alone. If loading were on the undo stack, this step could remove
    // part of the document.
    EXPECT_EQ(w.boxText(), boxText);

    // Left alone, the rest arrives from the event loop and is no edit.
    dialogs.push(Dialogs::Answer::No);
    dialogs.push(Dialogs::Answer::Yes);
    openDocument("big.htm", bytes);
    // Counted, so that a load that never ends fails the test instead of hanging it.
    for (int i = 0; i < 1000 && w.isLoadingText(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(w.isLoadingText());
    // Qt counts the closing paragraph separator as a character, hence the 1 taken off.
    EXPECT_EQ(w.srcBox()->document()->characterCount() - 1, boxText.size());
    EXPECT_EQ(w.srcBox()->textCursor().position(), 0);
    EXPECT_FALSE(w.EditFrg());
}

TEST_F(MainWindowTest, openingOverUnsavedEditsAsksTwice)
{
    // Refusing to save is not enough to lose the edits: the second question decides, and No there
    // keeps the old document open.
    struct Case
    {
        Dialogs::Answer save, discard;
        bool opened;
    } cases[] = {
        {Dialogs::Answer::No, Dialogs::Answer::No, false},
        {Dialogs::Answer::No, Dialogs::Answer::Yes, true},
        // Yes to saving shows the save dialog; cancelling it leaves the edits unsaved.
        {Dialogs::Answer::Yes, Dialogs::Answer::Yes, true},
    };
    for (const Case &c : cases) {
        window.reset();
        dialogs.messages.clear();
        openDocument("a.htm", "first");
        type("x");
        ASSERT_TRUE(window->EditFrg());
        docs.write("b.htm", "second");
        dialogs.push(c.save);
        // The file dialog comes between the two questions, so its reply is queued between their
        // answers. An empty path cancels it.
        if (c.save == Dialogs::Answer::Yes)
            dialogs.push(QString());
        dialogs.push(c.discard);
        window->HtmFileOpen(docs.file("b.htm"));
        EXPECT_EQ(dialogs.messages, QStringList({kAskSave, kAskDiscard}));
        EXPECT_EQ(window->srcBox()->toPlainText(), c.opened ? "second" : "xfirst");
        EXPECT_EQ(window->EditFrg(), !c.opened);
        // In none of the cases does the edited text reach the first document's file.
        EXPECT_EQ(docs.read("a.htm"), "first");
    }
}

TEST_F(MainWindowTest, filesThatCannotBeReadOrCopiedAreNamedAndTheDocumentStays)
{
    openDocument("a.htm", "kept");
    // A folder with a document's name exists but cannot be read as a file, which tells this
    // failure from a missing file.
    QDir(docs.path()).mkdir("folder.htm");
    QDir(docs.path()).mkdir("mokatmpb.htm"); // the working copy of b.htm cannot be written
    docs.write("b.htm", "other");
    struct Case
    {
        QString path;
        // A path that does not exist is passed over in silence; the other two failures show one
        // message each.
        bool messaged;
    } cases[] = {
        {docs.file("missing.htm"), false}, {docs.file("folder.htm"), true}, {docs.file("b.htm"), true}};
    for (const Case &c : cases) {
        dialogs.messages.clear();
        window->HtmFileOpen(c.path);
        EXPECT_EQ(dialogs.messages.size(), c.messaged ? 1 : 0) << c.path.toStdString();
        if (c.messaged) {
            EXPECT_TRUE(dialogs.messages.value(0).contains(c.path.section('/', -1)))
                << dialogs.messages.value(0).toStdString();
        }
        // The old text and its working copy must outlast the attempt, so nothing of the old
        // document may be given up before the new working copy is written. The case of b.htm
        // depends on that, as it fails only at this late step.
        EXPECT_EQ(window->srcBox()->toPlainText(), "kept");
        EXPECT_EQ(window->workingCopyTag(), docs.file("mokatmpa.htm"));
        EXPECT_EQ(docs.read("mokatmpa.htm"), "kept");
    }
}

TEST_F(MainWindowTest, openCommandOffersHtmlFilesAndCancelChangesNothing)
{
    Q2Vmain &w = openDocument("a.htm", "text");
    // No reply is queued for the first call, and the dialog then behaves as cancelled.
    w.openCommand();
    // The request records the starting path, the filter's name and its patterns. The dialog starts
    // from the document now open.
    EXPECT_EQ(dialogs.fileRequests.value(0), docs.file("a.htm") + "|Htm|*.Htm;*.Html");
    EXPECT_EQ(w.srcBox()->toPlainText(), "text");
    dialogs.push(docs.write("b.html", "bee"));
    w.openCommand();
    EXPECT_EQ(w.srcBox()->toPlainText(), "bee");
}

TEST_F(MainWindowTest, saveAsOntoAnExistingFileAsksThenMakesItTheDocument)
{
    // The file already ends in CR LF, so "a" with x in front is saved as "xa" and one line end,
    // not two.
    struct Case
    {
        Dialogs::Answer replace;
        QByteArray expected;
    } cases[] = {{Dialogs::Answer::No, "old b"}, {Dialogs::Answer::Yes, "xa\r\n"}};
    for (const Case &c : cases) {
        window.reset();
        dialogs.messages.clear();
        openDocument("a.htm", "a\r\n");
        docs.write("b.htm", "old b");
        type("x");
        // The path goes first, because the replace question can be asked only once a name is
        // chosen.
        dialogs.push(docs.file("b.htm"));
        dialogs.push(c.replace);
        window->saveAsCommand();
        EXPECT_EQ(dialogs.messages, QStringList({kAskReplace}));
        EXPECT_EQ(docs.read("b.htm"), c.expected);
        const bool saved = c.replace == Dialogs::Answer::Yes;
        EXPECT_EQ(window->EditFrg(), !saved);
        // After a refusal the document stays a.htm in every respect: flag, working copy and recent
        // list. After a save all of them move to b.htm, and the old working copy is deleted.
        EXPECT_EQ(window->workingCopyTag(), docs.file(saved ? "mokatmpb.htm" : "mokatmpa.htm"));
        EXPECT_EQ(QFileInfo::exists(docs.file("mokatmpa.htm")), !saved);
        EXPECT_EQ(window->rece(1), docs.file(saved ? "b.htm" : "a.htm"));
        if (saved) {
            EXPECT_EQ(window->Srcboxstr(), "xa\n");
        }
    }
}

TEST_F(MainWindowTest, newDocumentsTakeTheNextFreeNameTheTemplateAndTheCaret)
{
    struct Case
    {
        // "no template" is a marker for the test itself: it leaves Template.dat unwritten, so the
        // built-in page is expected.
        QByteArray templ, expected;
    } cases[] = {
        {"", kBuiltInText}, {"no template", kBuiltInText}, {"<html>\r\n<body>\r\n", "<html>\r\n<body>\r\n"}};
    for (const Case &c : cases) {
        // Each case has a program folder of its own, so numbering starts again at 0 and no
        // template is left from the case before.
        TestProgramFolder folder;
        window.reset();
        if (c.templ != "no template")
            folder.write("Template.dat", c.templ);
        Q2Vmain &w = open();
        w.newCommand();
        // The first document is on disk by now, so this one takes number 1. It was not edited, so
        // no question comes up.
        w.newCommand();
        EXPECT_EQ(folder.read("HtmNew/0NewHtm.Htm"), c.expected);
        EXPECT_EQ(folder.read("HtmNew/1NewHtm.Htm"), c.expected);
        EXPECT_EQ(w.documentPath(), folder.file("HtmNew/1NewHtm.Htm"));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        // In the box a line end is one character: 6 + 1 for the first line, 6 + 1 for the second,
        // three spaces and the "<" make 18.
        if (c.expected.startsWith(kBuiltInText)) {
            EXPECT_EQ(w.srcBox()->textCursor().position(), 18); // offset 20 counting CR LF: before "meta"
        }
    }
}

TEST_F(MainWindowTest, typingBeforeAnyDocumentAsksToCreateOne)
{
    Q2Vmain &w = open();
    dialogs.push(Dialogs::Answer::No);
    // The key is refused along with the new document, and the text shown at the start is cleared
    // as well.
    type("x");
    EXPECT_EQ(dialogs.messages, QStringList({"Create newfile?"}));
    EXPECT_EQ(w.srcBox()->toPlainText(), "");
    EXPECT_TRUE(w.workingCopyTag().isEmpty());
    EXPECT_FALSE(w.EditFrg());

    window.reset();
    dialogs.messages.clear();
    Q2Vmain &again = open();
    dialogs.push(Dialogs::Answer::Yes);
    type("x");
    EXPECT_EQ(dialogs.messages, QStringList({"Create newfile?"}));
    EXPECT_EQ(again.documentPath(), program.file("HtmNew/0NewHtm.Htm"));
    EXPECT_TRUE(again.EditFrg());

    // A new document that cannot be made leaves no document, and says why.
    window.reset();
    dialogs.messages.clear();
    // This folder takes the place of the fixture's program folder, and the file named HtmNew keeps
    // the folder of that name from being made.
    TestProgramFolder blocked;
    blocked.write("HtmNew", "a file where the folder belongs");
    Q2Vmain &failed = open();
    dialogs.push(Dialogs::Answer::Yes);
    type("x");
    // The question comes first and the failure second; the second message must name the path that
    // could not be made.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(blocked.file("HtmNew")));
    EXPECT_TRUE(failed.workingCopyTag().isEmpty());
    EXPECT_EQ(failed.srcBox()->toPlainText(), "");

    window.reset();
    dialogs.messages.clear();
    Q2Vmain &third = open();
    // Deleting the text shown at the start is no attempt to write a document, so it brings no
    // question and sets no flag.
    third.srcBox()->selectAll();
    QTest::keyClick(third.srcBox(), Qt::Key_Delete);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(third.EditFrg());
}

TEST_F(MainWindowTest, overwriteSaveKeepsTheBackupAndWritesTheWorkingCopyOverTheDocument)
{
    Q2Vmain &w = openDocument("a.htm", "old");
    type("X");
    dialogs.push(Dialogs::Answer::Yes);
    w.overwriteSave();
    EXPECT_EQ(dialogs.messages, QStringList({kAskOverwrite}));
    EXPECT_EQ(docs.read("a.htm"), "Xold\r\n");
    EXPECT_EQ(docs.read("BkMOKAa.htm"), "old");
    EXPECT_EQ(docs.read("mokatmpa.htm"), "Xold\r\n");
    // Four characters and the added CR LF make 6 bytes.
    EXPECT_EQ(caption("Label2"), "6Byte");
    EXPECT_FALSE(w.EditFrg());

    type("Y");
    dialogs.push(Dialogs::Answer::Yes);
    w.overwriteSave();
    EXPECT_EQ(docs.read("a.htm"), "XYold\r\n");
    // The backup holds the document as it was just before this save, so the second save replaces
    // the first backup and "old" is gone from disk.
    EXPECT_EQ(docs.read("BkMOKAa.htm"), "Xold\r\n");

    type("Z");
    dialogs.push(Dialogs::Answer::No);
    w.overwriteSave();
    EXPECT_EQ(docs.read("a.htm"), "XYold\r\n");
    // The question comes before any writing: after No even the working copy still has the text of
    // the last save.
    EXPECT_EQ(docs.read("mokatmpa.htm"), "XYold\r\n");
    EXPECT_TRUE(w.EditFrg());
}

TEST_F(MainWindowTest, overwriteSaveWritesTheDocumentBackInItsOwnEncoding)
{
    // CP932 with half-width katakana, UTF-8 without a mark, UTF-8 with a byte order mark, and
    // plain ASCII. The ü has no place in CP932, so that text can come back whole only as UTF-8.
    const QByteArray cases[] = {Cp932("<p>日本語 ｶﾀｶﾅ</p>"), QString("<p>日本語 ü</p>").toUtf8(),
                                "\xEF\xBB\xBF" + QString("<p>日本語</p>").toUtf8(), "plain\r\ntext"};
    for (const QByteArray &bytes : cases) {
        window.reset();
        Q2Vmain &w = openDocument("enc.htm", bytes);
        dialogs.push(Dialogs::Answer::Yes);
        w.overwriteSave();
        // Nothing was typed, yet the save still writes. The result differs from the original by
        // the closing line end alone, and the byte order mark is kept.
        EXPECT_EQ(docs.read("enc.htm"), bytes + "\r\n");
    }
}

TEST_F(MainWindowTest, overwriteSaveIntoAFolderNamedLikeTheDocument)
{
    // The name occurs twice in the path. Only the last part may change when the backup's path is
    // built; changing the first match would point to a folder that does not exist.
    QDir(docs.path()).mkdir("a.htm");
    Q2Vmain &w = openDocument("a.htm/a.htm", "in");
    dialogs.push(Dialogs::Answer::Yes);
    w.overwriteSave();
    EXPECT_EQ(docs.read("a.htm/a.htm"), "in\r\n");
    EXPECT_EQ(docs.read("a.htm/BkMOKAa.htm"), "in");
}

TEST_F(MainWindowTest, aFailedBackupStopsOverwriteSaveWithTheDocumentUntouched)
{
    Q2Vmain &w = openDocument("a.htm", "old");
    // A folder in the backup's place makes that copy fail. The document is written only after its
    // backup, so it still reads "old" below.
    QDir(docs.path()).mkdir("BkMOKAa.htm");
    type("X");
    dialogs.push(Dialogs::Answer::Yes);
    w.overwriteSave();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(docs.file("BkMOKAa.htm")));
    EXPECT_EQ(docs.read("a.htm"), "old");
    EXPECT_TRUE(w.EditFrg());
}

TEST_F(MainWindowTest, recentListKeepsTheOrderAndReopens)
{
    const QString a = docs.write("a.htm", "A"), b = docs.write("b.htm", "B");
    Q2Vmain &w = open();
    for (const QString &path : {a, b, a})
        w.HtmFileOpen(path);
    EXPECT_EQ(w.rece(1), a);
    EXPECT_EQ(w.rece(2), b);
    // Opening a again adds a new entry and leaves the earlier one, so the list may hold the same
    // path twice.
    EXPECT_EQ(w.rece(3), a);
    EXPECT_EQ(w.action("mnrecent4")->text(), "4-");
    EXPECT_TRUE(w.action("mnrecent1")->text().startsWith("1-"));
    EXPECT_TRUE(w.action("mnrecent1")->text().endsWith("a.htm"));
    // Long paths are shortened to fit 32 characters, with the number at the front and the file
    // name at the end both kept.
    EXPECT_LE(w.action("mnrecent1")->text().size(), 32);
    // The list reaches the settings as files are opened, without waiting for the window to close.
    EXPECT_EQ(settings.value("recent", "2", ""), b);

    // The second entry is b, and opening it puts b first and moves a to second place, where the
    // next trigger finds it.
    w.action("mnrecent2")->trigger();
    EXPECT_EQ(w.srcBox()->toPlainText(), "B");
    QFile::remove(a);
    w.action("mnrecent2")->trigger();
    EXPECT_EQ(w.srcBox()->toPlainText(), "B");
    // A file that has gone leaves both the box and the list as they were; its entry is not
    // removed.
    EXPECT_EQ(w.rece(2), a);

    window.reset();
    Q2Vmain &again = open();
    EXPECT_EQ(again.rece(1), b);
    EXPECT_TRUE(again.action("mnrecent1")->text().endsWith("b.htm"));
}

TEST_F(MainWindowTest, settingsAreReadAtLoadAndWrittenAtExit)
{
    Q2Vmain &first = open();
    // With an empty store these are the defaults, and closing writes them out.
    EXPECT_TRUE(first.action("mnAsist1")->isChecked());
    EXPECT_TRUE(first.action("drgmode")->isChecked());
    EXPECT_EQ(first.srcBox()->font().pointSizeF(), 9);
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(settings.value("Q2Vmain", "asistmode", "?"), "1");
    EXPECT_EQ(settings.value("Q2Vmain", "dragmode", "?"), "True");
    EXPECT_EQ(settings.value("Q2Vmain", "font", "?"), "9");

    // Changed to values that differ from the defaults, so that the next window can show them only
    // by reading the store.
    settings.setValue("Q2Vmain", "asistmode", "");
    settings.setValue("Q2Vmain", "dragmode", "False");
    settings.setValue("Q2Vmain", "font", "11");
    window.make(settings, dialogs);
    window->Load();
    EXPECT_TRUE(window->action("mnAsist0")->isChecked());
    EXPECT_FALSE(window->action("mnAsist1")->isChecked());
    EXPECT_FALSE(window->action("drgmode")->isChecked());
    EXPECT_EQ(window->srcBox()->font().pointSizeF(), 11);
    window->action("mnAsist0")->setChecked(false);
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(settings.value("Q2Vmain", "asistmode", "?"), "");
    EXPECT_EQ(settings.value("Q2Vmain", "dragmode", "?"), "False");
    EXPECT_EQ(settings.value("Q2Vmain", "font", "?"), "11");
}

TEST_F(MainWindowTest, quittingWithUnsavedEditsAsksAndTheWorkingCopyGoes)
{
    struct Case
    {
        bool closeBox;
        // The replies in the order they are used: an answer to the save question, then a path for
        // the save dialog.
        QList<ScriptedDialogs::Reply> answers;
        bool unloaded;
    } cases[] = {
        {true, {Dialogs::Answer::Cancel}, false},
        {false, {Dialogs::Answer::Cancel}, false},
        {false, {Dialogs::Answer::Yes, QString()}, false}, // save dialog cancelled
        {true, {Dialogs::Answer::No}, true},
        {false, {Dialogs::Answer::No}, true},
    };
    for (const Case &c : cases) {
        window.reset();
        dialogs.messages.clear();
        openDocument("a.htm", "a");
        type("x");
        for (const ScriptedDialogs::Reply &answer : c.answers)
            dialogs.push(answer);
        QSignalSpy ended(window.get(), &Q2Vmain::programEnded);
        // The close box and the quit command must ask the same question and treat its answers
        // alike.
        if (c.closeBox)
            window->close();
        else
            window->quitWithQuestion();
        EXPECT_EQ(dialogs.messages, QStringList({kAskSave}));
        EXPECT_EQ(ended.count(), c.unloaded ? 1 : 0);
        // The working copy goes only when the window really unloads; a cancelled exit still needs
        // it for the open document.
        EXPECT_EQ(QFileInfo::exists(docs.file("mokatmpa.htm")), !c.unloaded);
        EXPECT_EQ(docs.read("a.htm"), "a");
    }
}

TEST_F(MainWindowTest, dropModeFollowsTheMouseAndTheSelection)
{
    Q2Vmain &w = openDocument("a.htm", "some text");
    QWidget *viewport = w.srcBox()->viewport();
    // Events go to the viewport, because a scroll area receives its mouse input there and not on
    // the box itself.
    auto mouse = [viewport](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF inside(20, 10);
        QMouseEvent event(type, inside, viewport->mapToGlobal(inside), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    EXPECT_EQ(w.dropMode(), Q2Vmain::DropMode::None);
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.dropMode(), Q2Vmain::DropMode::Manual);
    w.srcBox()->selectAll();
    // Pressing on selected text may begin a drag out of the box, which is a different mode from a
    // pointer merely passing over.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(w.dropMode(), Q2Vmain::DropMode::Automatic);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w.dropMode(), Q2Vmain::DropMode::None);
    // Selected again, because the click above may have cleared the selection.
    w.srcBox()->selectAll();
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.dropMode(), Q2Vmain::DropMode::None); // refused while text is selected
}

TEST_F(MainWindowTest, commandLineOpensOneHtmlFileOrNothing)
{
    docs.write("my page.htm", "spaced");
    docs.write("CAPS.HTML", "caps");
    docs.write("notes.txt", "text");
    struct Case
    {
        // A path with spaces works without quotes, so the line is taken whole and not split at
        // spaces. Two quoted paths together open nothing, and the extension is matched without
        // regard to case.
        QString commandLine, expected;
    } cases[] = {
        {"\"" + docs.file("my page.htm") + "\"", "spaced"},
        {docs.file("my page.htm"), "spaced"},
        {docs.file("CAPS.HTML"), "caps"},
        {docs.file("missing.htm"), "Open Html File\n"},
        {docs.file("notes.txt"), "Open Html File\n"},
        {"\"" + docs.file("CAPS.HTML") + "\" \"" + docs.file("my page.htm") + "\"", "Open Html File\n"},
        {"", "Open Html File\n"},
    };
    for (const Case &c : cases) {
        // Made without loading, since the start procedure is what brings the window up.
        window.make(settings, dialogs);
        RunStartProcedure(*window, c.commandLine, docs.path());
        EXPECT_EQ(window->srcBox()->toPlainText(), c.expected) << c.commandLine.toStdString();
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(MainWindowTest, previewShowsTheTextWrittenByTheRefresh)
{
    Q2Vmain &w = openDocument("page.htm", "<p>first</p>");
    QWebEngineView *browser = w.preview()->srcbox1();
    // The view is captured by reference, so once browser is set again below, the same lambda reads
    // the new preview.
    auto pageText = [&browser] {
        // The answer may come after the wait gave up: it must not write into a finished frame.
        auto answer = std::make_shared<std::optional<QString>>();
        browser->page()->toPlainText([answer](const QString &t) { *answer = t; });
        (void)QTest::qWaitFor([&] { return answer->has_value(); }, 10000);
        return answer->value_or(QString());
    };
    auto pageShows = [&](const QString &part) {
        // The page loads in its own time, so its text is asked for again and again until the part
        // appears or 30 seconds pass.
        return QTest::qWaitFor([&] { return pageText().contains(part); }, 30000);
    };
    EXPECT_TRUE(pageShows("first"));
    // Opening leaves the caret at the start, and the second paragraph has to follow the first.
    w.srcBox()->moveCursor(QTextCursor::End);
    type("<p>second</p>");
    QTest::keyClick(w.srcBox(), Qt::Key_F5);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return docs.read("mokatmppage.htm") == "<p>first</p><p>second</p>\r\n"; }, 5000));
    // 12 bytes for the first paragraph, 13 for the second and 2 for the added line end.
    EXPECT_EQ(caption("Label2"), "27Byte");
    EXPECT_TRUE(w.preview()->isVisible());
    EXPECT_TRUE(pageShows("second"));
    // A refresh writes the working copy alone; the document waits for a save.
    EXPECT_EQ(docs.read("page.htm"), "<p>first</p>");

    // A closed preview is made again, and the refresh shows the working copy in it.
    QPointer<webform> closed = w.preview();
    closed->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 5000));
    w.RrloadWab();
    // The old view went with the closed form, so the pointer must be fetched again before the page
    // is read.
    browser = w.preview()->srcbox1();
    EXPECT_TRUE(pageShows("second"));
}

} // namespace
