#pragma once

#include "inkwell/shell/windowgeometry.h"

#include <QObject>

class DropHandler;
class Q2Vmain;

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
