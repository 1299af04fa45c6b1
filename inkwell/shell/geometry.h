#pragma once

#include "common/storedgeometry.h"

// The smallest outer size of the main window in the normal state.
inline constexpr qint32 kMainMinimumWidth = 8000;
inline constexpr qint32 kMainMinimumHeight = 2000;

// The outer size the main window must take: raised to 8000 x 2000 in the normal state,
// unchanged when minimized or maximized.
WindowGeometry ClampedMainGeometry(const WindowGeometry &outer, WindowState state);

// What the main window's controls measure after a resize, in twips.
struct MainControlsLayout
{
    qint32 srcBoxWidth = 0;
    // The rest is left alone while the window is minimized.
    bool heightsValid = false;
    qint32 list1Top = 0;
    qint32 srcBoxHeight = 0;
    qint32 srcBoxLblHeight = 0;
    bool operator==(const MainControlsLayout &) const = default;
};

// Source box 150 narrower than the window, as high as the client area below the toolbar
// leaves (less 60); the shortcut list on the bottom edge; the drop label as high as the box.
MainControlsLayout LayOutMainControls(qint32 outerWidth, qint32 innerHeight, qint32 toolbarHeight,
                                      qint32 list1Height, WindowState state);

// The main window and the preview window after one of the arrangements of the View menu.
struct Arrangement
{
    WindowGeometry main;
    WindowGeometry preview;
    bool operator==(const Arrangement &) const = default;
};

// "上下に並べる": main window on the top half of the screen, preview on the bottom half, the
// preview's left edge under the main window's; widths unchanged.
Arrangement ArrangeTopBottom(qint32 screenWidth, qint32 screenHeight, WindowGeometry main,
                             WindowGeometry preview);

// "左右に並べる": preview against the right screen edge at the main window's top, main window
// just left of it; when that leaves the screen, main window at 0 as wide as the space left.
// The main window's minimum width still applies afterwards (ClampedMainGeometry).
Arrangement ArrangeSideBySide(qint32 screenWidth, qint32 screenHeight, WindowGeometry main,
                              WindowGeometry preview);

// "重ねて表示": preview 300 right of and 300 below the main window's top left corner.
Arrangement ArrangeOverlap(WindowGeometry main, WindowGeometry preview);
