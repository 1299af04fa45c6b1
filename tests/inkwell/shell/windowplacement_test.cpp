/*
 * Checks how windows are placed, saved, restored and arranged when real widgets do the moving.
 * Settings and arrangements count in twips of the outer frame while Qt counts in pixels, so the
 * tests convert at 15 twips to a pixel. That holds only on a 96 dpi screen, which the first test
 * confirms. After showing or moving a window the tests let events run for 20 ms before measuring,
 * since window changes arrive through the event loop.
 */
#include "common/settingsstore.h"
#include "inkwell/shell/windowchrome.h"
#include "common/widgets/placement.h"
#include "tests/support/memorysettingsstore.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A main window laid out like the editor's: toolbar on top, source box below it, drop label
// beside it, shortcut list on the bottom edge.
class MainLike : public QWidget
{
public:
    QToolBar *toolbar = new QToolBar(this);
    QPlainTextEdit *box = new QPlainTextEdit(this);
    QLabel *label = new QLabel(this);
    QListWidget *list = new QListWidget(this);

    MainLike()
    {
        toolbar->setGeometry(0, 0, 359, 22);
        box->move(0, 24);
        list->setGeometry(16, 400, 17, 64);
    }

protected:
    // Runs the real layout code on every resize. The children are made by member initialisers, so
    // they exist before the constructor body or a resize can touch them.
    void resizeEvent(QResizeEvent *) override { LayOutMainWindow(this, this, box, list, label, toolbar); }
};

const double kTpp = 15.0;

bool settle(QWidget &w)
{
    // The comma operator runs the wait and then yields true, so the result depends on the exposure
    // alone.
    return QTest::qWaitForWindowExposed(&w) && (QTest::qWait(20), true);
}

TEST(WindowGeometry, offscreenScreenIs96Dpi)
{
    EXPECT_DOUBLE_EQ(WindowTwipsPerPixel(nullptr), kTpp);
}

TEST(WindowGeometry, firstStart_mainWindowAt100x100_8000Square)
{
    MemorySettingsStore store;
    MainLike w;
    RestoreGeometry(&w, store, "Q2Vmain");
    w.show();
    ASSERT_TRUE(settle(w));
    const WindowGeometry g = OuterGeometry(&w);
    // Twips land on whole pixels (15 twips each).
    EXPECT_NEAR(g.left, 100, 8);
    EXPECT_NEAR(g.top, 100, 8);
    // 8000 / 15 is 533.3 pixels. The width is rounded up to 534, or 8010 twips, to meet the
    // minimum; the height has to come out as 533, or 7995 twips.
    EXPECT_GE(g.width, 8000);
    EXPECT_LT(g.width, 8015);
    EXPECT_NEAR(g.height, 8000, 8);
}

TEST(WindowGeometry, roundTripThroughTheSettingsFile)
{
    QRect saved;
    {
        IniSettingsStore store("Inkwell");
        QWidget w;
        w.show();
        ASSERT_TRUE(settle(w));
        SetOuterGeometry(&w, {600, 900, 10500, 7500});
        QTest::qWait(20);
        saved = w.frameGeometry();
        EXPECT_EQ(saved, QRect(40, 60, 700, 500));
        SaveGeometry(&w, store, "webform");
        // Flushed so that the second store, opened below, finds the values in the file.
        store.flush();
        EXPECT_EQ(store.value("webform", "left", ""), "600");
        EXPECT_EQ(store.value("webform", "top", ""), "900");
        EXPECT_EQ(store.value("webform", "width", ""), "10500");
        EXPECT_EQ(store.value("webform", "height", ""), "7500");
    }
    // Restored before it is shown, the window still comes back with the same outer edges.
    IniSettingsStore store("Inkwell");
    QWidget w;
    RestoreGeometry(&w, store, "webform");
    w.show();
    ASSERT_TRUE(settle(w));
    EXPECT_EQ(w.frameGeometry(), saved);
    SavePosition(&w, store, "PosLabel");
    EXPECT_EQ(store.value("PosLabel", "top", ""), "900");
}

TEST(WindowGeometry, resize_normalStateKeepsTheMinimum_controlsFollow)
{
    MainLike w;
    w.setGeometry(0, 0, 800, 500);
    w.show();
    ASSERT_TRUE(settle(w));
    w.resize(100, 100);
    QTest::qWait(20);
    // 8000 x 2000 twips: 534 x 134 pixels at least, frame included.
    EXPECT_EQ(w.frameGeometry().size(), QSize(534, 134));
    w.resize(700, 480);
    QTest::qWait(20);
    EXPECT_EQ(w.box->width(), w.frameGeometry().width() - 10);
    EXPECT_EQ(w.box->height(), 480 - 22 - 4);
    EXPECT_EQ(w.label->height(), w.box->height());
    EXPECT_EQ(w.list->y(), 480 - 64);
}

TEST(WindowGeometry, maximized_hasNoMinimum)
{
    MainLike w;
    w.showMaximized();
    ASSERT_TRUE(settle(w));
    EXPECT_EQ(w.minimumSize(), QSize(0, 0));
    EXPECT_EQ(w.box->width(), w.frameGeometry().width() - 10);
    w.showNormal();
    QTest::qWait(20);
    // minimumSize() leaves the frame out, so the frame's share is added before comparing with the
    // outer minimum.
    EXPECT_EQ(w.minimumSize() + (w.frameGeometry().size() - w.size()), QSize(534, 134));
}

TEST(WindowGeometry, arrangementsOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_GE(screen.width(), 800);
    MainLike main;
    QWidget preview;
    main.show();
    preview.show();
    ASSERT_TRUE(settle(main) && settle(preview));
    // In pixels the main window is 540 x 400 at (100, 50) and the preview 200 x 300 at (300, 200).
    // Each arrangement below starts from what the one before left, so their order matters.
    SetOuterGeometry(&main, {1500, 750, 8100, 6000});
    SetOuterGeometry(&preview, {4500, 3000, 3000, 4500});
    QTest::qWait(20);

    ArrangeWindows(ArrangeKind::TopBottom, &main, &preview);
    QTest::qWait(20);
    const int half = screen.height() / 2;
    EXPECT_EQ(main.frameGeometry(), QRect(100, 0, 540, half));
    EXPECT_EQ(preview.frameGeometry(), QRect(100, half, 200, half));

    ArrangeWindows(ArrangeKind::Overlap, &main, &preview);
    QTest::qWait(20);
    EXPECT_EQ(preview.frameGeometry().topLeft(), QPoint(120, 20));

    ArrangeWindows(ArrangeKind::SideBySide, &main, &preview);
    QTest::qWait(20);
    // Both heights are still half the screen from the first arrangement; the preview ends at the
    // right edge and the main window ends where the preview begins.
    EXPECT_EQ(preview.frameGeometry(), QRect(screen.width() - 200, 0, 200, half));
    EXPECT_EQ(main.frameGeometry(), QRect(screen.width() - 200 - 540, 0, 540, half));

    // A preview too wide for both: the main window at the left edge, still 8000 twips wide.
    preview.resize(screen.width() - 300, half);
    QTest::qWait(20);
    ArrangeWindows(ArrangeKind::SideBySide, &main, &preview);
    QTest::qWait(20);
    EXPECT_EQ(main.frameGeometry().x(), 0);
    EXPECT_EQ(main.frameGeometry().width(), 534);
}

} // namespace
