/*
 * Drives the whole program through real key presses, clicks and window activation, and checks the
 * document text, focus, status bar, saved files and questions. Each test normally starts with
 * open(), which loads and shows the main window, waits until it is active and then opens page.htm
 * from the test folder. Dialog answers are queued before the action that asks for them. Results
 * that arrive through the event loop, such as focus changes and the web preview, are polled with
 * waitFor. The box holds bare \n line ends even when the file has \r\n, so expected texts differ
 * between box and disk.
 */
#include "inkwell/generators/fontform.h"
#include "inkwell/generators/wakuform.h"
#include "inkwell/preview/webform.h"
#include "inkwell/shell/commandnames.h"
#include "inkwell/editing/findform.h"
#include "tests/inkwell/mainwindowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Lets events run until the condition holds or two seconds have passed.
bool waitFor(const std::function<bool()> &condition)
{
    // 200 rounds of 10 ms make the two seconds; time spent inside the condition comes on top. The
    // condition is tested once more on return, so a change during the last wait still counts. It
    // may therefore run again after it has held and must bear repeating.
    for (int i = 0; i < 200 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

// The program on screen with a document open, as a user starts it.
struct Everyday : MainWindowFixture
{
    Q2Vmain &open(const QByteArray &bytes = "<p>abc</p>\r\n")
    {
        load();
        window->show();
        window->activateWindow();
        // The keyboard tests need an active window, as focus depends on it. This is EXPECT because
        // the ASSERT macros return without a value, which a function returning a reference cannot
        // do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->HtmFileOpen(docs.write("page.htm", bytes));
        return *window;
    }
    QPlainTextEdit *box() const { return window->srcBox(); }
    QString status(const char *name) const { return window->findChild<QLabel *>(name)->text(); }
    void caretAt(int position)
    {
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(position);
        box()->setTextCursor(cursor);
    }
};

TEST_F(Everyday, thePreviewNeverTakesTheKeyboard_aKeyTypedInItGoesToTheDocument)
{
    Q2Vmain &w = open();
    webform *preview = w.preview();
    // The focus checks mean little until the page has loaded, since a web view may take the focus
    // while loading. The short wait after the signal lets late focus events arrive as well.
    QSignalSpy loaded(preview->srcbox1(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(20000));
    QTest::qWait(50);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &w);
    EXPECT_EQ(QApplication::focusWidget(), box());

    // The user switches to the preview and types: the letter lands in the document.
    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    caretAt(0);
    // A web view hands its keyboard input to an inner widget set as its focus proxy, so the key
    // goes there, or to the view itself if there is no proxy.
    QTest::keyClick(preview->srcbox1()->focusProxy() ? preview->srcbox1()->focusProxy() : preview->srcbox1(),
                    Qt::Key_X, Qt::NoModifier);
    EXPECT_TRUE(waitFor([&] { return w.boxText() == "x<p>abc</p>\n"; })) << w.boxText().toStdString();
    // Typing in the preview also brings the main window back to the front.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    // A digit in the width box stays there.
    auto *width = preview->findChild<QComboBox *>("Combo2");
    // End puts the cursor behind the existing digits, so the 0 is appended and can be looked for
    // at the end.
    QTest::keyClick(width->lineEdit(), Qt::Key_End);
    QTest::keyClick(width->lineEdit(), Qt::Key_0);
    EXPECT_TRUE(width->currentText().endsWith('0'));
    EXPECT_EQ(w.boxText(), "x<p>abc</p>\n");
}

TEST_F(Everyday, altOpensEveryMenuAndNeverTypes)
{
    Q2Vmain &w = open();
    const struct
    {
        Qt::Key letter;
        QString menu;
    } menus[] = {{Qt::Key_F, Names::mnFile}, {Qt::Key_E, Names::mnuEdit}, {Qt::Key_I, Names::mnInsert},
                 {Qt::Key_V, Names::view},   {Qt::Key_D, Names::doing},   {Qt::Key_H, Names::mnHelp}};
    for (const auto &m : menus) {
        // Each round starts from the box, so the Alt key is pressed where a user would be typing.
        box()->setFocus();
        QTest::keyClick(box(), m.letter, Qt::AltModifier);
        QMenu *menu = w.menu(m.menu);
        EXPECT_TRUE(waitFor([menu] { return menu->isVisible(); })) << m.menu.toStdString();
        // Escape closes the menu, a second Escape leaves the menu bar, as a user does.
        QTest::keyClick(menu, Qt::Key_Escape);
        // Closing a menu opened by keyboard can leave the focus on the menu bar. The second Escape
        // is sent just when the focus is not yet back in the box, so the box itself never receives
        // one.
        if (QWidget *focused = QApplication::focusWidget(); focused != box())
            QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_TRUE(waitFor([menu] { return !menu->isVisible(); }));
    }
    box()->setFocus();
    // Alt+Q belongs to none of the menus above. It must neither type a q nor mark the document as
    // edited.
    QTest::keyClick(box(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(w.boxText(), "<p>abc</p>\n");
    EXPECT_FALSE(w.EditFrg());
}

TEST_F(Everyday, tabLeavesTheDialogsTextBoxes_ctrlTabTypesATab)
{
    open();
    InkwellCommands &commands = window.commands();
    // The braces are evaluated from left to right, so showFont() has run before Text2 is looked up
    // on the font form.
    QPlainTextEdit *boxes[] = {commands.showWaku()->findChild<QPlainTextEdit *>("Text1"),
                               commands.showFont()->findChild<QPlainTextEdit *>("Text1"),
                               commands.fontForm()->findChild<QPlainTextEdit *>("Text2")};
    for (QPlainTextEdit *text : boxes) {
        ASSERT_TRUE(text);
        text->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(text->window()));
        text->setFocus();
        const QString before = text->toPlainText();
        QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
        // Ctrl+Tab adds exactly one character. The plain Tab that follows must move the focus away
        // and leave the length as it is.
        EXPECT_EQ(text->toPlainText().size(), before.size() + 1)
            << text->window()->objectName().toStdString();
        EXPECT_TRUE(text->toPlainText().contains('\t'));
        QTest::keyClick(text, Qt::Key_Tab);
        EXPECT_FALSE(text->hasFocus()) << text->window()->objectName().toStdString();
        EXPECT_EQ(text->toPlainText().size(), before.size() + 1);
    }
}

TEST_F(Everyday, ctrlSSavesOverTheDocument_bothSavesWaitForADocument)
{
    load();
    // Checked after load() but before open(), while there is no document that could be saved.
    EXPECT_FALSE(window->action(Names::mnOverwrite)->isEnabled());
    EXPECT_FALSE(window->action(Names::mnSave)->isEnabled());
    Q2Vmain &w = open();
    EXPECT_TRUE(w.action(Names::mnOverwrite)->isEnabled());
    EXPECT_TRUE(w.action(Names::mnSave)->isEnabled());
    caretAt(0);
    QTest::keyClicks(box(), "abc");
    dialogs.push(Dialogs::Answer::Yes);
    QTest::keyClick(box(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages, QStringList{"ファイルを上書き保存します。"});
    // The box works with \n, yet the save writes the file's own \r\n back. The backup checked next
    // holds the bytes from before the save.
    EXPECT_EQ(docs.read("page.htm"), "abc<p>abc</p>\r\n");
    EXPECT_EQ(docs.read("BkMOKApage.htm"), "<p>abc</p>\r\n");
    EXPECT_FALSE(w.EditFrg());
}

// Undo restores the text but not the edited mark, so the program still asks. The answers are used
// in order: No to saving the changes, then Yes to discarding them. Comparing the complete message
// list shows that neither question is repeated.
TEST_F(Everyday, newAfterAnUndoneEdit_asksEachQuestionOnce)
{
    Q2Vmain &w = open();
    caretAt(0);
    QTest::keyClicks(box(), "x");
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(w.boxText(), "<p>abc</p>\n");
    ASSERT_TRUE(w.EditFrg());
    dialogs.push(Dialogs::Answer::No);
    dialogs.push(Dialogs::Answer::Yes);
    QTest::keyClick(box(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages, QStringList({"変更を保存しますか。", "現在の編集を破棄します。"}));
    EXPECT_TRUE(w.documentPath().endsWith("0NewHtm.Htm"));
    EXPECT_EQ(box()->accessibleName(), "ソース 0NewHtm.Htm");
}

TEST_F(Everyday, undoAndRedoWithTheUsualKeys)
{
    Q2Vmain &w = open();
    caretAt(0);
    // Both letters form one undo step, so a single Ctrl+Z below removes them together.
    QTest::keyClicks(box(), "xy");
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.boxText(), "<p>abc</p>\n");
    QTest::keyClick(box(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.boxText(), "xy<p>abc</p>\n");
    // Undone again so that Ctrl+Shift+Z has something to redo; otherwise the text would match even
    // if that key did nothing.
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.boxText(), "xy<p>abc</p>\n");
}

TEST_F(Everyday, theStatusBarShowsNameModifiedMarkEncodingLineEndsAndCaret)
{
    // The text has non-ASCII bytes, which give the encoding check something to detect, and bare \n
    // line ends, unlike the second document's \r\n.
    Q2Vmain &w = open(QByteArray("<p>\xe6\x97\xa5\xe6\x9c\xac</p>\nline two\n"));
    EXPECT_EQ(status("statusName"), "page.htm");
    EXPECT_EQ(w.findChild<QLabel *>("statusName")->toolTip(), docs.file("page.htm"));
    EXPECT_EQ(status("statusModified"), "");
    EXPECT_EQ(status("statusEncoding"), "UTF-8");
    EXPECT_EQ(status("statusLineEnds"), "LF");
    EXPECT_EQ(status("statusPosition"), "行 1, 列 1");
    QTest::keyClick(box(), Qt::Key_Down);
    QTest::keyClick(box(), Qt::Key_Right);
    QTest::keyClick(box(), Qt::Key_Right);
    EXPECT_EQ(status("statusPosition"), "行 2, 列 3");
    QTest::keyClicks(box(), "z");
    EXPECT_EQ(status("statusModified"), "変更あり");

    w.HtmFileOpen(docs.write("sjis.htm", Cp932("<p>日本</p>\r\n")));
    dialogs.push(Dialogs::Answer::No);
    dialogs.push(Dialogs::Answer::Yes);
    w.HtmFileOpen(docs.file("sjis.htm"));
    EXPECT_EQ(status("statusName"), "sjis.htm");
    EXPECT_EQ(status("statusModified"), "");
    EXPECT_EQ(status("statusEncoding"), "Shift_JIS");
    EXPECT_EQ(status("statusLineEnds"), "CRLF");

    // Label2's size text shows whole inside its frame.
    auto *label2 = w.findChild<QLabel *>("Label2");
    // The size is that of the file in Shift_JIS: 3 for the opening tag, 2 + 2 for the kanji, 4 for
    // the closing tag and 2 for \r\n make 13. As UTF-8 the kanji would take 6 bytes and the sum
    // would be 15.
    EXPECT_EQ(label2->text(), "13Byte");
    EXPECT_GE(label2->height(), label2->sizeHint().height());
    // geometry() is in the parent's coordinates, so it is compared with the parent's rect(), not
    // with its geometry.
    EXPECT_TRUE(label2->parentWidget()->rect().contains(label2->geometry()));
}

// Without regard to case, td stands at 1, 7, 11 and 17 in this text. The steps below walk through
// these positions forwards and backwards.
TEST_F(Everyday, findAgainFromTheBoxWraps_replaceAllIsOneUndo)
{
    Q2Vmain &w = open("<td>a</td><TD>b</TD>\r\n");
    QTest::keyClick(box(), Qt::Key_F, Qt::ControlModifier);
    FindForm *find = window.commands().findForm();
    ASSERT_TRUE(find);
    QTest::keyClicks(find->Combo1()->lineEdit(), "td");
    QTest::keyClick(find->Combo1()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box()->textCursor().selectionStart(), 1);

    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(box()->textCursor().selectionStart(), 7);
    // From 7 the three presses go to 11, to 17 and, past the end, round to 1.
    QTest::keyClick(box(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(box()->textCursor().selectionStart(), 1);
    EXPECT_EQ(w.statusBar()->currentMessage(), "文書の末尾まで検索したので、先頭から検索しました。");
    // Nothing matches before 1, so searching backwards wraps to the last match, at 17.
    QTest::keyClick(box(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box()->textCursor().selectionStart(), 17);

    QTest::keyClicks(find->Text1(), "th");
    QTest::mouseClick(find->Command4(), Qt::LeftButton);
    EXPECT_EQ(w.boxText(), "<th>a</th><th>b</th>\n");
    EXPECT_EQ(w.statusBar()->currentMessage(), "4 か所を置換しました。");
    EXPECT_TRUE(w.EditFrg());
    box()->setFocus();
    // One Ctrl+Z has to bring back all four places, capitals included.
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.boxText(), "<td>a</td><TD>b</TD>\n");

    // Case counts when the box says so.
    QTest::mouseClick(find->Check1(), Qt::LeftButton);
    QTest::mouseClick(find->Command4(), Qt::LeftButton);
    EXPECT_EQ(w.boxText(), "<th>a</th><TD>b</TD>\n");
}

TEST_F(Everyday, aDocumentChangedOnDisk_isToldOnceAndMayBeReadAgain)
{
    Q2Vmain &w = open();
    caretAt(0);
    QTest::keyClicks(box(), "mine ");
    // The pause sets the outside write apart in time from the opening, so that the file's
    // modification time can differ.
    QTest::qWait(20);
    docs.write("page.htm", "<p>theirs</p>\r\n");

    // The program notices a changed file when its window becomes active again. A second window
    // takes the activation and gives it back, and the remaining events are processed before the
    // checks.
    auto reactivate = [&] {
        auto *other = new QWidget;
        other->show();
        other->activateWindow();
        // Only the activation event matters here, not whether the platform reports it.
        (void)QTest::qWaitForWindowActive(other);
        delete other;
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w);
        QCoreApplication::processEvents();
    };
    // The unsaved words bring the warning about lost edits. No keeps them, and coming back again
    // must not repeat the question for the same change.
    dialogs.push(Dialogs::Answer::No);
    reactivate();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("保存していない編集は失われます"))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(w.boxText(), "mine <p>abc</p>\n");
    reactivate();
    EXPECT_EQ(dialogs.messages.size(), 1); // told once

    // A further write counts as a new change and is asked about again. Yes replaces the text with
    // the file's and clears the edited mark.
    docs.write("page.htm", "<p>theirs again</p>\r\n");
    dialogs.push(Dialogs::Answer::Yes);
    reactivate();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(w.boxText(), "<p>theirs again</p>\n");
    EXPECT_FALSE(w.EditFrg());

    // A deleted file is reported too, and the text in the box stays, as it may be the last copy.
    QFile::remove(docs.file("page.htm"));
    reactivate();
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_TRUE(dialogs.messages[2].contains("削除されました"));
    EXPECT_EQ(w.boxText(), "<p>theirs again</p>\n");
}

// The page's text and vertical scroll position, read from the view.
QString pageText(QWebEngineView *view)
{
    // The script answers later through the event loop, so waitFor keeps events running until the
    // callback has set done. Without an answer in two seconds the result is empty. Just the text
    // is fetched here; callers ask the page for its scroll position.
    QString text;
    bool done = false;
    view->page()->runJavaScript(QStringLiteral("document.body.innerText"), [&](const QVariant &v) {
        text = v.toString();
        done = true;
    });
    waitFor([&] { return done; });
    return text;
}

TEST_F(Everyday, livePreviewFollowsTheTyping_keepsItsPlaceAndLeavesTheFocus)
{
    QByteArray page = "<html><body>\r\n";
    for (int i = 0; i < 200; ++i)
        page += "<p>line " + QByteArray::number(i) + "</p>\r\n";
    page += "</body></html>\r\n";
    Q2Vmain &w = open(page);
    webform *preview = w.preview();
    QWebEngineView *view = preview->srcbox1();
    ASSERT_TRUE(waitFor([&] { return pageText(view).contains("line 199"); }));

    w.action(Names::mnAutoPreview)->trigger();
    ASSERT_TRUE(w.action(Names::mnAutoPreview)->isChecked());
    view->page()->runJavaScript(QStringLiteral("window.scrollTo(0, 600)"));
    // Scroll positions may be fractional, so 599 is accepted for 600.
    ASSERT_TRUE(waitFor([&] { return view->page()->scrollPosition().y() >= 599; }));

    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    box()->setFocus();
    // The word has to land inside the body to be rendered. It goes at the very end, far below the
    // visible part, so showing it does not depend on where the preview is scrolled.
    caretAt(int(w.boxText().indexOf("</body>")));
    QTest::keyClicks(box(), "typedword");
    // Within a second of the pause the preview shows the word, at the same place.
    EXPECT_TRUE(waitFor([&] { return pageText(view).contains("typedword"); }));
    // The scroll position is polled separately, since a refreshed page may regain it a little
    // after its text appears.
    EXPECT_TRUE(waitFor([&] { return view->page()->scrollPosition().y() >= 599; }))
        << view->page()->scrollPosition().y();
    EXPECT_EQ(QApplication::focusWidget(), box());
    EXPECT_EQ(QApplication::activeWindow(), &w);
    // The switch is stored.
    dialogs.push(Dialogs::Answer::No);
    // The typed word is unsaved, so the queued No is there for the question about saving. The
    // setting is read after closing and is stored as the text True.
    w.close();
    EXPECT_EQ(settings.value("Q2Vmain", "autopreview", ""), "True");
}

} // namespace
