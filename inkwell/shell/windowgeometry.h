#pragma once

#include "inkwell/shell/geometry.h"
#include "common/widgets/placement.h"

class QWidget;
class SettingsStore;

// The resize rule of the main window: a minimum of 8000 x 2000 twips in the normal state, none
// otherwise; the source box as wide as the window less 150, the shortcut list on the bottom
// edge of the client area, the source box and the drop label filling the height below the
// toolbar. clientArea is the widget that holds the controls (the client area below the menu).
void LayOutMainWindow(QWidget *window, QWidget *clientArea, QWidget *srcBox, QWidget *list1,
                      QWidget *srcBoxLbl, QWidget *toolbar);

// The three arrangements of the View menu, on the screen that shows the main window.
enum class ArrangeKind { TopBottom, SideBySide, Overlap };
void ArrangeWindows(ArrangeKind kind, QWidget *mainWindow, QWidget *preview);
