/*
 * Tests the font dialog from its menu command to the tags it puts into the page. The fixture opens
 * a page and the dialog; a test then works the controls, whose choices become an opening tag in
 * Text1 and a closing tag in Text2. Command1 wraps the selection of the source box in these two,
 * and Command3 takes that back as long as the text hasn't changed since. Colours come from a
 * palette that opens on the swatch and can then be shifted by the gamma bar. One test builds the
 * whole program itself, to see what reaches the settings file.
 */
#include "inkwell/generators/fontform.h"
#include "inkwell/palette/palettecontrol.h"
#include "tests/inkwell/mainwindowfixture.h"
#include "common/widgets/placement.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

namespace {

// Opens the page and the dialog on request, not in advance, so that a test can choose the content.
// Selections are given and returned as start and length, unlike the two ends a text cursor works
// with.
struct FontFormTest : MainWindowFixture
{
    // The main window with a.htm open and the dialog shown from the menu.
    FontForm &openForm(const char *content = "<p>0123456789abcdefghij</p>")
    {
        // The page has to be on disk before the window can open it, and the dialog comes last,
        // through the same menu command a user takes.
        docs.write("a.htm", content);
        Q2Vmain &w = load();
        w.HtmFileOpen(docs.file("a.htm"));
        w.action("mnFont")->trigger();
        auto *form = w.findChild<FontForm *>("FontForm");
        EXPECT_TRUE(form);
        return *form;
    }
    QString text(FontForm &form, const char *name)
    {
        return control<QPlainTextEdit>(form, name)->toPlainText();
    }
    void select(int start, int length)
    {
        QTextCursor cursor = window->srcBox()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        window->srcBox()->setTextCursor(cursor);
    }
    std::pair<int, int> selection() const
    {
        const QTextCursor cursor = window->srcBox()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    }
};

TEST_F(FontFormTest, opensFromTheMenuAndShowsTheTagsOfItsControls)
{
    FontForm &form = openForm();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Font Style");
    EXPECT_EQ(control<QComboBox>(form, "Fval(1)")->currentText(), "ＭＳ Ｐゴシック");
    // The size box is enabled only by its check box, Fopt(0).
    EXPECT_FALSE(control<QComboBox>(form, "Fval(0)")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "Command3")->isEnabled());
    // The face box already holds a name, but with its option unchecked nothing of it goes into a
    // tag.
    EXPECT_EQ(text(form, "Text1"), "");

    control<QCheckBox>(form, "Fopt(0)")->click();
    EXPECT_TRUE(control<QComboBox>(form, "Fval(0)")->isEnabled());
    control<QComboBox>(form, "Fval(0)")->setEditText("+2");
    control<QToolButton>(form, "Fstyle(0)")->click();
    control<QCheckBox>(form, "Fmarq")->click();
    EXPECT_EQ(text(form, "Text1"), "<FONT SIZE=+2><MARQUEE><B>");
    EXPECT_EQ(text(form, "Text2"), "</B></MARQUEE></FONT>");

    // A second click turns the style off again; Esc hides the dialog with its choices kept.
    control<QToolButton>(form, "Fstyle(0)")->click();
    EXPECT_EQ(text(form, "Text1"), "<FONT SIZE=+2><MARQUEE>");
    QTest::keyClick(control<QComboBox>(form, "Fval(0)"), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    // The menu shows the dialog again, and the size and marquee chosen before it was hidden are
    // still in the tag.
    window->action("mnFont")->trigger();
    EXPECT_EQ(text(form, "Text1"), "<FONT SIZE=+2><MARQUEE>");
}

TEST_F(FontFormTest, pasteWrapsTheSelectionAndUndoTakesItBack)
{
    FontForm &form = openForm();
    const QString before = window->boxText();
    control<QToolButton>(form, "Fstyle(0)")->click();
    // "<p>" takes 0 to 2, so position 10 is the digit 7 and three characters are "789".
    select(10, 3);
    control<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(window->boxText(), "<p>0123456<B>789</B>abcdefghij</p>");
    // The same digits stay selected, moved by the three characters of "<B>": 10 + 3 = 13.
    EXPECT_EQ(selection(), std::make_pair(13, 3));
    EXPECT_TRUE(window->EditFrg());
    ASSERT_TRUE(control<QPushButton>(form, "Command3")->isEnabled());

    control<QPushButton>(form, "Command3")->click();
    EXPECT_EQ(window->boxText(), before);
    EXPECT_EQ(selection(), std::make_pair(10, 3));
    EXPECT_FALSE(control<QPushButton>(form, "Command3")->isEnabled());
}

TEST_F(FontFormTest, pasteIsOneStepOfTheBoxUndoAndTypingEndsUndo)
{
    FontForm &form = openForm();
    const QString before = window->boxText();
    // Tags as edited by hand are used as they stand; nothing selected puts them side by side.
    control<QPlainTextEdit>(form, "Text1")->setPlainText("<SPAN>");
    control<QPlainTextEdit>(form, "Text2")->setPlainText("</SPAN>");
    // An empty selection right after "<p>".
    select(3, 0);
    control<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(window->boxText(), "<p><SPAN></SPAN>0123456789abcdefghij</p>");
    // The caret ends between the two tags, 3 + 6 for "<SPAN>".
    EXPECT_EQ(selection(), std::make_pair(9, 0));

    // A single undo of the box has to remove both tags, and the dialog must notice that its own
    // undo has nothing left to take back.
    window->srcBox()->undo();
    EXPECT_EQ(window->boxText(), before);
    EXPECT_FALSE(control<QPushButton>(form, "Command3")->isEnabled());

    window->srcBox()->redo();
    // Pasted once more to have the dialog's undo enabled, so that the typed letter is what ends
    // it.
    control<QPushButton>(form, "Command1")->click();
    ASSERT_TRUE(control<QPushButton>(form, "Command3")->isEnabled());
    QTest::keyClicks(window->srcBox(), "x");
    EXPECT_FALSE(control<QPushButton>(form, "Command3")->isEnabled());
}

TEST_F(FontFormTest, undoNeverDropsTextTypedAfterThePaste)
{
    FontForm &form = openForm();
    control<QToolButton>(form, "Fstyle(1)")->click();
    select(3, 2);
    control<QPushButton>(form, "Command1")->click();
    ASSERT_TRUE(control<QPushButton>(form, "Command3")->isEnabled());
    // An edit that reaches the box without its change handling running.
    window->srcBox()->blockSignals(true);
    window->srcBox()->textCursor().insertText("typed");
    window->srcBox()->blockSignals(false);
    const QString edited = window->boxText();

    control<QPushButton>(form, "Command3")->click();
    // The click itself has to find that the text is no longer the pasted one. Putting the old text
    // back would drop "typed"; instead the text stays and the button goes off.
    EXPECT_EQ(window->boxText(), edited);
    EXPECT_FALSE(control<QPushButton>(form, "Command3")->isEnabled());
}

TEST_F(FontFormTest, gammaAdjustsThePickedColourAndAPickStartsFromItAgain)
{
    FontForm &form = openForm();
    auto *label = control<QLabel>(form, "ColorLabel");
    auto *ganma = control<QScrollBar>(form, "ganma");
    control<QCheckBox>(form, "Fcolor")->click();
    EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(text(form, "Text1"), "<FONT COLOR=#C0FFFF>");

    // Before any pick the gamma works on black.
    ganma->setValue(3);
    // The code on show was a default and not a pick. The gamma starts from the picked colour,
    // still 0 here, and 0 stays 0 at each step.
    EXPECT_EQ(label->text(), "#000000");

    QTest::mouseClick(label, Qt::LeftButton);
    auto *palette = control<PaletteControl>(form, "Picture1");
    EXPECT_TRUE(palette->isVisible());
    // Opening the palette puts the gamma bar back to its middle step, 8, which leaves a colour as
    // it is.
    EXPECT_EQ(ganma->value(), 8);
    // Sent by hand in place of mouse movement. Red is in the low byte, so 0x804020 shows as
    // #204080. Pointing changes the swatch; the click after it closes the palette.
    emit palette->colorPointed(0x804020);
    EXPECT_EQ(label->text(), "#204080");
    emit palette->clicked();
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(text(form, "Text1"), "<FONT COLOR=#204080>");

    ganma->setValue(12);
    EXPECT_EQ(label->text(), "#0B205A");
    EXPECT_EQ(text(form, "Text1"), "<FONT COLOR=#0B205A>");
    // Worked out from the pick and not from the darker colour on show: red 0x20 gives 0x5A,
    // whatever step came before.
    ganma->setValue(4);
    EXPECT_EQ(label->text(), "#5A7FB4");
    QTest::mouseClick(label, Qt::LeftButton);
    // The click on the swatch sets the bar back to 8, so the picked colour itself returns.
    EXPECT_EQ(label->text(), "#204080");
}

TEST_F(FontFormTest, sizeAndFaceGoIntoTheTagExactlyAsTyped)
{
    FontForm &form = openForm();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    // An installed family whose first letters name no family of their own, typed in other cases:
    // nothing may complete them or change their case.
    QString family;
    const QStringList families = QFontDatabase::families();
    for (const QString &f : families) {
        // The first four letters must contain a capital and must not be a family's whole name.
        // Only then would a completion, or a change to the installed name's case, alter what was
        // typed.
        if (f.size() > 6 && f.left(4).toLower() != f.left(4) &&
            !families.contains(f.left(4), Qt::CaseInsensitive)) {
            family = f;
            break;
        }
    }
    ASSERT_FALSE(family.isEmpty()) << "no family to type the start of";
    const QString start = family.left(4);

    struct Case
    {
        int box;
        QString typed;
    } cases[] = {
        {0, "+"},
        {0, "-"},
        {0, "+7"},
        {1, start},
        {1, start.toLower()},
        {1, start.toUpper()},
        {1, family.toLower()},
    };
    const char *attributes[2] = {" SIZE=", " FACE="};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Leaves just the box under test checked, so that the tag holds one attribute. A click
        // toggles, hence the look at the present state first.
        for (int box = 0; box < 2; ++box) {
            auto *check = control<QCheckBox>(form, qPrintable(QString("Fopt(%1)").arg(box)));
            // Clicks near the left edge, on the check mark's side, since the widget may be wider
            // than its label.
            if (check->isChecked() != (box == c.box))
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        }
        auto *value = control<QComboBox>(form, qPrintable(QString("Fval(%1)").arg(c.box)));
        ASSERT_TRUE(value->isEnabled());
        QLineEdit *edit = value->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        // Selects the old text so that typing replaces it. The keys go in one by one, as
        // completion would act on typing and not on a text set by the program.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(value->currentText(), c.typed);
        EXPECT_EQ(text(form, "Text1"), "<FONT" + QString(attributes[c.box]) + c.typed + ">");
        // Leaving the box keeps the text too.
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(value->currentText(), c.typed);
    }
}

TEST_F(FontFormTest, isAnOrdinaryWindowOwnedByTheMainWindow)
{
    FontForm &form = openForm();
    // It has a parent and would still be a window of its own as a dialog or tool window, so the
    // exact type is checked.
    EXPECT_EQ(form.windowType(), Qt::Window);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(form.parentWidget(), window.get());
    EXPECT_TRUE(form.isWindow());
}

// The dialog stores its own place, also when the program ends with it open or only hidden: the
// value reaches the settings file a later start reads.
TEST(FontFormGeometry, theProgramEndingWithTheDialogOpenOrHidden_storesItsPlace)
{
    struct Case
    {
        const char *name;
        bool hidden;
        WindowGeometry placed;
    } cases[] = {{"open", false, {1500, 2250, 5610, 3360}},
                 {"hidden by HIDE", true, {3000, 1500, 5610, 3360}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestProgramFolder program;
        ScriptedDialogs dialogs;
        {
            // This block is one run of the program. At its end the commands and then the settings
            // store are destroyed, so the store opened below can only read what reached the file.
            IniSettingsStore settings("Inkwell");
            InkwellCommands app(settings, dialogs);
            Q2Vmain &window = app.window();
            window.Load();
            window.show();
            window.action("mnFont")->trigger();
            auto *form = window.findChild<FontForm *>("FontForm");
            ASSERT_TRUE(form);
            // Placed only once it is on the screen, so that showing it can't move it again
            // afterwards.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            SetOuterGeometry(form, c.placed);
            // Lets the events of the move and resize arrive before the dialog is hidden or the
            // program ends.
            QTest::qWait(20);
            if (c.hidden)
                QTest::mouseClick(form->findChild<QPushButton *>("Command2"), Qt::LeftButton);
            EXPECT_EQ(form->isVisible(), !c.hidden);
            window.close();
        }
        IniSettingsStore settings("Inkwell");
        EXPECT_EQ(StoredGeometry(settings, "FontForm"), c.placed);
    }
}

TEST_F(FontFormTest, theColourIsPickedFromTheKeyboard_andEnterOnTheSwatchKeepsTheDialog)
{
    FontForm &form = openForm();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *label = control<QLabel>(form, "ColorLabel");
    auto *palette = control<PaletteControl>(form, "Picture1");
    auto *colour = control<QCheckBox>(form, "Fcolor");
    colour->setFocus(Qt::TabFocusReason);
    // Space ticks the check box, which enables the swatch; a disabled swatch would take neither
    // focus nor keys.
    QTest::keyClick(colour, Qt::Key_Space);
    ASSERT_TRUE(label->isEnabled());
    EXPECT_TRUE(label->focusPolicy() & Qt::TabFocus);

    struct Case
    {
        Qt::Key opens;
        Qt::Key move;
        Qt::Key takes;
        // One press of an arrow key moves the pick point five pixels. Between them the cases use
        // Return, Enter and Space both to open the palette and to take the colour.
        QPoint step;
    } cases[] = {{Qt::Key_Return, Qt::Key_Down, Qt::Key_Return, {0, 5}},
                 {Qt::Key_Space, Qt::Key_Left, Qt::Key_Enter, {-5, 0}},
                 {Qt::Key_Enter, Qt::Key_Up, Qt::Key_Space, {0, -5}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opens);
        label->setFocus(Qt::TabFocusReason);
        // Read before the palette opens: it has to open with its point where the last pick left
        // it, so each case starts from the one before.
        const QPoint from = palette->pickPoint();
        QTest::keyClick(label, c.opens);
        // Return in a dialog could also press a default button; on the swatch it must open the
        // palette and leave the dialog there.
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(palette->isVisible());
        EXPECT_TRUE(palette->hasFocus());
        QTest::keyClick(palette, c.move);
        EXPECT_EQ(palette->pickPoint(), from + c.step);
        QTest::keyClick(palette, c.takes);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(palette->isVisible());
        // The expected code comes from the pixel of the palette's own picture, so the test needs
        // no colour values of its own.
        const QString code = QColor(palette->picture().pixel(from + c.step)).name().toUpper();
        EXPECT_EQ(label->text(), code);
        EXPECT_EQ(text(form, "Text1"), "<FONT COLOR=" + code + ">");
        // The focus returns to the swatch, so the keyboard user goes on from where the palette was
        // opened.
        EXPECT_TRUE(label->hasFocus());
    }
}

// The palette belongs to the dialog that opened it: HIDE, Esc or the close box take it away too,
// and no picture of it stays over the text.
TEST_F(FontFormTest, thePaletteGoesWithTheDialogThatOpenedIt)
{
    // Key_unknown is no key to press here; it marks the round that leaves through the close box.
    for (const Qt::Key leave : {Qt::Key_Escape, Qt::Key_unknown}) {
        FontForm &form = openForm();
        form.activateWindow();
        auto *label = control<QLabel>(form, "ColorLabel");
        auto *palette = control<PaletteControl>(form, "Picture1");
        auto *colour = control<QCheckBox>(form, "Fcolor");
        colour->setFocus(Qt::TabFocusReason);
        // Space would untick a box that is already ticked and disable the swatch.
        if (!colour->isChecked())
            QTest::keyClick(colour, Qt::Key_Space);
        label->setFocus(Qt::TabFocusReason);
        QTest::keyClick(label, Qt::Key_Return);
        ASSERT_TRUE(palette->isVisible());
        if (leave == Qt::Key_Escape)
            QTest::keyClick(palette, Qt::Key_Escape);
        else
            form.close();
        // Carries out deletions that closing may have posted, so the loop below doesn't meet a
        // widget that is about to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Goes through all widgets of the application instead of using palette, which may point to
        // a deleted object once the form is closed.
        for (QWidget *widget : QApplication::allWidgets())
            EXPECT_FALSE(qobject_cast<PaletteControl *>(widget) && widget->isVisible());
    }
}

TEST_F(FontFormTest, theColourSwatchTellsScreenReadersTheCodeItShows)
{
    FontForm &form = openForm();
    auto *label = control<QLabel>(form, "ColorLabel");
    // Asked for once and kept: the later checks need the same interface to follow the swatch, not
    // a copy of its first text.
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(label);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->text(QAccessible::Name), "文字の色");
    EXPECT_EQ(reader->text(QAccessible::Value), "#C0FFFF");
    EXPECT_TRUE(reader->text(QAccessible::Description).startsWith("#C0FFFF"));

    // A pick from the palette, then a gamma step: the value follows the code on the swatch.
    QTest::mouseClick(control<QCheckBox>(form, "Fcolor"), Qt::LeftButton);
    QTest::mouseClick(label, Qt::LeftButton);
    auto *palette = control<PaletteControl>(form, "Picture1");
    ASSERT_TRUE(palette->isVisible());
    // Which colour lies at this point doesn't matter; what counts is that the value read out
    // equals the code shown.
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, {10, 10});
    EXPECT_EQ(reader->text(QAccessible::Value), label->text());
    // One step of the bar by key changes the code without a new pick, a second way in which the
    // value could fall behind.
    QTest::keyClick(control<QScrollBar>(form, "ganma"), Qt::Key_Down);
    EXPECT_EQ(reader->text(QAccessible::Value), label->text());
    EXPECT_TRUE(reader->text(QAccessible::Description).startsWith(label->text()));
}

} // namespace
