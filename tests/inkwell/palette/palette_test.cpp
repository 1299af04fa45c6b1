/*
 * Tests the colour palette from the inside out: the pick that changes one of three colour pairs,
 * the picture taken from a folder or built in, the widget that turns mouse positions into colours,
 * and the main window that shows a colour, copies its code and writes it into the source. Colours
 * travel as integers with red in the lowest byte, while codes read RRGGBB, so 0x0A0B0C goes with
 * #0C0B0A. Mouse events are built by hand and handed straight to the widget, which puts points
 * outside it within reach too.
 */
#include "inkwell/palette/palettecontrol.h"
#include "inkwell/palette/palettepick.h"
#include "inkwell/palette/palettepicture.h"
#include "tests/inkwell/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton,
               Qt::MouseButtons buttons = Qt::NoButton)
{
    // sendEvent delivers at once, so what the widget does in its handler is done when this
    // returns. button is the one that caused the event, buttons are those held down after it.
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget *widget, QPoint pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// A 20 x 10 picture: left half FFFFC0, right half 0C0B0A (as RRGGBB).
QImage twoColourPicture()
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(0xFF, 0xFF, 0xC0));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, qRgb(0x0C, 0x0B, 0x0A));
    return picture;
}

} // namespace

TEST(PalettePick, aPickChangesOnlyThePairBeingPicked)
{
    const std::array<ColorPair, 3> initial = {ColorPair{0xE0E0E0, "#E0E0E0"}, ColorPair{0x808080, "#808080"},
                                              ColorPair{0xE0F0E0, "#E0F0E0"}};
    for (int target = 0; target < 3; ++target) {
        PalettePick pick(initial);
        pick.start(target);
        EXPECT_EQ(pick.tag(), QString::number(target));
        EXPECT_TRUE(pick.point(0x0A0B0C));
        for (int i = 0; i < 3; ++i) {
            const ColorPair expected = i == target ? ColorPair{0x0A0B0C, "#0C0B0A"} : initial[i];
            EXPECT_EQ(pick.pair(i).color, expected.color) << target << i;
            EXPECT_EQ(pick.pair(i).code, expected.code) << target << i;
        }
    }
}

TEST(PalettePick, withNoTargetAMoveChangesNothing)
{
    const std::array<ColorPair, 3> initial = {ColorPair{1, "#010000"}, ColorPair{2, "#020000"},
                                              ColorPair{3, "#030000"}};
    // Three ways to have no target: not started, ended again, and started with a number outside 0
    // to 2. In each the tag is 3, one past the last pair, and point returns false.
    PalettePick fresh(initial);
    PalettePick ended(initial);
    ended.start(1);
    ended.end();
    PalettePick outOfRange(initial);
    outOfRange.start(7);
    for (PalettePick *pick : {&fresh, &ended, &outOfRange}) {
        EXPECT_EQ(pick->tag(), "3");
        EXPECT_FALSE(pick->point(0xFFFFFF));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pick->pair(i).code, initial[i].code);
    }
}

TEST(PalettePicture, builtInPictureIsA180SquareChart)
{
    const QImage picture = BuiltInPalettePicture();
    EXPECT_EQ(picture.size(), QSize(180, 180));
    // Tiles differ from each other: the chart is not one flat colour.
    EXPECT_NE(picture.pixel(44, 44), picture.pixel(89, 44));
    EXPECT_NE(picture.pixel(0, 0), picture.pixel(44, 44));
}

TEST(PalettePicture, pictureFileIsFoundInAnyLetterCaseAndUnreadableFilesKeepTheBuiltInOne)
{
    TestFolder folder;
    EXPECT_EQ(FindPalettePictureFile(folder.path()), QString());
    EXPECT_EQ(LoadPalettePicture(folder.path()).size(), QSize(180, 180));

    // The file is found by its name, whatever it holds. Loading it then fails, and the built-in
    // 180×180 picture takes its place.
    folder.write("BasePatern.bmp", "not a picture");
    EXPECT_EQ(FindPalettePictureFile(folder.path()), folder.file("BasePatern.bmp"));
    EXPECT_EQ(LoadPalettePicture(folder.path()).size(), QSize(180, 180));

    // The content decides the format, whatever the name says.
    ASSERT_TRUE(twoColourPicture().save(folder.file("BasePatern.bmp"), "PNG"));
    // These are PNG bytes under a .bmp name; a reader that went by the name would fail and give
    // 180×180.
    EXPECT_EQ(LoadPalettePicture(folder.path()).size(), QSize(20, 10));
}

TEST(PaletteControl, showsItsPictureHiddenAndReportsOnlyPointsInsideIt)
{
    // Declared before the palette so that it is destroyed after it. The other way round, the
    // parent would delete a child that lives on the stack.
    QWidget dialog;
    PaletteControl palette(twoColourPicture(), &dialog);
    EXPECT_TRUE(palette.isHidden());
    EXPECT_EQ(palette.size(), QSize(20, 10));
    EXPECT_EQ(palette.cursor().shape(), Qt::CrossCursor);

    QSignalSpy pointed(&palette, &PaletteControl::colorPointed);
    QSignalSpy pressed(&palette, &PaletteControl::pressed);
    QSignalSpy clicked(&palette, &PaletteControl::clicked);
    sendMouse(&palette, QEvent::MouseMove, {15, 5});
    // The picture is 20 wide, so x runs from 0 to 19, and 20 and -1 lie just outside. While a
    // button is held, Qt keeps sending moves to the widget from beyond its edge.
    sendMouse(&palette, QEvent::MouseMove, {20, 5}, Qt::NoButton, Qt::LeftButton);
    sendMouse(&palette, QEvent::MouseMove, {-1, 5}, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(pointed.count(), 1);
    EXPECT_EQ(pointed.at(0).at(0).toInt(), 0x0A0B0C);

    click(&palette, {2, 2});
    ASSERT_EQ(pointed.count(), 2);
    EXPECT_EQ(pointed.at(1).at(0).toInt(), 0xC0FFFF);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(clicked.count(), 1);

    // Released away from the palette: no click.
    sendMouse(&palette, QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&palette, QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicked.count(), 1);
}

namespace {

struct MainPaletteTest : MainWindowFixture
{
    QLabel *pic1 = nullptr;
    QLabel *image1 = nullptr;

    // Loads the window and looks up its two labels by object name; before this they are null. A
    // test that wants its own picture writes the file into the program folder first.
    Q2Vmain &start()
    {
        load();
        pic1 = window->findChild<QLabel *>("pic1");
        image1 = window->findChild<QLabel *>("image1");
        return *window;
    }
    QString swatch() const { return image1->palette().color(QPalette::Window).name().toUpper(); }
};

} // namespace

TEST_F(MainPaletteTest, pointingShowsTheColourAndCopiesItsCode_clickWritesSixDigitsOverTheSelection)
{
    ASSERT_TRUE(twoColourPicture().save(program.file("basepatern.bmp"), "BMP"));
    Q2Vmain &w = start();
    w.HtmFileOpen(docs.write("page.htm", "<p>abc</p>"));
    ASSERT_FALSE(w.EditFrg());
    EXPECT_EQ(pic1->size(), QSize(20, 10));
    EXPECT_EQ(SharedPalettePicture().size(), QSize(20, 10));
    // The swatch starts in the colour of the picture's left half, so the first move goes to the
    // right half, where a change can be seen.
    EXPECT_EQ(swatch(), "#FFFFC0");

    w.show();
    w.action("mnColPic")->trigger();
    EXPECT_TRUE(pic1->isVisible());

    sendMouse(pic1, QEvent::MouseMove, {15, 5});
    EXPECT_EQ(swatch(), "#0C0B0A");
    sendMouse(pic1, QEvent::MouseMove, {3, 3});
    EXPECT_EQ(swatch(), "#FFFFC0");
    EXPECT_EQ(pic1->toolTip(), "#FFFFC0");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "#FFFFC0");

    // Dragged beyond the picture with the button held: nothing follows the pointer.
    sendMouse(pic1, QEvent::MouseMove, {25, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(swatch(), "#FFFFC0");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "#FFFFC0");

    QTextCursor cursor = w.srcBox()->textCursor();
    // Positions 3 to 6 hold abc.
    cursor.setPosition(3);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    w.srcBox()->setTextCursor(cursor);
    click(pic1, {3, 3});
    EXPECT_FALSE(pic1->isVisible());
    EXPECT_EQ(w.boxText(), "<p>FFFFC0</p>");
    // The code goes in without its #: six digits from position 3 end at 9.
    EXPECT_EQ(w.srcBox()->textCursor().position(), 9);
    EXPECT_TRUE(w.EditFrg());
}

TEST_F(MainPaletteTest, paletteIsShownByItsCommandAndSwatchAndHiddenByEsc)
{
    Q2Vmain &w = start();
    EXPECT_EQ(pic1->size(), QSize(180, 180));
    EXPECT_TRUE(w.action("mnColPic")->isEnabled());
    w.show();
    w.activateWindow();
    // Window shortcuts are matched only while their window is active, so the keys below need this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_FALSE(pic1->isVisible());
    // Esc with the palette hidden does nothing.
    QTest::keyClick(w.srcBox(), Qt::Key_Escape);
    EXPECT_FALSE(pic1->isVisible());

    click(image1, {2, 2});
    EXPECT_TRUE(pic1->isVisible());
    // The key goes to the source box, so the palette has to close without being the widget that
    // gets it.
    QTest::keyClick(w.srcBox(), Qt::Key_Escape);
    EXPECT_FALSE(pic1->isVisible());

    QTest::keyClick(w.srcBox(), Qt::Key_F4);
    EXPECT_TRUE(pic1->isVisible());
}
