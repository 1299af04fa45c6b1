/*
 * Drives the find dialog as a user would, over a main window that has a small page open. The
 * fixture opens both before each test; the tests set a selection in the source box, click the
 * dialog's buttons and then read the selection, the status line and the search history. The page
 * holds a character outside the basic plane, so positions in the text and characters seen differ.
 */
#include "inkwell/editing/findform.h"
#include "tests/inkwell/mainwindowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The main window with a document and the find dialog open over it.
struct Find : MainWindowFixture
{
    // Set by open() while the fixture is being built, when the window of the base class is already
    // there; each test body finds the dialog open.
    FindForm *f = open();

    FindForm *open()
    {
        load();
        window->show();
        window->activateWindow();
        // EXPECT, since the ASSERT macros can't be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->HtmFileOpen(docs.write("page.htm", "abc def 𠮷g"));
        return window.commands().showFind();
    }

    void select(int start, int end)
    {
        QTextCursor cursor = window->srcBox()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        window->srcBox()->setTextCursor(cursor);
    }

    void searchFor(const QString &text)
    {
        f->Combo1()->setEditText(text);
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
    }

    QStringList history() const
    {
        QStringList items;
        for (int i = 0; i < f->Combo1()->count(); ++i)
            items << f->Combo1()->itemText(i);
        return items;
    }
};

TEST_F(Find, menuCommandOnCtrlF_dialogOpensEmpty)
{
    EXPECT_TRUE(window->action("mnSerch")->isEnabled());
    EXPECT_EQ(window->action("mnSerch")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "検索");
    EXPECT_EQ(f->parentWidget(), window.get());
    EXPECT_FALSE(f->Command1()->isEnabled());
    EXPECT_FALSE(f->Command2()->isEnabled());
    EXPECT_EQ(f->Combo1()->currentText(), "");
    EXPECT_EQ(f->Combo1()->count(), 0);
}

TEST_F(Find, searching_recordsEachTextOnce_andFindsTheNextMatchAfterTheSelection)
{
    // "abc def 𠮷g": 𠮷 takes the two places 8 and 9.
    struct Step
    {
        QString text;
        int selStart, selEnd;
        // The match selected afterwards; without one, the caret one past the old selection.
        int foundStart, foundEnd, caret;
        QString note;
    } steps[] = {
        {"a", 0, 3, 0, 1, -1, "文書の末尾まで検索したので、先頭から検索しました。"},
        {"b", 8, 11, 1, 2, -1, "文書の末尾まで検索したので、先頭から検索しました。"},
        {"q", 0, 3, -1, -1, 4, "「q」は見つかりませんでした。"},  // one past the selection
        {"z", 6, 8, -1, -1, 10, "「z」は見つかりませんでした。"}, // never between the halves of 𠮷
        {"A", 2, 2, 0, 1, -1, "文書の末尾まで検索したので、先頭から検索しました。"}, // case-blind
        {"de", 0, 0, 4, 6, -1, ""},
    };
    for (const Step &s : steps) {
        select(s.selStart, s.selEnd);
        // A note left from the step before could otherwise pass for this one's.
        window->statusBar()->clearMessage();
        searchFor(s.text);
        const QTextCursor cursor = window->srcBox()->textCursor();
        // A caret of -1 marks the steps that expect a match.
        if (s.caret >= 0) {
            EXPECT_EQ(cursor.position(), s.caret) << s.text.toStdString();
            EXPECT_FALSE(cursor.hasSelection()) << s.text.toStdString();
        } else {
            EXPECT_EQ(cursor.selectionStart(), s.foundStart) << s.text.toStdString();
            EXPECT_EQ(cursor.selectionEnd(), s.foundEnd) << s.text.toStdString();
        }
        EXPECT_EQ(window->statusBar()->currentMessage(), s.note) << s.text.toStdString();
        EXPECT_EQ(f->Combo1()->currentText(), s.text);
    }
    // The search ignores case but the history doesn't: "a" and "A" are both kept.
    EXPECT_EQ(history(), QStringList({"a", "b", "q", "z", "A", "de"}));
    EXPECT_FALSE(window->EditFrg());

    // Emptied, the field keeps "検索" enabled, and searching then does nothing.
    select(0, 3);
    f->Combo1()->setEditText("");
    EXPECT_TRUE(f->Command1()->isEnabled());
    QTest::mouseClick(f->Command1(), Qt::LeftButton);
    EXPECT_TRUE(window->srcBox()->textCursor().hasSelection());
    EXPECT_EQ(history().size(), 6);

    // Enter in the field searches.
    f->Combo1()->setEditText("def");
    QTest::keyClick(f->Combo1()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(history().last(), "def");
}

TEST_F(Find, replace_putsTheTextInPlaceOfTheSelection_emptyTextDisablesIt)
{
    f->Text1()->setText("XY");
    ASSERT_TRUE(f->Command2()->isEnabled());
    select(4, 7);
    QTest::mouseClick(f->Command2(), Qt::LeftButton);
    EXPECT_EQ(window->srcBox()->toPlainText(), "abc XY 𠮷g");
    // The replacement starts at 4 and is two long, so the caret ends behind it, at 6.
    EXPECT_EQ(window->srcBox()->textCursor().position(), 6);
    EXPECT_TRUE(window->EditFrg());

    f->Text1()->clear();
    EXPECT_FALSE(f->Command2()->isEnabled());
}

TEST_F(Find, closeKeepsTextsAndHistory_theCloseBoxStartsAfresh)
{
    searchFor("abc");
    f->Text1()->setText("r");
    QTest::mouseClick(f->Command3(), Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // Command3 only hides the dialog, so the same object comes back with its contents.
    ASSERT_EQ(window.commands().showFind(), f);
    EXPECT_EQ(history(), QStringList({"abc"}));
    EXPECT_EQ(f->Text1()->text(), "r");

    f->close();
    // The closed dialog is deleted by a posted event. No event loop runs here to deliver it, so it
    // is sent by hand before asking for the form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.commands().findForm(), nullptr);
    FindForm *again = window.commands().showFind();
    EXPECT_EQ(again->Combo1()->count(), 0);
    EXPECT_EQ(again->Text1()->text(), "");
    EXPECT_FALSE(again->Command1()->isEnabled());
}

} // namespace
