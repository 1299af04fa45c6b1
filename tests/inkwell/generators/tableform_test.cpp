/*
 * Drives the table dialog with mouse, key, focus and accessibility events and reads back its code
 * box, palette and settings. Options go from the controls to the code box, and Command1 puts that
 * code over the editor's selection. Closing stores the options and queues the form's deletion, so
 * posted deletions must run before a reopen can load them. Picking a colour is a second path: a
 * swatch opens the palette and sets paletteTag to its index, and the pick writes the code and
 * returns the tag to 3.
 */
#include "inkwell/palette/palettecontrol.h"
#include "inkwell/generators/tableform.h"
#include "common/widgets/placement.h"
#include "tests/support/testfolders.h"
#include "tests/support/testsourceeditor.h"
#include "tests/support/memorysettingsstore.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// sendEvent delivers before it returns and doesn't ask whether the widget is visible, so a test
// can send a move to a palette that is already hidden. A disabled widget still drops the mouse
// event itself.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton,
               Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget *widget, QPoint pos = {2, 2})
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Tells the widget it lost focus without moving the real focus, so the handler runs even when the
// window isn't active.
void leave(QWidget *widget)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &out);
}

// The table dialog over a box of its own, opened as the program opens it: made on first use and
// again after its close box unloaded it.
struct TableFormTest : ::testing::Test
{
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // editor and outlasts it, and settings binds to a store that is already there.
    TestProgramFolder program;
    TestSourceEditor editor;
    MemorySettingsStore &settings = editor.store;
    // Becomes null by itself when the form is deleted, which is how open() knows to make a new
    // one.
    QPointer<TableForm> loaded;

    // A form hidden by Escape is still loaded and comes back with its controls as they were. Once
    // a close has been carried through, a new form is built and reads the stored options.
    TableForm *open()
    {
        if (!loaded)
            loaded = new TableForm(editor);
        loaded->show();
        return loaded;
    }
    // Looks up by type and object name, with the index in parentheses as part of the name, as in
    // OptionWidth(1). No match gives null.
    template <typename T> T *control(TableForm *form, const char *name) { return form->findChild<T *>(name); }
    // Closing only queues the deletion, and no event loop runs here to carry it out, so it is
    // flushed by hand. Otherwise loaded would still be set and open() would show the old form.
    void closeAndDelete(TableForm *form)
    {
        QPointer<TableForm> guard(form);
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
};

} // namespace

TEST_F(TableFormTest, okWritesTheCodeOfTheControlsOverTheSelectionAndClosingStoresTheOptions)
{
    editor.setText("<p>abc</p>");
    TableForm *form = open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Inset Table");
    EXPECT_EQ(form->text1()->toPlainText(), "Check Table Code\n");

    form->box(TableBox::Rows)->setText("1");
    form->box(TableBox::Cols)->setText("1");
    form->box(TableBox::Border)->setText("0");
    form->box(TableBox::Width)->setText("300");
    control<QRadioButton>(form, "OptionWidth(1)")->setChecked(true);
    for (const char *name : {"Check1", "Check2", "CKCenter", "DumyFrg"})
        control<QCheckBox>(form, name)->setChecked(false);
    // Plain line feeds, unlike the CR LF of MakeTableCode: the text edit keeps lines as blocks and
    // returns them joined by a single LF.
    const QString code =
        "<!-- ******************************* Table begin *******************************//-->\n"
        "<TABLE BORDER=0 WIDTH=300>\n   <TR>\n\t<TD>\n\t</TD>\n   </TR>\n"
        "</TABLE><!-- ******************************* Table end ****************************//-->\n";
    control<QPushButton>(form, "Command3")->click();
    EXPECT_EQ(form->text1()->toPlainText(), code);

    QTextCursor cursor = editor.srcBox()->textCursor();
    // Positions 3 to 6 cover abc, right after the three characters of the opening tag.
    cursor.setPosition(3);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    editor.srcBox()->setTextCursor(cursor);
    QPointer<TableForm> guard(form);
    control<QPushButton>(form, "Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(editor.boxText(), "<p>" + code + "</p>");
    // Replacing the selection must count as one change, not as a removal and then an insertion.
    EXPECT_EQ(editor.changes, 1);
    EXPECT_EQ(settings.value("TableForm", "trows", ""), "1");
    EXPECT_EQ(settings.value("TableForm", "tcenter", ""), "0");
    // The kind of placeholder is stored on its own, so it stays True although DumyFrg is
    // unchecked.
    EXPECT_EQ(settings.value("TableForm", "tduty", ""), "True");
    // This key belongs to the dialog's placement; the table's width is under twidth.
    EXPECT_FALSE(settings.value("TableForm", "width", "").isEmpty());
}

TEST_F(TableFormTest, pickingChangesOnlyTheClickedPair_reopeningResetsColoursAndUnit_escKeepsThem)
{
    TableForm *form = open();
    // First use: centring and background are on.
    EXPECT_TRUE(control<QCheckBox>(form, "CKCenter")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(form, "Check2")->isChecked());
    EXPECT_EQ(form->paletteTag(), "3");
    EXPECT_TRUE(form->palette()->isHidden());

    click(form->swatch(1));
    EXPECT_FALSE(form->palette()->isHidden());
    EXPECT_EQ(form->paletteTag(), "1");
    const QImage picture = form->palette()->picture();
    sendMouse(form->palette(), QEvent::MouseMove, {10, 10});
    // The expected code is read from the palette's own picture, so the test doesn't depend on
    // which colours it holds. name() gives lower-case digits, the form shows upper-case ones.
    const QString pointed = QColor(picture.pixel(10, 10)).name().toUpper();
    sendMouse(form->palette(), QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(form->palette()->isHidden());
    EXPECT_EQ(form->paletteTag(), "3");
    EXPECT_EQ(form->code(0)->text(), "#E0E0E0");
    EXPECT_EQ(form->code(1)->text(), pointed);
    EXPECT_EQ(form->swatch(1)->palette().color(QPalette::Window).name().toUpper(), pointed);
    EXPECT_EQ(form->code(2)->text(), "#E0F0E0");
    // After the pick a move changes nothing.
    sendMouse(form->palette(), QEvent::MouseMove, {170, 170});
    EXPECT_EQ(form->code(1)->text(), pointed);

    control<QRadioButton>(form, "OptionWidth(1)")->setChecked(true);
    form->box(TableBox::Cols)->setText("4");
    // Escape hides the form without unloading it, so the picked colour and the unit survive
    // although they aren't stored.
    QTest::keyClick(form->box(TableBox::Rows), Qt::Key_Escape);
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(open(), form);
    EXPECT_EQ(form->code(1)->text(), pointed);
    EXPECT_TRUE(control<QRadioButton>(form, "OptionWidth(1)")->isChecked());

    // Command2 unloads the form: Cols is stored on the way out and returns as 4, while colour and
    // unit start over from their defaults.
    control<QPushButton>(form, "Command2")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form = open();
    EXPECT_EQ(form->box(TableBox::Cols)->text(), "4");
    EXPECT_EQ(form->code(1)->text(), "#808080");
    EXPECT_TRUE(control<QRadioButton>(form, "OptionWidth(0)")->isChecked());
}

TEST_F(TableFormTest, uncheckedColourFramesCannotBePicked)
{
    TableForm *form = open();
    // One checkbox governs both border colours; the background swatch answers to Check2 alone.
    control<QCheckBox>(form, "Check1")->setChecked(false);
    control<QCheckBox>(form, "DumyFrg")->setChecked(false);
    EXPECT_FALSE(form->swatch(0)->isEnabled());
    EXPECT_FALSE(form->code(1)->isEnabled());
    EXPECT_TRUE(form->swatch(2)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(form, "dumy1(1)")->isEnabled());
    click(form->swatch(0));
    EXPECT_TRUE(form->palette()->isHidden());
    EXPECT_EQ(form->paletteTag(), "3");

    // A stored "unchecked" disables the frame as the dialog loads.
    control<QCheckBox>(form, "Check2")->setChecked(false);
    closeAndDelete(form);
    form = open();
    EXPECT_FALSE(form->swatch(2)->isEnabled());
    EXPECT_FALSE(form->swatch(1)->isEnabled());
}

TEST_F(TableFormTest, leavingANumberBoxCorrectsRowsColumnsAndWidthButNotTheBorder)
{
    TableForm *form = open();
    for (TableBox box : {TableBox::Rows, TableBox::Cols, TableBox::Width, TableBox::Border}) {
        // 0 is too small for three of the boxes but a real choice for the border, where it means
        // no frame.
        form->box(box)->setText("0");
        leave(form->box(box));
    }
    EXPECT_EQ(form->box(TableBox::Rows)->text(), "1");
    EXPECT_EQ(form->box(TableBox::Cols)->text(), "1");
    EXPECT_EQ(form->box(TableBox::Width)->text(), "1");
    EXPECT_EQ(form->box(TableBox::Border)->text(), "0");
}

TEST_F(TableFormTest, theDialogIsAlways9450TwipsWide)
{
    settings.setValue("TableForm", "left", "300");
    settings.setValue("TableForm", "top", "600");
    // Placement is kept in twips, 1440 to the inch, so 9450 is 630 pixels at 96 dpi. The stored
    // 9000 is replaced, and the height stored with it is dropped too: 5000 gives way to 3360.
    settings.setValue("TableForm", "width", "9000");
    settings.setValue("TableForm", "height", "5000");
    TableForm *form = open();
    EXPECT_EQ(OuterGeometry(form).width, 9450);
    EXPECT_EQ(OuterGeometry(form).height, 3360);
    closeAndDelete(form);

    // Set after the close, which writes the dialog's own width to this key. With the width right,
    // the stored height of 4500 is kept.
    settings.setValue("TableForm", "width", "9450");
    settings.setValue("TableForm", "height", "4500");
    form = open();
    EXPECT_EQ(OuterGeometry(form).height, 4500);
}

TEST_F(TableFormTest, placeholderKindsAreOneGroupChosenByClickSpaceOrArrow_andTheCodeFollows)
{
    TableForm *form = open();
    // Keyboard focus needs an active window, and hasFocus() is checked below.
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    QRadioButton *kinds[2] = {control<QRadioButton>(form, "dumy1(0)"),
                              control<QRadioButton>(form, "dumy1(1)")};
    auto *percent = control<QRadioButton>(form, "OptionWidth(0)");
    ASSERT_TRUE(kinds[0]->isChecked());
    ASSERT_TRUE(percent->isChecked());

    enum class Way { Click, Space, Key };
    // on is the button acted on, chosen the one that must be checked afterwards, and key is unused
    // for a click. Steps build on each other: Left on button 1 must choose 0, and the next row
    // starts from there with Right. The last step leaves 1 chosen for the stored value checked
    // after the loop.
    struct Step
    {
        Way way;
        int on;
        Qt::Key key;
        int chosen;
    } steps[] = {
        {Way::Click, 1, Qt::Key_unknown, 1}, {Way::Click, 0, Qt::Key_unknown, 0},
        {Way::Space, 1, Qt::Key_Space, 1},   {Way::Key, 1, Qt::Key_Left, 0},
        {Way::Key, 0, Qt::Key_Right, 1},     {Way::Key, 1, Qt::Key_Up, 0},
        {Way::Key, 0, Qt::Key_Down, 1},      {Way::Space, 0, Qt::Key_Space, 0},
        {Way::Click, 1, Qt::Key_unknown, 1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(testing::Message() << "step on dumy1(" << step.on << ") key " << step.key);
        if (step.way == Way::Click) {
            QTest::mouseClick(kinds[step.on], Qt::LeftButton);
        } else {
            kinds[step.on]->setFocus(Qt::TabFocusReason);
            QTest::keyClick(kinds[step.on], step.key);
        }
        EXPECT_TRUE(kinds[step.chosen]->isChecked());
        EXPECT_FALSE(kinds[1 - step.chosen]->isChecked());
        // The width unit is a group of its own and stays as it was.
        EXPECT_TRUE(percent->isChecked());
        // Command3 isn't pressed in this test, so the code box has to follow the choice by itself.
        const QString code = form->text1()->toPlainText();
        EXPECT_EQ(code.contains("\t*** You write here *** 1-1 \n"), step.chosen == 0) << code.toStdString();
        EXPECT_EQ(code.contains("\t<!--You write here 1-1 /-->\n"), step.chosen == 1) << code.toStdString();
        if (step.way == Way::Key) {
            EXPECT_TRUE(kinds[step.chosen]->hasFocus());
        }
    }

    control<QPushButton>(form, "Command2")->click();
    EXPECT_EQ(settings.value("TableForm", "tduty", ""), "False");
}

TEST_F(TableFormTest, codeBoxWrapsItsLinesAndScrollsOnlyUpAndDown)
{
    TableForm *form = open();
    QTest::mouseClick(control<QPushButton>(form, "Command3"), Qt::LeftButton);
    QPlainTextEdit *text1 = form->text1();
    EXPECT_EQ(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A maximum of 0 means there is nothing to scroll sideways, which a hidden bar alone wouldn't
    // prove.
    EXPECT_EQ(text1->horizontalScrollBar()->maximum(), 0);
    // The banner is wider than the box, so it takes more than one line on screen.
    const QTextBlock banner = text1->document()->firstBlock();
    ASSERT_TRUE(banner.text().startsWith("<!-- *****"));
    ASSERT_TRUE(banner.layout());
    // Counts lines on screen inside one block, so wrapping shows here while the text itself gains
    // no line breaks.
    EXPECT_GT(banner.layout()->lineCount(), 1);
}

TEST_F(TableFormTest, everyColourIsPickedFromTheKeyboard)
{
    TableForm *form = open();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    const QImage picture = form->palette()->picture();
    const QPoint centre(picture.width() / 2, picture.height() / 2);
    // The pick point starts in the middle and stays where the last pick left it; an arrow moves
    // it five pixels, with Ctrl one.
    struct Case
    {
        int swatch;
        Qt::Key opens;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> moves;
        Qt::Key takes;
        // Each case continues from the pick point of the one before, so their order matters. From
        // the centre, two Rights and a Down give (10, 5); Up and Ctrl+Left bring that to (9, 0);
        // one more Left makes (4, 0).
        QPoint at;
    } cases[] = {
        {0,
         Qt::Key_Space,
         {{Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}},
         Qt::Key_Return,
         centre + QPoint(10, 5)},
        {1,
         Qt::Key_Return,
         {{Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Left, Qt::ControlModifier}},
         Qt::Key_Enter,
         centre + QPoint(9, 0)},
        {2, Qt::Key_Enter, {{Qt::Key_Left, Qt::NoModifier}}, Qt::Key_Space, centre + QPoint(4, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.swatch);
        QLabel *swatch = form->swatch(c.swatch);
        EXPECT_TRUE(swatch->focusPolicy() & Qt::TabFocus);
        swatch->setFocus(Qt::TabFocusReason);
        QTest::keyClick(swatch, c.opens);
        EXPECT_FALSE(form->palette()->isHidden());
        EXPECT_EQ(form->paletteTag(), QString::number(c.swatch));
        // Opening must hand the focus to the palette, and the pick must give it back to the
        // swatch; otherwise a keyboard user couldn't move the point or carry on from the same
        // place.
        EXPECT_TRUE(form->palette()->hasFocus());
        for (const auto &[key, modifiers] : c.moves)
            QTest::keyClick(form->palette(), key, modifiers);
        EXPECT_EQ(form->palette()->pickPoint(), c.at);
        QTest::keyClick(form->palette(), c.takes);
        EXPECT_TRUE(form->palette()->isHidden());
        EXPECT_EQ(form->paletteTag(), "3");
        EXPECT_EQ(form->code(c.swatch)->text(), QColor(picture.pixel(c.at)).name().toUpper());
        EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(picture.pixel(c.at)));
        EXPECT_TRUE(swatch->hasFocus());
    }
}

// A screen reader hears the colour a swatch shows as its value and first in its description,
// and hears the new one after a pick.
TEST_F(TableFormTest, eachSwatchTellsScreenReadersTheCodeOfItsColour)
{
    TableForm *form = open();
    auto heard = [form](int index, QAccessible::Text what) {
        return QAccessible::queryAccessibleInterface(form->swatch(index))->text(what);
    };
    const char *first[3] = {"#E0E0E0", "#808080", "#E0F0E0"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard(i, QAccessible::Value), first[i]);
        EXPECT_TRUE(heard(i, QAccessible::Description).startsWith(first[i]));
    }
    click(form->swatch(2));
    sendMouse(form->palette(), QEvent::MouseMove, {10, 10});
    const QString pointed = QColor(form->palette()->picture().pixel(10, 10)).name().toUpper();
    // If the picked pixel had the default colour, the checks after it would pass even with nothing
    // updated.
    ASSERT_NE(pointed, first[2]);
    sendMouse(form->palette(), QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(heard(2, QAccessible::Value), pointed);
    EXPECT_TRUE(heard(2, QAccessible::Description).startsWith(pointed));
    EXPECT_EQ(heard(0, QAccessible::Value), first[0]);
}

TEST_F(TableFormTest, screenReadersHearEachBoxByItsLabelAndEachSwatchAsAButton)
{
    TableForm *form = open();
    struct Case
    {
        // The swatches are QLabels, which Qt reports as static text by default, so their Button
        // role has to be supplied by the program.
        QWidget *control;
        QString name;
        QAccessible::Role role;
    } cases[] = {
        {form->box(TableBox::Cols), "Cols", QAccessible::EditableText},
        {form->box(TableBox::Rows), "Lows", QAccessible::EditableText},
        {form->box(TableBox::Border), "枠線幅", QAccessible::EditableText},
        {form->box(TableBox::Width), "テーブルの幅", QAccessible::EditableText},
        {form->swatch(0), "枠線の明るい色", QAccessible::Button},
        {form->swatch(1), "枠線の影の色", QAccessible::Button},
        {form->swatch(2), "背景色", QAccessible::Button},
    };
    for (const Case &c : cases) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_TRUE(reader) << c.name.toStdString();
        EXPECT_EQ(reader->text(QAccessible::Name), c.name);
        EXPECT_EQ(reader->role(), c.role) << c.name.toStdString();
    }
    // A screen reader's press opens the palette as a click does.
    QAccessibleInterface *swatch = QAccessible::queryAccessibleInterface(form->swatch(2));
    ASSERT_TRUE(swatch->actionInterface());
    // Sends no mouse or key event, yet has to end in the same state as a click: palette shown and
    // tag set to the swatch's index.
    swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(form->palette()->isHidden());
    EXPECT_EQ(form->paletteTag(), "2");
}
