#pragma once

#include "inkwell/shell/windowarrangement.h"

#include <QObject>

class DropHandler;
class Q2Vmain;
class QWidget;

// The resize rule of the main window: a minimum of 8000 x 2000 twips in the normal state, none
// otherwise; the source box as wide as the window less 150, the shortcut list on the bottom
// edge of the client area, the source box and the drop label filling the height below the
// toolbar. clientArea is the widget that holds the controls (the client area below the menu).
void LayOutMainWindow(QWidget *window, QWidget *clientArea, QWidget *srcBox, QWidget *list1,
                      QWidget *srcBoxLbl, QWidget *toolbar);

// Moves the main window and the preview into one of the View menu's arrangements, on the screen
// that shows the main window.
void ArrangeWindows(ArrangeKind kind, QWidget *mainWindow, QWidget *preview);

// What surrounds the document in the main window: its layout and stored geometry, the View
// menu's arrangements and dropped files. Made by the main window once its controls exist.
class WindowChrome : public QObject
{
    Q_OBJECT
public:
    explicit WindowChrome(Q2Vmain &window);

    // The resize rule: minimum size and the places of the box, the drop label and the list.
    void layOut();
    // Load: stored geometry of the main window.
    void restoreMainWindow();
    // Start-up, after the main window is shown: stored geometry of the preview window.
    void restoreToolWindows();
    // Unload: geometry of the main window and the preview; tool windows store their own.
    void saveGeometries();
    // The View menu's "上下に並べる", "左右に並べる" and "重ねて表示".
    void arrange(ArrangeKind kind);

private:
    Q2Vmain &m_window;
    DropHandler *m_drops = nullptr;
};
