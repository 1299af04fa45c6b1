#include "inkwell/commands.h"

#include "inkwell/assist/assistcontroller.h"
#include "inkwell/generators/fontform.h"
#include "inkwell/ruby/rubyform.h"
#include "inkwell/palette/palettecontroller.h"
#include "inkwell/generators/tableform.h"
#include "inkwell/generators/tategakiform.h"
#include "inkwell/generators/wakuform.h"
#include "inkwell/shell/commandnames.h"
#include "inkwell/shell/mainmenus.h"
#include "inkwell/shell/q2vmain.h"
#include "inkwell/shell/windowchrome.h"
#include "inkwell/desktop/contextmenucommand.h"
#include "inkwell/display/displaycontroller.h"
#include "inkwell/editing/editcommands.h"
#include "inkwell/desktop/externalbrowser.h"
#include "inkwell/editing/findform.h"
#include "inkwell/desktop/helppages.h"
#include "inkwell/editing/inputfixes.h"
#include "inkwell/pagecheck/pagecheckform.h"
#include "inkwell/desktop/regio.h"
#include "inkwell/toolbar/shortcutlist.h"
#include "inkwell/toolbar/toolbarcontroller.h"
#include "inkwell/desktop/x11windowactivator.h"

#include "inkwell/preview/webform.h"
#include "common/datafolders.h"
#include "common/dialogs.h"
#include <QAction>
#include <QPushButton>

namespace {

// Shows a tool window, making it first when it is not there, and brings it to the front.
template <typename Form, typename Make> Form *showToolWindow(QPointer<Form> &form, Make make)
{
    if (!form)
        form = make();
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

} // namespace

InkwellCommands::InkwellCommands(SettingsStore &settings, Dialogs &dialogs)
    : m_window(std::make_unique<Q2Vmain>(settings, dialogs))
{
    Q2Vmain &window = *m_window;

    // The input assistance watches the source box and keeps the dictionary slot in mnAsist.
    QList<QAction *> asist;
    for (int i = 0; i < 6; ++i)
        asist << window.action(Names::mnAsist(i));
    m_assist = new AssistController(window.srcBox(), settings, dialogs, asist,
                                    window.action(Names::mnDicedit), &window);
    connect(&window, &Q2Vmain::dictionarySlotDue, m_assist, &AssistController::restoreSlot);
    connect(&window, &Q2Vmain::unloading, m_assist, &AssistController::storeSettings);

    // Display settings are read now, before the window loads and applies them.
    m_display = new DisplayController(window.srcBox(), settings, dialogs, &window);
    m_display->load();
    connect(&window, &Q2Vmain::displaySettingsDue, m_display, [this] {
        m_display->applyToBox();
        m_display->restoreFontSize();
    });
    connect(&window, &Q2Vmain::unloading, m_display, &DisplayController::storeFontSize);

    // The colour palette pic1 takes its picture from the program folder now, before Load.
    m_palette = new PaletteController(window, window.pic1(), window.image1(), &window);

    // The Doing menu: Rmenu and mnNs belong to these two, mnAsist and mnDicedit to the assistance.
    m_contextMenu = new ContextMenuCommand(window.action(Names::Rmenu), &window);
    connect(&window, &Q2Vmain::loaded, m_contextMenu, &ContextMenuCommand::showState);

    m_externalBrowser = new ExternalBrowser(window.ns(), window.action(Names::mnNs), &window);
    connect(&window, &Q2Vmain::externalBrowserLookup, m_externalBrowser,
            [this] { m_externalBrowser->detect(FindNetscapePath(RegIO())); });
    connect(&window, &Q2Vmain::previewRefreshed, m_externalBrowser, [this](const QString &workingCopy) {
        // Only then is the page's title wanted, and the whole text copied for it.
        if (m_externalBrowser->state().isShowing())
            m_externalBrowser->show(workingCopy, m_window->boxText());
    });

    // A document another run holds: that run's main window comes forward on request.
    window.session().setOtherRunActivator([caption = window.windowTitle()](qint64 pid) {
        X11WindowActivator activator;
        quint64 chosen = 0;
        for (const WindowCandidate &candidate : activator.windows()) {
            if (candidate.pid != pid)
                continue;
            if (!chosen || candidate.caption == caption)
                chosen = candidate.window;
        }
        return chosen && activator.activate(chosen);
    });

    wireFileCommands();
    wireEditCommands();
    wireInsertCommands();
    wireViewCommands();
    wireDoingCommands();
    wireHelpCommands();
    wireWindowKeys();

    m_shortcuts = new ShortcutListController(window.list1(), window.srcBox());
    m_toolbar = new ToolbarController(window.toolbar1(),
                                      [this](const QString &name) { return m_window->command(name); });
}

InkwellCommands::~InkwellCommands()
{
    // The vertical-writing window has no owner: it goes with the program, before the window.
    delete m_tategaki;
}

namespace {

// Enables the command and runs slot when it is chosen.
template <typename Slot> void wire(QObject *command, QObject *context, Slot slot)
{
    if (auto *action = qobject_cast<QAction *>(command)) {
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, context, slot);
    } else if (auto *button = qobject_cast<QPushButton *>(command)) {
        QObject::connect(button, &QPushButton::clicked, context, slot);
    }
}

} // namespace

void InkwellCommands::wireFileCommands()
{
    Q2Vmain &window = *m_window;
    wire(window.action(Names::mnOpen), &window, [&window] { window.openCommand(); });
    wire(window.action(Names::mnFnew), &window, [&window] { window.newCommand(); });
    // Saving is enabled by the window while a document is open.
    connect(window.action(Names::mnSave), &QAction::triggered, &window,
            [&window] { window.saveAsCommand(); });
    connect(window.action(Names::mnOverwrite), &QAction::triggered, &window,
            [&window] { window.overwriteSave(); });
    wire(window.action(Names::mnEnd), &window, [&window] { window.close(); });
    for (int i = 1; i <= RecentList::kItems; ++i)
        wire(window.action(Names::mnrecent(i)), &window, [&window, i] { window.openRecent(i); });
    for (int i = 0; i < int(std::size(kReopenEncodings)); ++i)
        connect(window.action(Names::mnReopenAsItem(i)), &QAction::triggered, &window,
                [&window, i] { window.session().reopenAs(kReopenEncodings[i].encoding); });
    for (int i = 0; i < int(std::size(kConvertEncodings)); ++i)
        connect(window.action(Names::mnConvertItem(i)), &QAction::triggered, &window,
                [&window, i] { window.session().convertTo(kConvertEncodings[i].encoding); });
    wire(window.command(Names::Command5), &window, [&window] { window.RrloadWab(); });
    wire(window.command(Names::Command2), &window, [&window] { window.overwriteSave(); });
    wire(window.command(Names::Command4), &window, [&window] { window.quitWithQuestion(); });
}

void InkwellCommands::wireEditCommands()
{
    Q2Vmain &window = *m_window;
    QPlainTextEdit *box = window.srcBox();
    wire(window.action(Names::mnuEditCut), this, [box] { EditCut(box); });
    wire(window.action(Names::mnuEditCopy), this, [box] { EditCopy(box); });
    wire(window.action(Names::mnuEditPaste), this, [box] { EditPaste(box); });
    wire(window.action(Names::mnuEditDSelectAll), this, [box] { EditSelectAll(box); });
    wire(window.action(Names::mnuEditRedo), this, [box] { box->redo(); });
    wire(window.action(Names::mnSerch), this, [this] { showFind(); });
    wire(window.action(Names::mnFindNext), this, [this] { findAgain(FindDirection::Forward); });
    wire(window.action(Names::mnFindPrevious), this, [this] { findAgain(FindDirection::Backward); });
    wire(window.action(Names::mnHalfKana), this, [this] { ConvertHalfWidthKatakana(*m_window); });
}

void InkwellCommands::wireInsertCommands()
{
    Q2Vmain &window = *m_window;
    wire(window.action(Names::mnTable), this, [this] { showTable(); });
    wire(window.action(Names::mnTxtBox), this, [this] { showWaku(); });
    wire(window.action(Names::mnColPic), this, [this] { m_palette->showPalette(); });
    wire(window.action(Names::mnFont), this, [this] { showFont(); });
    wire(window.action(Names::tatefrm), this, [this] { showTategaki(); });
    // The ruby dialog works on the selection it was opened on: a new one each time.
    wire(window.action(Names::mnRuby), this, [this] {
        auto *ruby = new RubyForm(*m_window);
        ruby->show();
    });
    // Any change of the text ends what the font dialog's UnDo could take back.
    connect(&window, &Q2Vmain::srcBoxChanged, this, [this] {
        if (m_font)
            m_font->Q2VSrcValdt();
    });
}

void InkwellCommands::wireViewCommands()
{
    Q2Vmain &window = *m_window;
    wire(window.action(Names::ShowV), this, [&window] { window.chrome()->arrange(ArrangeKind::TopBottom); });
    wire(window.action(Names::ShowH), this, [&window] { window.chrome()->arrange(ArrangeKind::SideBySide); });
    wire(window.action(Names::ShowZ), this, [&window] { window.chrome()->arrange(ArrangeKind::Overlap); });
    // F11 colours the box; a document too long for it says so in the status bar.
    m_display->attachColouringCommand(window.action(Names::mncoldsp),
                                      [&window](const QString &note) { window.showNote(note); });
    QList<QAction *> sizes;
    for (int i = 0; i < 4; ++i) {
        QAction *size = window.action(Names::mnFSItem(i));
        if (size)
            size->setEnabled(true);
        sizes << size;
    }
    m_display->attachFontSizeMenu(sizes);
    m_display->attachInvisibleMarksCommand(window.action(Names::mnInvisibles));
    wire(window.action(Names::mnSetting), this, [this] { m_display->openSetting(); });
}

void InkwellCommands::wireDoingCommands()
{
    Q2Vmain &window = *m_window;
    wire(window.action(Names::mnFixMarkup), this, [this] { FixFullWidthMarkup(*m_window); });
    AttachFixBeforeSaveCommand(window.action(Names::mnFixBeforeSave), window.settings());
    connect(&window.session(), &DocumentSession::aboutToSave, this, [this] {
        if (m_window->action(Names::mnFixBeforeSave)->isChecked())
            FixFullWidthMarkupBeforeSave(*m_window);
    });
    // The command again checks the text anew.
    wire(window.action(Names::mnPageCheck), this, [this] { showPageCheck()->check(); });
    connect(&window, &Q2Vmain::unloading, this, [this] {
        if (m_pageCheck)
            m_pageCheck->storeGeometry();
    });
}

void InkwellCommands::wireHelpCommands()
{
    Q2Vmain &window = *m_window;
    wire(window.action(Names::mnShelp), this, [this] { showProgramPage(kHelpPage); });
    wire(window.action(Names::mnAbout), this, [this] { showProgramPage(kAboutPage); });
}

void InkwellCommands::wireWindowKeys()
{
    Q2Vmain &window = *m_window;
    connect(&window, &Q2Vmain::windowKeyPressed, this,
            [this](int key, Qt::KeyboardModifiers, bool autoRepeat) {
                // F5 refreshes once the key has been delivered: the refresh lets pending events run,
                // which must not happen inside the delivery of another event.
                if (key == Qt::Key_F5 && !autoRepeat)
                    QMetaObject::invokeMethod(m_window.get(), &Q2Vmain::RrloadWab, Qt::QueuedConnection);
                else if (key == Qt::Key_Escape)
                    m_palette->hidePalette();
            });
}

TableForm *InkwellCommands::showTable()
{
    return showToolWindow(m_table, [this] { return new TableForm(*m_window); });
}

WAKUform *InkwellCommands::showWaku()
{
    return showToolWindow(m_waku, [this] { return new WAKUform(*m_window); });
}

FontForm *InkwellCommands::showFont()
{
    return showToolWindow(m_font, [this] { return new FontForm(*m_window); });
}

tategakiform *InkwellCommands::showTategaki()
{
    return showToolWindow(m_tategaki, [this] { return new tategakiform(*m_window); });
}

void InkwellCommands::showProgramPage(const QString &name)
{
    const QString path = ProgramPagePath(name);
    if (path.isEmpty()) {
        m_window->dialogs().message(kPageMissing.arg(DataFileToRead(CurrentDataFolders(), name)),
                                    Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return;
    }
    if (OpenProgramPage(name))
        return;
    // A desktop without a program that opens pages: the editor's own preview shows it.
    webform *preview = m_window->preview();
    preview->Navigate(path);
    preview->showBeside();
    preview->raise();
}

PageCheckForm *InkwellCommands::showPageCheck()
{
    return showToolWindow(m_pageCheck, [this] {
        // A new document not saved yet has no folder for its links: anchors only.
        return new PageCheckForm(*m_window, [this] {
            const HtmDocument &document = m_window->document();
            return document.state() == HtmDocument::State::Open ? document.path() : QString();
        });
    });
}

void InkwellCommands::findAgain(FindDirection direction)
{
    // With nothing to search for yet, the dialog opens to ask for it.
    if (!m_find || !m_find->findNext(direction))
        showFind();
}

FindForm *InkwellCommands::showFind()
{
    return showToolWindow(m_find, [this] { return new FindForm(*m_window); });
}

TableForm *InkwellCommands::tableForm() const
{
    return m_table;
}

WAKUform *InkwellCommands::wakuForm() const
{
    return m_waku;
}

FontForm *InkwellCommands::fontForm() const
{
    return m_font;
}

tategakiform *InkwellCommands::tategakiForm() const
{
    return m_tategaki;
}

FindForm *InkwellCommands::findForm() const
{
    return m_find;
}
