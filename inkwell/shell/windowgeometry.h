#pragma once

#include "inkwell/shell/geometry.h"

class QWidget;
class SettingsStore;

// Twips per pixel on the screen that shows window (or the primary screen).
double WindowTwipsPerPixel(const QWidget *window);

// A length in twips as whole pixels on the screen that shows widget.
int PixelsOfTwips(const QWidget *widget, qint32 twips);

// Sets a control's position and size from its design rectangle in twips.
void PlaceInTwips(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height);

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

// The resize rule of the main window: a minimum of 8000 x 2000 twips in the normal state, none
// otherwise; the source box as wide as the window less 150, the shortcut list on the bottom
// edge of the client area, the source box and the drop label filling the height below the
// toolbar. clientArea is the widget that holds the controls (the client area below the menu).
void LayOutMainWindow(QWidget *window, QWidget *clientArea, QWidget *srcBox, QWidget *list1,
                      QWidget *srcBoxLbl, QWidget *toolbar);

// The three arrangements of the View menu, on the screen that shows the main window.
enum class ArrangeKind { TopBottom, SideBySide, Overlap };
void ArrangeWindows(ArrangeKind kind, QWidget *mainWindow, QWidget *preview);
