/*
 * Drives the vertical writing dialog through a real main window and checks what reaches the
 * document's box. The fixture opens a page while it is being constructed, so each test starts with
 * the caret between two tags. A test puts text into the input, moves the focus or clicks a button,
 * and then reads the generated code or, after OK, the document. Focus matters throughout, because
 * leaving the input is itself a trigger for conversion.
 */
#include "inkwell/generators/tategakiform.h"
#include "inkwell/generators/verticalcode.h"
#include "inkwell/toolbar/toolbarcontroller.h"
#include "tests/inkwell/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The main window, shown and active, with a document whose box holds "<P></P>" and the caret
// between the two tags.
struct Tategaki : MainWindowFixture
{
    // The initializer runs open() during construction, once the base fixture is complete. Test
    // bodies can therefore use w at once, and box() finds a loaded window.
    Q2Vmain &w = open();

    Q2Vmain &open()
    {
        load();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->HtmFileOpen(docs.write("page.htm", "<P></P>"));
        QTextCursor cursor = window->srcBox()->textCursor();
        // Offset 3 is just behind "<P>", so inserted code lands in front of "</P>".
        cursor.setPosition(3);
        window->srcBox()->setTextCursor(cursor);
        return *window;
    }

    // Asks the window's commands anew on each call, because a dialog can be destroyed and created
    // again during a test. The result is null after the dialog has been closed by its close box.
    tategakiform *form() const { return window.commands().tategakiForm(); }

    // Opens the dialog by its command and waits until it has the focus.
    tategakiform *show()
    {
        w.action("tatefrm")->trigger();
        tategakiform *f = form();
        if (f) {
            // The tests that move the focus depend on the dialog being the active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        }
        return f;
    }

    QString box() const { return window->srcBox()->toPlainText(); }

    // Clicks option i on its check mark; the box itself may be wider than what reacts to clicks.
    void clickOption(tategakiform *f, int i)
    {
        QTest::mouseClick(f->Fopt(i), Qt::LeftButton, {}, QPoint(6, f->Fopt(i)->height() / 2));
    }
};

TEST_F(Tategaki, f2AndTheToolbar_openTheDialogAsItsOwnWindowWithItsInitialValues)
{
    EXPECT_TRUE(w.action("tatefrm")->isEnabled());
    QTest::keyClick(w.srcBox(), Qt::Key_F2);
    tategakiform *f = form();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isWindow());
    EXPECT_EQ(f->parentWidget(), nullptr);
    EXPECT_EQ(f->windowTitle(), "縦書き");
    EXPECT_EQ(f->inputtext()->toPlainText(), "文書入力\n（縦書き変換）\n");
    EXPECT_EQ(f->dumytextbox()->toPlainText(), "");
    // Index i pairs a check box with its value box: 0 is the size, 1 the face, 2 the alignment.
    // The values are preset although they stay disabled until their option is checked.
    const char *values[] = {"+1", "ＤＦＰ行書体", "center"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f->Fopt(i)->isChecked()) << i;
        EXPECT_FALSE(f->Fval(i)->isEnabled()) << i;
        EXPECT_EQ(f->Fval(i)->currentText(), values[i]) << i;
    }

    // The toolbar's vertical-writing button runs the same command.
    f->hide();
    QAction *button = window.commands().toolbar()->button(13);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->trigger();
    // The same pointer shows that hiding kept the dialog alive and that the command showed it
    // again instead of building a second one.
    EXPECT_EQ(form(), f);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Tategaki, ok_insertsHandEditedCodeUnchangedAtTheCaret_marksModified_hides)
{
    tategakiform *f = show();
    ASSERT_TRUE(f);
    ASSERT_FALSE(w.EditFrg());
    // Going into the code box converts the input; the hand edits come after.
    f->dumytextbox()->setFocus();
    f->dumytextbox()->setPlainText("<TABLE>\n edited \n</TABLE>\n");
    QTest::mouseClick(f->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    EXPECT_EQ(box(), "<P><TABLE>\n edited \n</TABLE>\n</P>");
    // The three inserted lines have 8 + 9 + 9 = 26 characters, line breaks included, so the caret
    // moves from 3 to 29, right behind the code.
    EXPECT_EQ(w.srcBox()->textCursor().position(), 3 + 26);
    EXPECT_TRUE(w.EditFrg());
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Tategaki, okWithEmptyCode_convertsFirst)
{
    tategakiform *f = show();
    ASSERT_TRUE(f);
    f->inputtext()->setPlainText("あ");
    f->dumytextbox()->setFocus();
    // Blanks and a line break count as no code, so OK has to convert the input itself instead of
    // inserting them.
    f->dumytextbox()->setPlainText("  \n ");
    QTest::mouseClick(f->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    EXPECT_EQ(box(), "<P><TABLE CELLSPACING=10 CELLPADDING=0><TR ALIGN=CENTER>\n"
                     "   <TD ALIGN=\"RIGHT\"VALIGN=\"TOP\">あ<BR></TD>\n</TR></TABLE>\n</P>");
}

TEST_F(Tategaki, leavingTheInput_convertsBeforeTheClickedButtonReacts)
{
    tategakiform *f = show();
    ASSERT_TRUE(f);
    // This text is not blank, so OK alone would insert it as it stands. The press on the button
    // first takes the focus from the input, the conversion replaces the old code, and the click
    // then inserts the new one.
    f->dumytextbox()->setPlainText("old code");
    f->inputtext()->setPlainText("あ、");
    f->inputtext()->setFocus();
    QTest::mouseClick(f->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    EXPECT_EQ(box(), "<P><TABLE CELLSPACING=10 CELLPADDING=0><TR ALIGN=CENTER>\n"
                     "   <TD ALIGN=\"RIGHT\"VALIGN=\"TOP\">あ<BR>`<BR></TD>\n</TR></TABLE>\n</P>");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Tategaki, tab_leavesTheInputAndConverts)
{
    tategakiform *f = show();
    ASSERT_TRUE(f);
    f->inputtext()->setPlainText("い");
    f->inputtext()->setFocus();
    QTest::keyClick(f->inputtext(), Qt::Key_Tab);
    // Tab has to move the focus and not be typed into the text, so the input still holds its one
    // character.
    EXPECT_EQ(f->inputtext()->toPlainText(), "い");
    EXPECT_TRUE(f->dumytextbox()->toPlainText().contains("\">い<BR></TD>"));
}

TEST_F(Tategaki, longInput_warnsOnEveryConversion_andTheClickStillWorks)
{
    tategakiform *f = show();
    ASSERT_TRUE(f);
    // One character past the limit of 256, the shortest input that warns.
    f->inputtext()->setPlainText(QString(257, u'あ'));
    f->inputtext()->setFocus();
    // Leaving the box and the click on CheckCode each convert, and each warns.
    QTest::mouseClick(f->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    // Lets pending events run before the messages are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages.value(0), kVerticalSizeWarning);
    EXPECT_EQ(dialogs.titles.value(0), "");
    // Putting "<BR>" at index 1 of two characters gives "あ<BR>あ", so the code is written in spite
    // of the warning.
    EXPECT_TRUE(f->dumytextbox()->toPlainText().contains(QString(2, u'あ').replace(1, 0, "<BR>")));

    dialogs.messages.clear();
    f->inputtext()->setPlainText(QString(256, u'あ'));
    f->inputtext()->setFocus();
    QTest::mouseClick(f->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Tategaki, optionClick_enablesItsValueAndConverts_valueChangesWaitForTheNextConversion)
{
    tategakiform *f = show();
    ASSERT_TRUE(f);
    f->inputtext()->setPlainText("");
    // Takes the focus out of the input first, so that the option click is what converts next.
    f->dumytextbox()->setFocus();
    clickOption(f, 2);
    EXPECT_TRUE(f->Fval(2)->isEnabled());
    EXPECT_TRUE(
        f->dumytextbox()->toPlainText().startsWith("<TABLE CELLSPACING=10 CELLPADDING=0 ALIGN=center>"));

    f->Fval(2)->setCurrentText("right");
    // The value box already says "right", but the code keeps the old value until Command1 converts
    // again.
    EXPECT_TRUE(f->dumytextbox()->toPlainText().contains("ALIGN=center"));
    QTest::mouseClick(f->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(
        f->dumytextbox()->toPlainText().startsWith("<TABLE CELLSPACING=10 CELLPADDING=0 ALIGN=right>"));

    clickOption(f, 2);
    EXPECT_FALSE(f->Fval(2)->isEnabled());
    // "<TR" directly behind CELLPADDING=0 shows that the ALIGN attribute is gone altogether.
    EXPECT_TRUE(f->dumytextbox()->toPlainText().startsWith("<TABLE CELLSPACING=10 CELLPADDING=0><TR"));
}

TEST_F(Tategaki, closeKeepsTheState_theCloseBoxStartsAfresh)
{
    tategakiform *f = show();
    ASSERT_TRUE(f);
    f->inputtext()->setPlainText("いろは");
    clickOption(f, 0);
    QTest::mouseClick(f->findChild<QPushButton *>("Command3"), Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(box(), "<P></P>");

    ASSERT_EQ(show(), f);
    EXPECT_EQ(f->inputtext()->toPlainText(), "いろは");
    EXPECT_TRUE(f->Fopt(0)->isChecked());

    f->close();
    // close() leaves the deletion as a posted event, which has to be delivered here before form()
    // can be null. From then on f dangles and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form(), nullptr);
    tategakiform *again = show();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->inputtext()->toPlainText(), "文書入力\n（縦書き変換）\n");
    EXPECT_FALSE(again->Fopt(0)->isChecked());
}

} // namespace
