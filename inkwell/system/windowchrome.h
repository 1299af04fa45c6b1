#pragma once

#include <QObject>

class DisplayController;
class DropHandler;
class Q2Vmain;
class ShortcutListController;
class ToolbarController;

// What surrounds the document in the main window: layout and stored geometry, display
// settings, Edit menu, toolbar, shortcut list, help pages, the View menu's arrangements and
// dropped files. Made by the main window once its controls and menus exist.
class WindowChrome : public QObject
{
    Q_OBJECT
public:
    explicit WindowChrome(Q2Vmain &window);

    // The resize rule: minimum size and the places of the box, the drop label and the list.
    void layOut();
    // Load: stored geometry of the main window, then colours and font name of the box.
    void restoreMainWindow();
    // Start-up, after the main window is shown: stored geometry of the preview window.
    void restoreToolWindows();
    // Unload: geometry of the main window, the preview and the font window.
    void saveGeometries();

    DisplayController *display() const { return m_display; }
    ToolbarController *toolbar() const { return m_toolbar; }

private:
    Q2Vmain &m_window;
    DisplayController *m_display = nullptr;
    ToolbarController *m_toolbar = nullptr;
    ShortcutListController *m_shortcuts = nullptr;
    DropHandler *m_drops = nullptr;
};
