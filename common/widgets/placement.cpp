/*
 * Converts between stored twips and screen pixels, and restores and saves window geometry through
 * a SettingsStore. Stored sizes include the window frame, while QWidget::resize takes the size
 * without it, so the frame's share is subtracted on the way in. That share is unknown until the
 * window is shown; for a hidden top-level window the geometry is therefore applied at once and a
 * second time by an event filter. The scale comes from the window's screen, with 96 DPI when there
 * is none.
 */
#include "placement.h"

#include "common/settingsstore.h"
#include "common/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

// At 15 twips per pixel, 6030 x 8000 becomes 402 x 533; a frame that adds 2 x 30 leaves 400 x 503
// for resize. The lower limit of 1 keeps a size smaller than its frame from turning zero or
// negative.
void applyOuter(QWidget *window, const WindowGeometry &geometry)
{
    const double tpp = WindowTwipsPerPixel(window);
    const QSize extra = FrameExtra(window);
    window->resize(std::max(1, RoundedPixels(geometry.width, tpp) - extra.width()),
                   std::max(1, RoundedPixels(geometry.height, tpp) - extra.height()));
    // For a top-level window move() places the outer frame.
    window->move(RoundedPixels(geometry.left, tpp), RoundedPixels(geometry.top, tpp));
}

// A window sized before it is shown has no frame yet, so its outer size would come out larger
// by the frame at every start. This applies the outer geometry once more as soon as the frame
// is known (or gives up after a few seconds).
class OuterGeometryKeeper : public QObject
{
public:
    OuterGeometryKeeper(QWidget *window, const WindowGeometry &geometry)
        : QObject(window), m_geometry(geometry)
    {
        // SetOuterGeometry finds a waiting keeper by this name, so both strings must match.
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
        // With no frame reported yet the filter stays installed and tries again at the next show,
        // move or resize.
        if (!window->isVisible() || FrameExtra(window).isNull())
            return false;
        // Must come before applyOuter, whose resize and move can send events that would enter this
        // filter again.
        window->removeEventFilter(this);
        applyOuter(window, m_geometry);
        // Deferred because the object is still running its own method here.
        deleteLater();
        return false;
    }

private:
    WindowGeometry m_geometry;
};

} // namespace

QScreen *ScreenOf(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// 100 twips at 15 per pixel become 7 pixels, which read back as 105; 105 gives 7 again, so
// repeated saving and restoring does not drift at that scale.
qint32 RoundedTwips(int pixels, double twipsPerPixel)
{
    return static_cast<qint32>(std::lround(pixels * twipsPerPixel));
}

int RoundedPixels(qint32 twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

int PixelsHoldingTwips(qint32 twips, double twipsPerPixel)
{
    // Rounds up so the pixels cover the whole length: 100 twips at 15 give 7, 90 give 6. The small
    // subtraction keeps a floating-point error just above a whole number from costing an extra
    // pixel.
    return static_cast<int>(std::ceil(twips / twipsPerPixel - 1e-9));
}

QSize FrameExtra(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {frame.width() - client.width(), frame.height() - client.height()};
}

double WindowTwipsPerPixel(const QWidget *window)
{
    const QScreen *screen = ScreenOf(window);
    return TwipsPerPixel(screen ? screen->logicalDotsPerInch() : 96.0);
}

int PixelsOfTwips(const QWidget *widget, qint32 twips)
{
    return RoundedPixels(twips, WindowTwipsPerPixel(widget));
}

void PlaceInTwips(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    const double tpp = WindowTwipsPerPixel(control);
    control->setGeometry(RoundedPixels(left, tpp), RoundedPixels(top, tpp), RoundedPixels(width, tpp),
                         RoundedPixels(height, tpp));
}

WindowGeometry OuterGeometry(const QWidget *window)
{
    const double tpp = WindowTwipsPerPixel(window);
    const QRect frame = window->frameGeometry();
    return {RoundedTwips(frame.x(), tpp), RoundedTwips(frame.y(), tpp), RoundedTwips(frame.width(), tpp),
            RoundedTwips(frame.height(), tpp)};
}

void SetOuterGeometry(QWidget *window, const WindowGeometry &geometry)
{
    // A keeper left from an earlier call would later put its old geometry back over this one.
    delete window->findChild<QObject *>(QStringLiteral("outerGeometryKeeper"), Qt::FindDirectChildrenOnly);
    applyOuter(window, geometry);
    if (!window->isVisible() && window->isWindow())
        new OuterGeometryKeeper(window, geometry);
}

WindowState StateOf(const QWidget *window)
{
    // Tested first because a window can be minimized and maximized at once; it then counts as
    // minimized.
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
    // A child widget's x and y are relative to its parent, so they are stored without any frame,
    // at the scale of its top-level window.
    const double tpp = WindowTwipsPerPixel(widget->window());
    StorePosition(store, section, RoundedTwips(widget->y(), tpp), RoundedTwips(widget->x(), tpp));
}
