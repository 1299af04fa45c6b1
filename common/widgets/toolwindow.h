#pragma once

#include "common/storedgeometry.h"

#include <QString>

class QWidget;
class SettingsStore;

// Sets up a tool window of the editor: its objectName, destroyed once closed, its caption and
// the owner's icon (a window without an owner keeps its own).
void SetUpToolWindow(QWidget *window, const QString &objectName, const QString &caption,
                     const QWidget *owner);

// The outer geometry of a tool window, kept in a section of its own. The window holds it as a
// member: stored when the window closes and again when it is destroyed, so that a window still
// open or only hidden when the program ends is stored too.
class ToolWindowGeometry
{
public:
    // store must outlive the window.
    ToolWindowGeometry(QWidget *window, SettingsStore &store, const QString &section);
    ~ToolWindowGeometry();
    ToolWindowGeometry(const ToolWindowGeometry &) = delete;
    ToolWindowGeometry &operator=(const ToolWindowGeometry &) = delete;

    // Places the window where it was stored, at the stored size when it was stored width wide
    // and at width x height (twips) otherwise: a window of a fixed layout keeps only its place.
    void restore(qint32 width, qint32 height);
    // Stores the window's outer geometry now (its close handler calls it).
    void store() const;

private:
    QWidget *m_window;
    SettingsStore &m_store;
    QString m_section;
};
