#pragma once

#include <QString>

class SettingsStore;

// A window's outer position and size, in twips.
struct WindowGeometry
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;

    bool operator==(const WindowGeometry &) const = default;
};

// Geometry of a window that has never been stored: 100, 100, 6030 x 8000.
inline constexpr WindowGeometry kDefaultGeometry{100, 100, 6030, 8000};

// The geometry stored under section (the window's name); a missing or malformed key gives its
// default from kDefaultGeometry.
WindowGeometry StoredGeometry(const SettingsStore &store, const QString &section);

// The geometry of a window of a fixed layout width x height from the stored one: the stored
// place, and the stored size only when it is width wide (else the stored size is another layout's).
WindowGeometry FixedSizeGeometry(const WindowGeometry &stored, qint32 width, qint32 height);

// Stores top, left, width and height, in that order, as decimal text.
void StoreGeometry(SettingsStore &store, const QString &section, const WindowGeometry &geometry);

// Stores only top and left.
void StorePosition(SettingsStore &store, const QString &section, qint32 top, qint32 left);

// The state of a top-level window as the layout sees it.
enum class WindowState { Normal, Minimized, Maximized };
