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
