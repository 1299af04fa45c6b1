#include "inkwell/desktop/contextmenucommand.h"

#include "inkwell/desktop/contextmenu.h"

#include <QAction>

ContextMenuCommand::ContextMenuCommand(QAction *rmenu, QObject *parent) : QObject(parent), m_rmenu(rmenu)
{
    m_rmenu->setCheckable(true);
    m_rmenu->setEnabled(true);
    connect(m_rmenu, &QAction::triggered, this, [this](bool checked) {
        SetContextMenu(checked);
        // The mark shows what is really there, also when the entry could not be changed.
        showState();
    });
}

void ContextMenuCommand::showState()
{
    m_rmenu->setChecked(HasContextMenu());
}
