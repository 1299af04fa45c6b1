#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>

class QListWidget;
class QWidget;

// The five rows of the shortcut list, blanks included.
QStringList ShortcutListRows();

// The small shortcut list in the main window's bottom left corner: it pops out (3400 twips
// wide, in front, with the focus) when the mouse passes over it, goes back to a sliver
// (250 twips) when it loses the focus, hands the focus to the source box on any key, and goes
// behind the other controls when the source box gets the focus. It is always tall enough for
// its five rows, whose font is made smaller where the longest row would not fit popped out.
class ShortcutListController : public QObject
{
    Q_OBJECT
public:
    ShortcutListController(QListWidget *list1, QWidget *srcBox);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void widen();
    void narrow();
    // A font in which every row fits the popped-out width, and a height that holds every row;
    // the bottom edge stays where it is.
    void fitRows();

    QListWidget *m_list;
    QWidget *m_box;
    // The font the rows would have if they all fitted.
    QFont m_font;
    bool m_fitting = false;
};
