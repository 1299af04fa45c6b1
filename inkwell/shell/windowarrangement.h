#pragma once

#include "common/storedgeometry.h"

// The three arrangements of the View menu: "上下に並べる", "左右に並べる" and "重ねて表示".
enum class ArrangeKind { TopBottom, SideBySide, Overlap };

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
