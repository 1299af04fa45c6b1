#include "windowgeometry.h"

#include "common/settingsstore.h"
#include "inkwell/preview/previewlayout.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

QScreen *screenOf(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

qint32 toTwips(int pixels, double tpp)
{
    return static_cast<qint32>(std::lround(pixels * tpp));
}

int toPixels(qint32 twips, double tpp)
{
    return static_cast<int>(std::lround(twips / tpp));
}

// The frame's extra width and height around the client area; zero before the window manager
// has framed the window.
QSize frameExtra(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {frame.width() - client.width(), frame.height() - client.height()};
}

// Whole pixels that hold at least the given twips.
int toPixelsAtLeast(qint32 twips, double tpp)
{
    return static_cast<int>(std::ceil(twips / tpp - 1e-9));
}

void applyOuter(QWidget *window, const WindowGeometry &geometry)
{
    const double tpp = WindowTwipsPerPixel(window);
    const QSize extra = frameExtra(window);
    window->resize(std::max(1, toPixels(geometry.width, tpp) - extra.width()),
                   std::max(1, toPixels(geometry.height, tpp) - extra.height()));
    // For a top-level window move() places the outer frame.
    window->move(toPixels(geometry.left, tpp), toPixels(geometry.top, tpp));
}

// A window sized before it is shown has no frame yet, so its outer size would come out larger
// by the frame at every start. This applies the outer geometry once more as soon as the frame
// is known (or gives up after a few seconds).
class OuterGeometryKeeper : public QObject
{
public:
    OuterGeometryKeeper(QWidget *window, const WindowGeometry &geometry) : QObject(window), m_geometry(geometry)
    {
        setObjectName(QStringLiteral("outerGeometryKeeper"));
        window->installEventFilter(this);
        QTimer::singleShot(5000, this, &QObject::deleteLater);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isVisible() || frameExtra(window).isNull())
            return false;
        window->removeEventFilter(this);
        applyOuter(window, m_geometry);
        deleteLater();
        return false;
    }

private:
    WindowGeometry m_geometry;
};

} // namespace

double WindowTwipsPerPixel(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    return TwipsPerPixel(screen ? screen->logicalDotsPerInch() : 96.0);
}

int PixelsOfTwips(const QWidget *widget, qint32 twips)
{
    return toPixels(twips, WindowTwipsPerPixel(widget));
}

void PlaceInTwips(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    const double tpp = WindowTwipsPerPixel(control);
    control->setGeometry(toPixels(left, tpp), toPixels(top, tpp), toPixels(width, tpp), toPixels(height, tpp));
}

WindowGeometry OuterGeometry(const QWidget *window)
{
    const double tpp = WindowTwipsPerPixel(window);
    const QRect frame = window->frameGeometry();
    return {toTwips(frame.x(), tpp), toTwips(frame.y(), tpp), toTwips(frame.width(), tpp),
            toTwips(frame.height(), tpp)};
}

void SetOuterGeometry(QWidget *window, const WindowGeometry &geometry)
{
    delete window->findChild<QObject *>(QStringLiteral("outerGeometryKeeper"), Qt::FindDirectChildrenOnly);
    applyOuter(window, geometry);
    if (!window->isVisible() && window->isWindow())
        new OuterGeometryKeeper(window, geometry);
}

WindowState StateOf(const QWidget *window)
{
    if (window->isMinimized())
        return WindowState::Minimized;
    if (window->isMaximized() || window->isFullScreen())
        return WindowState::Maximized;
    return WindowState::Normal;
}

void RestoreGeometry(QWidget *window, SettingsStore &store, const QString &section)
{
    if (!window)
        return;
    // A window stored while minimized or maximized comes back as a normal window.
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    SetOuterGeometry(window, StoredGeometry(store, section));
}

void SaveGeometry(const QWidget *window, SettingsStore &store, const QString &section)
{
    if (window)
        StoreGeometry(store, section, OuterGeometry(window));
}

void SavePosition(const QWidget *widget, SettingsStore &store, const QString &section)
{
    if (!widget)
        return;
    if (widget->isWindow()) {
        const WindowGeometry g = OuterGeometry(widget);
        StorePosition(store, section, g.top, g.left);
        return;
    }
    const double tpp = WindowTwipsPerPixel(widget->window());
    StorePosition(store, section, toTwips(widget->y(), tpp), toTwips(widget->x(), tpp));
}

void LayOutMainWindow(QWidget *window, QWidget *clientArea, QWidget *srcBox, QWidget *list1,
                      QWidget *srcBoxLbl, QWidget *toolbar)
{
    const double tpp = WindowTwipsPerPixel(window);
    const WindowState state = StateOf(window);
    // The minimum is kept by the window's minimum size rather than by resizing back, so that the
    // window manager stops a drag at the limit instead of snapping after it.
    if (state == WindowState::Normal) {
        const QSize extra = frameExtra(window);
        window->setMinimumSize(toPixelsAtLeast(kMainMinimumWidth, tpp) - extra.width(),
                               toPixelsAtLeast(kMainMinimumHeight, tpp) - extra.height());
    } else if (state == WindowState::Maximized) {
        window->setMinimumSize(0, 0);
    }
    const WindowGeometry outer = OuterGeometry(window);
    const int innerHeightPx = clientArea ? clientArea->height() : window->height();
    const int toolbarHeightPx = toolbar ? toolbar->height() : 0;
    const int list1HeightPx = list1 ? list1->height() : 0;
    const MainControlsLayout layout = LayOutMainControls(outer.width, toTwips(innerHeightPx, tpp),
                                                         toTwips(toolbarHeightPx, tpp),
                                                         toTwips(list1HeightPx, tpp), state);
    if (srcBox)
        srcBox->resize(std::max(0, toPixels(layout.srcBoxWidth, tpp)), srcBox->height());
    if (!layout.heightsValid)
        return;
    if (list1)
        list1->move(list1->x(), toPixels(layout.list1Top, tpp));
    if (srcBox)
        srcBox->resize(srcBox->width(), std::max(0, toPixels(layout.srcBoxHeight, tpp)));
    if (srcBoxLbl)
        srcBoxLbl->resize(srcBoxLbl->width(), std::max(0, toPixels(layout.srcBoxLblHeight, tpp)));
}

void ArrangeWindows(ArrangeKind kind, QWidget *mainWindow, QWidget *preview)
{
    if (!mainWindow || !preview)
        return;
    const double tpp = WindowTwipsPerPixel(mainWindow);
    const QRect screen = screenOf(mainWindow)->geometry();
    const qint32 screenWidth = toTwips(screen.width(), tpp);
    const qint32 screenHeight = toTwips(screen.height(), tpp);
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
    SetOuterGeometry(mainWindow, ClampedMainGeometry(arranged.main, StateOf(mainWindow)));
}
