/*
 * Fits the controls into the main window and places the main window and the preview in relation to
 * each other. Both functions take the same path: read sizes from the widgets, turn them into twips
 * with the main window's factor, let a calculating function decide, and write the result back.
 * They keep nothing between calls, so each call starts from the sizes the widgets have at that
 * moment.
 */
#include "windowgeometry.h"

#include "common/widgets/placement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

void LayOutMainWindow(QWidget *window, QWidget *clientArea, QWidget *srcBox, QWidget *list1,
                      QWidget *srcBoxLbl, QWidget *toolbar)
{
    const double tpp = WindowTwipsPerPixel(window);
    const WindowState state = StateOf(window);
    // The minimum is kept by the window's minimum size rather than by resizing back, so that the
    // window manager stops a drag at the limit instead of snapping after it.
    if (state == WindowState::Normal) {
        // The limits count the frame, but setMinimumSize does not, hence the subtraction.
        const QSize extra = FrameExtra(window);
        window->setMinimumSize(PixelsHoldingTwips(kMainMinimumWidth, tpp) - extra.width(),
                               PixelsHoldingTwips(kMainMinimumHeight, tpp) - extra.height());
    } else if (state == WindowState::Maximized) {
        window->setMinimumSize(0, 0);
    }
    const WindowGeometry outer = OuterGeometry(window);
    // Without a client area the window's own height stands in; a missing toolbar or list counts as
    // 0 high.
    const int innerHeightPx = clientArea ? clientArea->height() : window->height();
    const int toolbarHeightPx = toolbar ? toolbar->height() : 0;
    const int list1HeightPx = list1 ? list1->height() : 0;
    // The width passed is that of the whole window with its frame, while the height is that of the
    // inner area.
    const MainControlsLayout layout =
        LayOutMainControls(outer.width, RoundedTwips(innerHeightPx, tpp), RoundedTwips(toolbarHeightPx, tpp),
                           RoundedTwips(list1HeightPx, tpp), state);
    if (srcBox)
        srcBox->resize(std::max(0, RoundedPixels(layout.srcBoxWidth, tpp)), srcBox->height());
    // From here on only heights and the list's place are set, so leaving now keeps the old ones.
    if (!layout.heightsValid)
        return;
    if (list1)
        list1->move(list1->x(), RoundedPixels(layout.list1Top, tpp));
    if (srcBox)
        srcBox->resize(srcBox->width(), std::max(0, RoundedPixels(layout.srcBoxHeight, tpp)));
    if (srcBoxLbl)
        srcBoxLbl->resize(srcBoxLbl->width(), std::max(0, RoundedPixels(layout.srcBoxLblHeight, tpp)));
}

void ArrangeWindows(ArrangeKind kind, QWidget *mainWindow, QWidget *preview)
{
    if (!mainWindow || !preview)
        return;
    const double tpp = WindowTwipsPerPixel(mainWindow);
    const QRect screen = ScreenOf(mainWindow)->geometry();
    const qint32 screenWidth = RoundedTwips(screen.width(), tpp);
    const qint32 screenHeight = RoundedTwips(screen.height(), tpp);
    const WindowGeometry main = OuterGeometry(mainWindow);
    const WindowGeometry web = OuterGeometry(preview);
    Arrangement arranged;
    // Each kind has its branch and there is no default, so a new ArrangeKind needs one here;
    // otherwise arranged would be applied unfilled.
    switch (kind) {
    case ArrangeKind::TopBottom:
        arranged = ArrangeTopBottom(screenWidth, screenHeight, main, web);
        break;
    case ArrangeKind::SideBySide:
        arranged = ArrangeSideBySide(screenWidth, screenHeight, main, web);
        break;
    case ArrangeKind::Overlap:
        arranged = ArrangeOverlap(main, web);
        break;
    }
    SetOuterGeometry(preview, arranged.preview);
    SetOuterGeometry(mainWindow, ClampedMainGeometry(arranged.main, StateOf(mainWindow)));
}
