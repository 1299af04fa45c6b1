/*
 * Checks the arithmetic that places a main and a preview window on a screen, on plain numbers with
 * no window open. Geometries read left, top, width, height in twips. Arranging may squeeze the
 * main window; ClampedMainGeometry applies the minimum afterwards.
 */
#include "inkwell/shell/mainwindowlayout.h"
#include "inkwell/shell/windowarrangement.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowArrangement, arrangements_onA24000x15000Screen)
{
    const WindowGeometry main{1500, 900, 9000, 8000};
    const WindowGeometry web{6000, 3000, 7000, 6000};
    EXPECT_EQ(ArrangeTopBottom(24000, 15000, main, web),
              (Arrangement{{1500, 0, 9000, 7500}, {1500, 7500, 7000, 7500}}));
    EXPECT_EQ(ArrangeSideBySide(24000, 15000, main, web),
              (Arrangement{{8000, 900, 9000, 8000}, {17000, 900, 7000, 6000}}));
    EXPECT_EQ(ArrangeOverlap(main, web), (Arrangement{{1500, 900, 9000, 8000}, {1800, 1200, 7000, 6000}}));
}

TEST(WindowArrangement, sideBySideWithAWidePreview_mainAtTheLeftEdgeButAtLeastTheMinimum)
{
    // The preview takes 18000 of 24000 from the right, leaving 6000 for a main window of 9000.
    const Arrangement wide = ArrangeSideBySide(24000, 15000, {1500, 900, 9000, 8000}, {0, 0, 18000, 6000});
    EXPECT_EQ(wide.preview, (WindowGeometry{6000, 900, 18000, 6000}));
    EXPECT_EQ(wide.main, (WindowGeometry{0, 900, 6000, 8000}));
    EXPECT_EQ(ClampedMainGeometry(wide.main, WindowState::Normal).width, 8000);
    const Arrangement narrowed =
        ArrangeSideBySide(24000, 15000, {1500, 900, 12000, 8000}, {0, 0, 14000, 6000});
    EXPECT_EQ(narrowed.main, (WindowGeometry{0, 900, 10000, 8000}));
}

} // namespace
