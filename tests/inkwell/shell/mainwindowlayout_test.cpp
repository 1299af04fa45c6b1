/*
 * Checks two calculations for the main window from plain numbers: the smallest outer size, and the
 * placing of its controls. Both depend on the window state, so each is tried in the normal state
 * and outside it.
 */
#include "inkwell/shell/mainwindowlayout.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindowLayout, mainWindowMinimum_onlyInTheNormalState)
{
    struct Case
    {
        WindowGeometry outer;
        WindowState state;
        WindowGeometry expected;
    } cases[] = {
        {{100, 100, 6030, 8000}, WindowState::Normal, {100, 100, 8000, 8000}},
        {{0, 0, 9000, 1500}, WindowState::Normal, {0, 0, 9000, 2000}},
        {{0, 0, 12000, 9000}, WindowState::Normal, {0, 0, 12000, 9000}},
        {{0, 0, 6000, 1500}, WindowState::Maximized, {0, 0, 6000, 1500}},
        {{0, 0, 6000, 1500}, WindowState::Minimized, {0, 0, 6000, 1500}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampedMainGeometry(c.outer, c.state), c.expected);
}

TEST(MainWindowLayout, controlsLayout_minimizedTouchesOnlyTheBoxWidth)
{
    // 8850 is 9000 less 150, and it is the same in both states. The heights hold only while
    // heightsValid is true.
    const MainControlsLayout normal = LayOutMainControls(9000, 7000, 330, 960, WindowState::Normal);
    EXPECT_EQ(normal, (MainControlsLayout{8850, true, 6040, 6610, 6610}));
    const MainControlsLayout minimized = LayOutMainControls(9000, 7000, 330, 960, WindowState::Minimized);
    EXPECT_EQ(minimized.srcBoxWidth, 8850);
    EXPECT_FALSE(minimized.heightsValid);
}

} // namespace
