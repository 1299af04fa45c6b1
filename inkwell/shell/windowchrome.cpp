#include "windowchrome.h"
#include "settingskeys.h"

#include "inkwell/preview/webform.h"
#include "inkwell/shell/drophandler.h"
#include "inkwell/shell/q2vmain.h"
#include "inkwell/shell/windowgeometry.h"

#include "common/settingsstore.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>

namespace {} // namespace

WindowChrome::WindowChrome(Q2Vmain &window) : QObject(&window), m_window(window)
{
    m_drops = new DropHandler(window.srcBox(), window.dialogs(),
                              // Links are relative to the document's own folder.
                              {[this] { return m_window.documentPath(); },
                               [this](const QString &path) { m_window.HtmFileOpen(path); }});
    window.setManualDropHandler([this](QDropEvent *event) { m_drops->drop(event); });
}

void WindowChrome::layOut()
{
    LayOutMainWindow(&m_window, m_window.centralWidget(), m_window.srcBox(), m_window.list1(),
                     m_window.srcBoxLbl(), m_window.toolbar1());
}

void WindowChrome::restoreMainWindow()
{
    RestoreGeometry(&m_window, m_window.settings(), SettingsKeys::kMainSection);
}

void WindowChrome::restoreToolWindows()
{
    // Never stored yet (first start): the preview goes beside the main window rather than to the
    // default place, where it would cover it. It was made before the main window took its stored
    // size, so it is placed again against the size the main window has now.
    if (m_window.settings()
            .value(SettingsKeys::kPreviewSection, QStringLiteral("width"), QString())
            .isEmpty()) {
        m_window.preview()->move(m_window.x() + m_window.width(), m_window.y());
        return;
    }
    RestoreGeometry(m_window.preview(), m_window.settings(), SettingsKeys::kPreviewSection);
}

void WindowChrome::saveGeometries()
{
    SettingsStore &store = m_window.settings();
    SaveGeometry(&m_window, store, SettingsKeys::kMainSection);
    SaveGeometry(m_window.preview(), store, SettingsKeys::kPreviewSection);
}

void WindowChrome::arrange(ArrangeKind kind)
{
    ArrangeWindows(kind, &m_window, m_window.preview());
}
