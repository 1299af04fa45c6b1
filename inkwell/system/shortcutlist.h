#pragma once

#include <QObject>
#include <QStringList>

class QListWidget;
class QWidget;

// The five rows of the shortcut list, blanks included.
QStringList ShortcutListRows();

// The small shortcut list in the main window's bottom left corner: it pops out (3400 twips
// wide, in front, with the focus) when the mouse passes over it, goes back to a sliver
// (250 twips) when it loses the focus, hands the focus to the source box on any key, and goes
// behind the other controls when the source box gets the focus.
class ShortcutListController : public QObject
{
    Q_OBJECT
public:
    ShortcutListController(QListWidget *list1, QWidget *srcBox);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void widen();
    void narrow();

    QListWidget *m_list;
    QWidget *m_box;
};
