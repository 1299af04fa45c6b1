#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QAction;
class QToolBar;

// Fills the main window's toolbar with its twenty places and runs the command each picture
// button repeats. A button whose command is not there (yet) or is disabled stays disabled.
class ToolbarController : public QObject
{
    Q_OBJECT
public:
    // find answers the QAction or button with a given object name, or nullptr.
    using Finder = std::function<QObject *(const QString &objectName)>;

    ToolbarController(QToolBar *toolbar, Finder find);

    // Runs what the button with this index stands for; separators and blanks do nothing.
    void dispatch(int index);

    // The toolbar entry of a place (index 1..20), nullptr for separators.
    QAction *button(int index) const;

    // Looks the commands up again and enables each button as its command is.
    void refresh();

private:
    QToolBar *m_toolbar;
    Finder m_find;
    QAction *m_buttons[21] = {};
    QSet<QAction *> m_followed;
};
