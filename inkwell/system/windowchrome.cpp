/*
 * Connects the main window's named actions, toolbar, shortcut list and drops to the code that
 * carries them out, and restores and saves window geometry. The constructor does all the wiring,
 * finding actions and widgets by name and passing over those it looks for and does not find. The
 * other methods are called later by the window and rely on the display controller and the preview
 * being there. Geometry goes through the window's settings store, one section for each window.
 */
#include "windowchrome.h"

#include "inkwell/preview/webform.h"
#include "inkwell/shell/drophandler.h"
#include "inkwell/shell/q2vmain.h"
#include "inkwell/shell/windowgeometry.h"
#include "inkwell/system/displaycontroller.h"
#include "inkwell/system/editcommands.h"
#include "inkwell/system/helppages.h"
#include "inkwell/system/shortcutlist.h"
#include "inkwell/system/toolbar1.h"

#include "common/settingsstore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>

namespace {

const QString kMainSection = QStringLiteral("Q2Vmain");
const QString kPreviewSection = QStringLiteral("webform");
// Serves both as the settings section and as the object name by which saveGeometries finds the
// window.
const QString kFontFormSection = QStringLiteral("FontForm");

} // namespace

WindowChrome::WindowChrome(Q2Vmain &window) : QObject(&window), m_window(window)
{
    QPlainTextEdit *box = window.srcBox();
    // An action the window does not have is skipped. The slots outlive this constructor, so they
    // capture the box pointer by value, or this.
    auto enableAndRun = [this](const QString &name, auto slot) {
        if (QAction *action = m_window.action(name)) {
            action->setEnabled(true);
            connect(action, &QAction::triggered, this, slot);
        }
    };

    // Display settings are read now, before the window loads and applies them.
    m_display = new DisplayController(box, window.settings(), window.dialogs(), this);
    m_display->load();
    QList<QAction *> sizes;
    for (int i = 0; i < 4; ++i) {
        QAction *size = window.action(QStringLiteral("mnFS%1").arg(i));
        if (size)
            size->setEnabled(true);
        // A missing action goes in as null, so that positions 0 to 3 keep matching mnFS0 to mnFS3.
        sizes << size;
    }
    m_display->attachFontSizeMenu(sizes);
    enableAndRun(QStringLiteral("mnSetting"), [this] { m_display->openSetting(); });
    // The colour-coded display (mncoldsp) has no effect in this program; its command stays disabled.

    enableAndRun(QStringLiteral("mnuEditCut"), [box] { EditCut(box); });
    enableAndRun(QStringLiteral("mnuEditCopy"), [box] { EditCopy(box); });
    enableAndRun(QStringLiteral("mnuEditPaste"), [box] { EditPaste(box); });
    enableAndRun(QStringLiteral("mnuEditDSelectAll"), [box] { EditSelectAll(box); });

    enableAndRun(QStringLiteral("mnShelp"), [] { OpenProgramPage(kHelpPage); });
    enableAndRun(QStringLiteral("mnAbout"), [] { OpenProgramPage(kAboutPage); });

    // The preview is asked for at each trigger, not once here, so the command works on the
    // window's current one.
    enableAndRun(QStringLiteral("ShowV"), [this] { ArrangeWindows(ArrangeKind::TopBottom, &m_window, m_window.preview()); });
    enableAndRun(QStringLiteral("ShowH"), [this] { ArrangeWindows(ArrangeKind::SideBySide, &m_window, m_window.preview()); });
    enableAndRun(QStringLiteral("ShowZ"), [this] { ArrangeWindows(ArrangeKind::Overlap, &m_window, m_window.preview()); });

    if (auto *toolbar = window.findChild<QToolBar *>(QStringLiteral("Toolbar1"))) {
        // Finds what a toolbar button stands for: an action of that name comes first, then a
        // button widget, and null when there is neither.
        m_toolbar = new ToolbarController(toolbar, [this](const QString &name) -> QObject * {
            if (QAction *action = m_window.action(name))
                return action;
            return m_window.findChild<QAbstractButton *>(name);
        });
    }
    if (auto *list = window.findChild<QListWidget *>(QStringLiteral("List1")))
        m_shortcuts = new ShortcutListController(list, box);

    // The tag is fetched through a callback, so the handler can ask for its value at the time it
    // needs it.
    m_drops = new DropHandler(box, window.dialogs(),
                              {[this] { return m_window.workingCopyTag(); },
                               [this](const QString &path) { m_window.HtmFileOpen(path); }});
    // Set after m_drops is made, because the callback uses that pointer without a check.
    window.setManualDropHandler([this](QDropEvent *event) { m_drops->drop(event); });
}

void WindowChrome::layOut()
{
    QWidget *client = m_window.centralWidget();
    // The controls are looked up by name on each call; one that does not exist is passed as null.
    LayOutMainWindow(&m_window, client, m_window.srcBox(), m_window.findChild<QListWidget *>(QStringLiteral("List1")),
                     m_window.findChild<QLabel *>(QStringLiteral("SrcBoxLbl")),
                     m_window.findChild<QToolBar *>(QStringLiteral("Toolbar1")));
}

void WindowChrome::restoreMainWindow()
{
    RestoreGeometry(&m_window, m_window.settings(), kMainSection);
    m_display->applyToBox();
}

void WindowChrome::restoreToolWindows()
{
    // Never stored yet (first start): the preview goes beside the main window rather than to the
    // default place, where it would cover it. It was made before the main window took its stored
    // size, so it is placed again against the size the main window has now.
    if (m_window.settings().value(kPreviewSection, QStringLiteral("width"), QString()).isEmpty()) {
        // A main window at x 100 and 800 wide puts the preview at x 900, with the same top.
        m_window.preview()->move(m_window.x() + m_window.width(), m_window.y());
        return;
    }
    RestoreGeometry(m_window.preview(), m_window.settings(), kPreviewSection);
}

void WindowChrome::saveGeometries()
{
    SettingsStore &store = m_window.settings();
    SaveGeometry(&m_window, store, kMainSection);
    SaveGeometry(m_window.preview(), store, kPreviewSection);
    // No pointer to the font window is kept, so it is searched for among the top-level widgets. If
    // it does not exist now, its stored geometry is left untouched.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == kFontFormSection)
            SaveGeometry(top, store, kFontFormSection);
    }
}
