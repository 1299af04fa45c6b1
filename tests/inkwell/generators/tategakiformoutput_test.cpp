/*
 * Tests the dialog's choice between table and CSS output without a main window, on a small editor
 * that brings its own box, settings store and recorded messages. The fixture creates the dialog on
 * demand, and the helpers act on whichever widget has the focus, so choices are made by keyboard
 * as a user would. A choice travels from the radio button into the store and the code box at once,
 * and a dialog opened later reads it back from the store.
 */
#include "inkwell/generators/tategakiform.h"
#include "tests/support/testfolders.h"
#include "tests/support/testsourceeditor.h"
#include "tests/support/unnamedcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Failures show the texts.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Lines run from right to left, so the last one comes first. The initial text ends in a line
// break, which gives the empty leftmost cell.
const QString kTableOfInitialText =
    QStringLiteral("<TABLE CELLSPACING=10 CELLPADDING=0><TR ALIGN=CENTER>\n"
                   "   <TD ALIGN=\"RIGHT\"VALIGN=\"TOP\"></TD>\n"
                   "   <TD ALIGN=\"RIGHT\"VALIGN=\"TOP\">（<BR>縦<BR>書<BR>き<BR>"
                   "変<BR>換<BR>）<BR></TD>\n"
                   "   <TD ALIGN=\"RIGHT\"VALIGN=\"TOP\">文<BR>書<BR>入<BR>力<BR></TD>\n"
                   "</TR></TABLE>\n");

// The vertical writing dialog over a box of its own.
struct TategakiOutput : ::testing::Test
{
    TestProgramFolder program;
    TestSourceEditor editor;
    // Turns null when the closed dialog is deleted, so the destructor's delete then does nothing.
    QPointer<tategakiform> form;

    // The body runs before the members are destroyed, so the dialog goes before the editor it was
    // built on.
    ~TategakiOutput() override { delete form; }

    // Overwrites the pointer, so an earlier dialog must have been deleted before this is called
    // again.
    tategakiform *open()
    {
        form = new tategakiform(editor);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    static void key(Qt::Key k)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QTest::keyClick(target, k);
    }

    // Tab until target has the focus; false when it never gets it.
    static bool tabTo(QWidget *target)
    {
        // The limit of 16 steps ends the search when the target is not in the tab order.
        for (int i = 0; i < 16 && QApplication::focusWidget() != target; ++i)
            key(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }

    void clickButton(const char *name)
    {
        QTest::mouseClick(form->findChild<QPushButton *>(name), Qt::LeftButton);
    }
};

TEST_F(TategakiOutput, theTableIsTheFirstChoiceAndWritesAsEver)
{
    open();
    EXPECT_TRUE(form->tableOutput()->isChecked());
    EXPECT_FALSE(form->cssOutput()->isChecked());
    clickButton("Command1");
    EXPECT_EQ(form->dumytextbox()->toPlainText(), kTableOfInitialText);
    EXPECT_EQ(UnnamedControls(form), QStringList());
}

TEST_F(TategakiOutput, cssChosenByKeys_writesAVerticalBlockInTheDocumentsCase_andIsStored)
{
    editor.setText("<p></p>");
    QTextCursor caret = editor.srcBox()->textCursor();
    caret.setPosition(3);
    editor.srcBox()->setTextCursor(caret);
    open();
    form->inputtext()->setFocus();
    // Tab reaches the chosen output; an arrow chooses the other.
    ASSERT_TRUE(tabTo(form->tableOutput()));
    key(Qt::Key_Right);
    EXPECT_TRUE(form->cssOutput()->isChecked());
    // The choice is stored as soon as it is made, before OK is pressed.
    EXPECT_EQ(editor.store.value("tategakiform", "Output", ""), "css");
    // The document's own tags are lower case, and so are the generated ones. No button was clicked
    // to get this code: choosing the output converted the text.
    const QString code = "<div style=\"writing-mode: vertical-rl\">\n文書入力<br>\n（縦書き変換）\n</div>\n";
    EXPECT_EQ(form->dumytextbox()->toPlainText(), code);

    ASSERT_TRUE(tabTo(form->findChild<QPushButton *>("Command2")));
    key(Qt::Key_Space);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(editor.boxText(), "<p>" + code + "</p>");

    // A new dialog starts with the stored choice; Space on the table's button goes back to it.
    form->close();
    // Carries out the deletion that close() posted, so that open() builds a new dialog from the
    // store.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();
    EXPECT_TRUE(form->cssOutput()->isChecked());
    form->inputtext()->setFocus();
    ASSERT_TRUE(tabTo(form->tableOutput()));
    key(Qt::Key_Space);
    EXPECT_TRUE(form->tableOutput()->isChecked());
    EXPECT_EQ(editor.store.value("tategakiform", "Output", ""), "table");
    EXPECT_EQ(form->dumytextbox()->toPlainText(), kTableOfInitialText);
}

TEST_F(TategakiOutput, css_takesTheOptionsAndDrawsNoSizeWarning)
{
    // Must be set before open(), since a dialog takes its choice from the store when it is
    // created.
    editor.store.setValue("tategakiform", "Output", "css");
    open();
    QTest::mouseClick(form->Fopt(0), Qt::LeftButton, {}, QPoint(6, form->Fopt(0)->height() / 2));
    QTest::mouseClick(form->Fopt(1), Qt::LeftButton, {}, QPoint(6, form->Fopt(1)->height() / 2));
    form->inputtext()->setFocus();
    // Selects the initial text so that the typed characters replace it.
    QTest::keyClick(form->inputtext(), Qt::Key_A, Qt::ControlModifier);
    // 304 characters would draw the warning for the table. The four digits at the end form a group
    // that stands upright in the column.
    QTest::keyClicks(form->inputtext(), QString(300, u'x') + "2026");
    clickButton("Command1");
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.scripted.messages.isEmpty());
    // No document text is set here, and the tags come out in upper case. Option 2 stays unchecked,
    // so no margins appear in the style.
    EXPECT_EQ(form->dumytextbox()->toPlainText(),
              "<DIV STYLE=\"writing-mode: vertical-rl; font-family: 'ＤＦＰ行書体'; font-size: large\">\n" +
                  QString(300, u'x') + "<SPAN STYLE=\"text-combine-upright: all\">2026</SPAN>\n</DIV>\n");
}

} // namespace
