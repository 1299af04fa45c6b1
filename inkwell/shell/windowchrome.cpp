/*
 * Ties the main window to its layout, its stored geometry, the placing of the preview and the
 * drops on the source box. The methods of WindowChrome fetch widgets and settings from the window
 * and hand them to free functions. Two of those follow here; they measure in pixels, calculate in
 * twips and write pixels back. restoreMainWindow has to come before restoreToolWindows, because on
 * a first start the preview is placed by the position and width the main window has by then.
 */
#include "inkwell/shell/windowchrome.h"
#include "inkwell/shell/settingskeys.h"

#include "inkwell/preview/webform.h"
#include "inkwell/shell/drophandler.h"
#include "inkwell/shell/q2vmain.h"
#include "inkwell/shell/mainwindowlayout.h"

#include "common/settingsstore.h"
#include "common/widgets/placement.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRect>
#include <QScreen>
#include <QToolBar>

WindowChrome::WindowChrome(Q2Vmain &window) : QObject(&window), m_window(window)
{
    // Both callbacks ask the window when a drop needs them, so a document opened later is taken
    // into account without telling the handler.
    m_drops = new DropHandler(window.srcBox(), window.dialogs(),
                              // Links are relative to the document's own folder.
                              {[this] { return m_window.documentPath(); },
                               [this](const QString &path) { m_window.HtmFileOpen(path); }});
    // The lambda keeps a pointer to this object, which is a QObject child of the window and so
    // lives no longer than it.
    window.setManualDropHandler([this](QDropEvent *event) { m_drops->drop(event); });
}

void WindowChrome::layOut()
{
    LayOutMainWindow(&m_window, m_window.centralWidget(), m_window.srcBox(), m_window.list1(),
                     m_window.srcBoxLbl(), m_window.toolbar1());
}

void WindowChrome::restoreMainWindow()
{
    RestoreGeometry(&m_window, m_window.settings(), SettingsKeys::kMainSection);
}

void WindowChrome::restoreToolWindows()
{
    // Never stored yet (first start): the preview goes beside the main window rather than to the
    // default place, where it would cover it. It was made before the main window took its stored
    // size, so it is placed again against the size the main window has now.
    if (m_window.settings()
            .value(SettingsKeys::kPreviewSection, SettingsKeys::kStoredWidth, QString())
            .isEmpty()) {
        // Only the position changes, not the preview's size. With the main window at x 100, y 50
        // and 800 pixels wide, the preview goes to 900, 50.
        m_window.preview()->move(m_window.x() + m_window.width(), m_window.y());
        return;
    }
    RestoreGeometry(m_window.preview(), m_window.settings(), SettingsKeys::kPreviewSection);
}

void WindowChrome::saveGeometries()
{
    SettingsStore &store = m_window.settings();
    // The sections are the same two that the restore methods read; change them only together.
    SaveGeometry(&m_window, store, SettingsKeys::kMainSection);
    SaveGeometry(m_window.preview(), store, SettingsKeys::kPreviewSection);
}

void WindowChrome::arrange(ArrangeKind kind)
{
    ArrangeWindows(kind, &m_window, m_window.preview());
}

void LayOutMainWindow(QWidget *window, QWidget *clientArea, QWidget *srcBox, QWidget *list1,
                      QWidget *srcBoxLbl, QWidget *toolbar)
{
    const double tpp = WindowTwipsPerPixel(window);
    const WindowState state = StateOf(window);
    // The minimum is kept by the window's minimum size rather than by resizing back, so that the
    // window manager stops a drag at the limit instead of snapping after it.
    if (state == WindowState::Normal) {
        // Qt's minimum size leaves out the frame while the limit is for the outer size, so the
        // frame's share is taken off: 16 pixels of frame make the minimum 16 pixels smaller.
        const QSize extra = FrameExtra(window);
        window->setMinimumSize(PixelsHoldingTwips(kMainMinimumWidth, tpp) - extra.width(),
                               PixelsHoldingTwips(kMainMinimumHeight, tpp) - extra.height());
    } else if (state == WindowState::Maximized) {
        // A state other than these two keeps the minimum set before.
        window->setMinimumSize(0, 0);
    }
    // Measured only now, because Qt at once enlarges a window that is smaller than its new
    // minimum.
    const WindowGeometry outer = OuterGeometry(window);
    const int innerHeightPx = clientArea ? clientArea->height() : window->height();
    const int toolbarHeightPx = toolbar ? toolbar->height() : 0;
    const int list1HeightPx = list1 ? list1->height() : 0;
    const MainControlsLayout layout =
        LayOutMainControls(outer.width, RoundedTwips(innerHeightPx, tpp), RoundedTwips(toolbarHeightPx, tpp),
                           RoundedTwips(list1HeightPx, tpp), state);
    // The width is applied even when the heights turn out not to be valid; only the height waits
    // for the test below.
    if (srcBox)
        srcBox->resize(std::max(0, RoundedPixels(layout.srcBoxWidth, tpp)), srcBox->height());
    if (!layout.heightsValid)
        return;
    if (list1)
        list1->move(list1->x(), RoundedPixels(layout.list1Top, tpp));
    // This second resize keeps the width set above. A negative height becomes 0.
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
    // geometry() covers the whole screen, including strips that panels or a task bar take up.
    const QRect screen = ScreenOf(mainWindow)->geometry();
    const qint32 screenWidth = RoundedTwips(screen.width(), tpp);
    const qint32 screenHeight = RoundedTwips(screen.height(), tpp);
    // Both windows are measured before either is moved, so the arrangement rests on one consistent
    // picture.
    const WindowGeometry main = OuterGeometry(mainWindow);
    const WindowGeometry web = OuterGeometry(preview);
    Arrangement arranged;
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
    // Only the main window's rectangle is clamped, with its current state taken into account; the
    // preview's is used as calculated.
    SetOuterGeometry(mainWindow, ClampedMainGeometry(arranged.main, StateOf(mainWindow)));
}
