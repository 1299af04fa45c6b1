/*
 * Tests the frame dialog inside the main window: how its controls become options, how its code
 * gets into the document, how long its values live, and how colours are picked. Each test opens a
 * page and the dialog through the menu and then finds the controls by name. A picked colour goes
 * from the palette into the code label and the swatch, and from there into the options that the
 * generator uses. The palette is one shared widget that is moved beside the pair being edited, and
 * it is tried with both mouse and keyboard.
 */
#include "inkwell/palette/palettecontrol.h"
#include "inkwell/generators/wakuform.h"
#include "common/widgets/placement.h"
#include "tests/inkwell/mainwindowfixture.h"

#include "common/colorcode.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

namespace {

// Delivers the event straight to the widget. The argument button is the one that caused the event
// and buttons are those still held, so a release passes the left button and then none.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget *widget, QPoint pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

struct WakuFormTest : MainWindowFixture
{
    // The main window with a.htm open ("<p>abcdef</p>") and the dialog shown from the menu.
    WAKUform &openForm()
    {
        docs.write("a.htm", "<p>abcdef</p>");
        Q2Vmain &w = load();
        w.HtmFileOpen(docs.file("a.htm"));
        w.action("mnTxtBox")->trigger();
        auto *form = w.findChild<WAKUform *>("WAKUform");
        EXPECT_TRUE(form);
        return *form;
    }
};

TEST_F(WakuFormTest, controlsMapToTheOptions)
{
    WAKUform &form = openForm();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "囲み枠");
    // The controls must start out matching the defaults of the generator's options.
    EXPECT_EQ(form.options(), FrameOptions());

    control<QLineEdit>(form, "Table(3)")->setText("300");
    control<QRadioButton>(form, "OptionWidth(1)")->setChecked(true);
    control<QLineEdit>(form, "Table(2)")->setText("0");
    control<QRadioButton>(form, "Option1(0)")->setChecked(true);
    control<QCheckBox>(form, "Check1")->setChecked(false);
    control<QComboBox>(form, "Align")->setCurrentIndex(2);
    control<QCheckBox>(form, "Check2")->setChecked(true);
    control<QCheckBox>(form, "DumyFrg")->setChecked(false);
    // Starts from the defaults, so options that the controls above do not touch are compared as
    // well.
    FrameOptions expected;
    expected.width = "300";
    expected.widthPercent = false;
    expected.border = "0";
    expected.twoColours = false;
    expected.background = false;
    // The third entry of the list, index 2, stands for this word in the code.
    expected.align = "RIGHT";
    expected.pre = true;
    expected.dummyText = false;
    EXPECT_EQ(form.options(), expected);

    QTest::mouseClick(control<QPushButton>(form, "Command3"), Qt::LeftButton);
    // Border 0 leaves out the border colours, and the unchecked background leaves out BGCOLOR. The
    // text box returns each line break as "\n".
    EXPECT_EQ(control<QPlainTextEdit>(form, "Text1")->toPlainText(),
              "<!-- ++++++++++++++++++++++++++++++++++++++++++++++++++++++//-->\n"
              "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=0 WIDTH=300 ALIGN=RIGHT><TR><TD ALIGN=CENTER>"
              "<PRE></PRE></TD></TR></TABLE>\n"
              "<!-- +++++++++++++++++++++++++++++++++++++++++++++++++++++++++//-->\n");
}

TEST_F(WakuFormTest, ok_replacesTheSelectionWithFreshCode_marksTheDocumentAndHides)
{
    WAKUform &form = openForm();
    QPlainTextEdit *box = window->srcBox();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(3);
    // Selects positions 3 to 9, which is "abcdef" between the two tags.
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    ASSERT_FALSE(window->EditFrg());
    // What the user typed into the code box gives way to the code of the controls.
    control<QPlainTextEdit>(form, "Text1")->setPlainText("typed");
    control<QCheckBox>(form, "DumyFrg")->setChecked(false);

    QTest::mouseClick(control<QPushButton>(form, "Command1"), Qt::LeftButton);
    const QString code = "<!-- ++++++++++++++++++++++++++++++++++++++++++++++++++++++//-->\n"
                         "<TABLE CELLSPACING=4 CELLPADDING=4 BORDER=4 WIDTH=80% ALIGN=LEFT"
                         " BORDERCOLORLIGHT=\"#FFc0A0\" BORDERCOLORDARK=\"#FF8080\" BGCOLOR=\"#FFFFE0\">"
                         "<TR><TD ALIGN=CENTER></TD></TR></TABLE>\n"
                         "<!-- +++++++++++++++++++++++++++++++++++++++++++++++++++++++++//-->\n";
    EXPECT_EQ(box->toPlainText(), "<p>" + code + "</p>");
    // The caret ends right behind the inserted code, with "</p>" after it.
    EXPECT_EQ(box->textCursor().position(), 3 + code.size());
    EXPECT_TRUE(window->EditFrg());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(WakuFormTest, hidingKeepsTheValues_closeBoxStoresGeometryAndReloadsFresh)
{
    // A pointer, because the test later replaces the dialog by a new one.
    WAKUform *form = &openForm();
    control<QLineEdit>(*form, "Table(2)")->setText("7");
    QTest::keyClick(control<QPlainTextEdit>(*form, "Text1"), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    window->action("mnTxtBox")->trigger();
    // Escape only hid the dialog, so the menu brings back the same object with the border still at
    // "7".
    ASSERT_EQ(window->findChild<WAKUform *>("WAKUform"), form);
    EXPECT_EQ(form->options().border, "7");
    QTest::mouseClick(control<QPushButton>(*form, "Command2"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());

    window->action("mnTxtBox")->trigger();
    form->close();
    // Delivers the deletion posted by close(). Without it the old dialog would still be found as a
    // child of the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->findChild<WAKUform *>("WAKUform"));
    // The size is stored as text in twips.
    EXPECT_EQ(settings.value("WAKUform", "width", ""), "7140");

    // A stored width other than the dialog's own gives way to its design size.
    settings.setValue("WAKUform", "width", "9000");
    settings.setValue("WAKUform", "height", "5000");
    window->findChild<QToolBar *>("Toolbar1")->findChild<QAction *>("Toolbar1_11")->trigger();
    form = window->findChild<WAKUform *>("WAKUform");
    ASSERT_TRUE(form);
    // The border is back at its default, so the "7" was lost together with the old dialog.
    EXPECT_EQ(form->options().border, "4");
    // Neither the stored 9000 nor the stored 5000 is used: one unsuitable width discards the
    // height as well.
    EXPECT_EQ(OuterGeometry(form).width, 7140);
    EXPECT_EQ(OuterGeometry(form).height, 3360);
}

TEST_F(WakuFormTest, swatchClickPicksForItsPairOnly_fromAPaletteBesideIt)
{
    WAKUform &form = openForm();
    auto *palette = control<PaletteControl>(form, "Picture1");
    EXPECT_FALSE(palette->isVisible());
    // Reads the colour that the swatch really shows, whereas code below reads the text beside it.
    // The two are checked separately because they could drift apart.
    auto swatchColor = [&](int i) {
        return control<QLabel>(form, qPrintable(QString("ColorPic(%1)").arg(i)))
            ->palette()
            .color(QPalette::Window);
    };
    auto code = [&](int i) {
        return control<QLabel>(form, qPrintable(QString("Bcolor(%1)").arg(i)))->text();
    };
    // The dark colour's swatch shows the colour its code writes.
    EXPECT_EQ(swatchColor(1), QColor(0xFF, 0x80, 0x80));

    struct Case
    {
        int index;
        // The palette opens at the left edge for both border colours and at 2700 twips for the
        // background.
        int paletteLeftTwips;
        QPoint at;
    } cases[] = {{2, 2700, {170, 5}}, {0, 0, {5, 170}}, {1, 0, {90, 90}}};
    // Positions are laid out in twips and widgets use pixels. At 15 twips per pixel, 2700 would
    // become 180.
    const double tpp = WindowTwipsPerPixel(&form);
    for (const Case &c : cases) {
        // Taken before the click, to prove that the other two codes stay as they were.
        const QStringList before = {code(0), code(1), code(2)};
        click(control<QLabel>(form, qPrintable(QString("ColorPic(%1)").arg(c.index))), {2, 2});
        EXPECT_TRUE(palette->isVisible()) << c.index;
        EXPECT_EQ(palette->x(), qRound(c.paletteLeftTwips / tpp)) << c.index;
        const qint32 color = palette->colorAt(c.at);
        // If the point had the colour already set, the checks below would pass without anything
        // having been picked.
        ASSERT_NE(ColorCode(color), before[c.index]) << "the fixture must point at a new colour";
        sendMouse(palette, QEvent::MouseMove, c.at, Qt::NoButton, Qt::NoButton);
        click(palette, c.at);
        EXPECT_FALSE(palette->isVisible()) << c.index;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(code(i), i == c.index ? ColorCode(color) : before[i]) << c.index << i;
        // Red is in the lowest byte and blue in the third, the reverse of the written code.
        // #FF8080 is the number 0x8080FF, which splits into 255, 128 and 128.
        EXPECT_EQ(swatchColor(c.index), QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    }
    const FrameOptions options = form.options();
    EXPECT_EQ(QStringList({options.lightColor, options.darkColor, options.backColor}),
              QStringList({code(0), code(1), code(2)}));
}

TEST_F(WakuFormTest, everyColourIsPickedFromTheKeyboard_andBoxesAreNamedByTheirLabels)
{
    WAKUform &form = openForm();
    form.activateWindow();
    // Key and focus checks need the dialog to be the active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *palette = control<PaletteControl>(form, "Picture1");
    const double tpp = WindowTwipsPerPixel(&form);
    struct Case
    {
        int index;
        // A different key opens the palette in each case, so that Space, Return and Enter are all
        // covered.
        Qt::Key opens;
        Qt::Key move;
        int paletteLeftTwips;
        QString name;
    } cases[] = {{0, Qt::Key_Space, Qt::Key_Right, 0, "枠線の色"},
                 {1, Qt::Key_Return, Qt::Key_Down, 0, "枠線の暗い色"},
                 {2, Qt::Key_Enter, Qt::Key_Left, 2700, "背景色"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        auto *swatch = control<QLabel>(form, qPrintable(QString("ColorPic(%1)").arg(c.index)));
        // A QLabel takes no focus by default, so the swatch has to be given this policy for Tab to
        // reach it.
        EXPECT_TRUE(swatch->focusPolicy() & Qt::TabFocus);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(swatch);
        EXPECT_EQ(reader->text(QAccessible::Name), c.name);
        // A screen reader has to announce a button here, not the plain text it would expect from a
        // label.
        EXPECT_EQ(reader->role(), QAccessible::Button);
        swatch->setFocus(Qt::TabFocusReason);
        QTest::keyClick(swatch, c.opens);
        EXPECT_TRUE(palette->isVisible());
        EXPECT_EQ(palette->x(), qRound(c.paletteLeftTwips / tpp));
        QTest::keyClick(palette, c.move);
        // Read after the arrow key has moved the point and before Return hides the palette, to
        // know which colour is about to be chosen.
        const QPoint at = palette->pickPoint();
        QTest::keyClick(palette, Qt::Key_Return);
        EXPECT_FALSE(palette->isVisible());
        // Return belongs to the palette here and must not also act on the dialog's own buttons.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(control<QLabel>(form, qPrintable(QString("Bcolor(%1)").arg(c.index)))->text(),
                  ColorCode(palette->colorAt(at)));
        // The focus comes back to the swatch, so that keyboard use can go on from the same place.
        EXPECT_TRUE(swatch->hasFocus());
    }

    struct Labelled
    {
        const char *control;
        QString name;
    } labelled[] = {{"Table(2)", "線幅"}, {"Table(3)", "枠幅"}};
    for (const Labelled &l : labelled) {
        QAccessibleInterface *reader =
            QAccessible::queryAccessibleInterface(control<QLineEdit>(form, l.control));
        EXPECT_EQ(reader->text(QAccessible::Name), l.name) << l.control;
    }
    // The buddy link ties the label to the list, which gives the list its accessible name.
    EXPECT_EQ(control<QLabel>(form, "Label2")->buddy(), control<QComboBox>(form, "Align"));
}

} // namespace
