#pragma once

#include <QObject>

class QAction;

// The command Rmenu "右クリックメニューに追加": its check mark shows whether file managers offer
// "Quillpadで編集" for HTML files, and choosing it adds or removes that entry.
class ContextMenuCommand : public QObject
{
    Q_OBJECT
public:
    // rmenu: the command "Rmenu".
    explicit ContextMenuCommand(QAction *rmenu, QObject *parent = nullptr);
    // Sets the check mark from the entry's presence (at load).
    void showState();

private:
    QAction *m_rmenu;
};
