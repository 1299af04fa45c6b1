#pragma once

#include "common/storedgeometry.h"

#include <QSize>

class QScreen;
class QWidget;
class SettingsStore;

// The screen that shows window, or the primary screen.
QScreen *ScreenOf(const QWidget *window);

// Twips per pixel on the screen that shows window (or the primary screen).
double WindowTwipsPerPixel(const QWidget *window);

// Conversions at a given twips per pixel: to the nearest twip or pixel, and the whole pixels
// that hold at least the given twips.
qint32 RoundedTwips(int pixels, double twipsPerPixel);
int RoundedPixels(qint32 twips, double twipsPerPixel);
int PixelsHoldingTwips(qint32 twips, double twipsPerPixel);

// A length in twips as whole pixels on the screen that shows widget.
int PixelsOfTwips(const QWidget *widget, qint32 twips);

// Sets a control's position and size from its design rectangle in twips.
void PlaceInTwips(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height);

// The frame's extra width and height around a window's client area; zero before the window
// manager has framed the window.
QSize FrameExtra(const QWidget *window);

// A top-level window's outer position and size (frame included), in twips.
WindowGeometry OuterGeometry(const QWidget *window);

// Moves and sizes a top-level window so that its outer edges lie at geometry (twips).
void SetOuterGeometry(QWidget *window, const WindowGeometry &geometry);

// Whether the window is minimized, maximized or neither.
WindowState StateOf(const QWidget *window);

// Applies the geometry stored under section (defaults for missing keys) to window.
void RestoreGeometry(QWidget *window, SettingsStore &store, const QString &section);

// Stores the window's outer top, left, width and height under section.
void SaveGeometry(const QWidget *window, SettingsStore &store, const QString &section);

// Stores the outer top and left of a window, or the position of a control in its window.
void SavePosition(const QWidget *widget, SettingsStore &store, const QString &section);
