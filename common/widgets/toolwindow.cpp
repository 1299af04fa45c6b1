/*
 * Sets up a window that deletes itself on close, and keeps its outer geometry in a settings
 * section: restore() applies what is stored there, store() writes it, and the destructor stores
 * once more.
 */
#include "toolwindow.h"

#include "placement.h"

#include <QWidget>

void SetUpToolWindow(QWidget *window, const QString &objectName, const QString &caption, const QWidget *owner)
{
    window->setObjectName(objectName);
    // Closing deletes the window, so it must be created with new.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    if (owner)
        window->setWindowIcon(owner->windowIcon());
}

ToolWindowGeometry::ToolWindowGeometry(QWidget *window, SettingsStore &store, const QString &section)
    : m_window(window), m_store(store), m_section(section)
{}

ToolWindowGeometry::~ToolWindowGeometry()
{
    // Runs before the window's QWidget part is gone, so its geometry is still there to read.
    store();
}

void ToolWindowGeometry::restore(qint32 width, qint32 height)
{
    SetOuterGeometry(m_window, FixedSizeGeometry(StoredGeometry(m_store, m_section), width, height));
}

void ToolWindowGeometry::store() const
{
    SaveGeometry(m_window, m_store, m_section);
}
