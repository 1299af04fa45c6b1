/*
 * Works out the main window's sizes by plain arithmetic on the values passed in, touching no
 * widget and keeping no state.
 */
#include "inkwell/shell/mainwindowlayout.h"

#include <algorithm>

WindowGeometry ClampedMainGeometry(const WindowGeometry &outer, WindowState state)
{
    WindowGeometry g = outer;
    if (state == WindowState::Normal) {
        // Each side is raised on its own: 7000 x 3000 becomes 8000 x 3000.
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
    // heightsValid stays false here, so the zero heights are defaults, not measurements.
    if (state == WindowState::Minimized)
        return layout;
    layout.heightsValid = true;
    layout.list1Top = innerHeight - list1Height;
    // An inner height of 6000 with a 330 toolbar gives 5610.
    layout.srcBoxHeight = innerHeight - toolbarHeight - 60;
    layout.srcBoxLblHeight = layout.srcBoxHeight;
    return layout;
}
