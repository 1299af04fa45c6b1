/*
 * Computes window and control geometry as plain arithmetic: each function returns a new value and
 * moves no window itself. The arrangements ignore the minimum size, so their main window may still
 * need ClampedMainGeometry.
 */
#include "geometry.h"

#include "common/numerictext.h"

#include <algorithm>

WindowGeometry ClampedMainGeometry(const WindowGeometry &outer, WindowState state)
{
    WindowGeometry g = outer;
    if (state == WindowState::Normal) {
        g.width = std::max(g.width, kMainMinimumWidth);
        g.height = std::max(g.height, kMainMinimumHeight);
    }
    return g;
}

MainControlsLayout LayOutMainControls(qint32 outerWidth, qint32 innerHeight, qint32 toolbarHeight,
                                      qint32 list1Height, WindowState state)
{
    MainControlsLayout layout;
    layout.srcBoxWidth = outerWidth - 150;
    // The heights stay 0 here, so a caller must check heightsValid before using them.
    if (state == WindowState::Minimized)
        return layout;
    layout.heightsValid = true;
    layout.list1Top = innerHeight - list1Height;
    layout.srcBoxHeight = innerHeight - toolbarHeight - 60;
    layout.srcBoxLblHeight = layout.srcBoxHeight;
    return layout;
}

Arrangement ArrangeTopBottom(qint32, qint32 screenHeight, WindowGeometry main, WindowGeometry preview)
{
    // Dividing by 2.0 leaves an odd height's half for RoundToInt32 to round; a failed conversion
    // gives 0.
    const qint32 half = RoundToInt32(screenHeight / 2.0).value_or(0);
    preview.left = main.left;
    main.top = 0;
    preview.top = half;
    main.height = half;
    preview.height = half;
    return {main, preview};
}

Arrangement ArrangeSideBySide(qint32 screenWidth, qint32, WindowGeometry main, WindowGeometry preview)
{
    preview.top = main.top;
    preview.left = screenWidth - preview.width;
    main.left = preview.left - main.width;
    // With a screen of 20000, a preview of 9000 and a main window of 12000, preview.left is 11000
    // and main.left is -1000, so the main window moves to 0 and narrows to 11000.
    if (main.left < 0) {
        main.left = 0;
        main.width = preview.left;
    }
    return {main, preview};
}

Arrangement ArrangeOverlap(WindowGeometry main, WindowGeometry preview)
{
    preview.top = main.top + 300;
    preview.left = main.left + 300;
    return {main, preview};
}
