#pragma once

#include "inkwell/editing/findstate.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AssistController;
class ContextMenuCommand;
class Dialogs;
class DisplayController;
class ExternalBrowser;
class FindForm;
class FontForm;
class PageCheckForm;
class PaletteController;
class Q2Vmain;
class SettingsStore;
class ShortcutListController;
class TableForm;
class ToolbarController;
class WAKUform;
class tategakiform;

// The program put together: makes the main window and every part that works on its document,
// and wires each menu command, toolbar button, hidden button and window key to what it runs.
// The tool windows are loaded on first use and again after their close box unloaded them.
class InkwellCommands : public QObject
{
    Q_OBJECT
public:
    InkwellCommands(SettingsStore &settings, Dialogs &dialogs);
    ~InkwellCommands() override;

    Q2Vmain &window() const { return *m_window; }

    // Each tool window shown and brought to the front, loaded first when it is not loaded.
    TableForm *showTable();
    WAKUform *showWaku();
    FontForm *showFont();
    tategakiform *showTategaki();
    FindForm *showFind();
    // F1 and Ctrl+M: the help or about page in the user's browser, or in the preview window when
    // the desktop cannot open it; a missing page says so.
    void showProgramPage(const QString &name);
    // "チェック結果", loaded first when it is not loaded (the check is not started).
    PageCheckForm *showPageCheck();
    // The loaded tool windows, or null.
    TableForm *tableForm() const;
    WAKUform *wakuForm() const;
    FontForm *fontForm() const;
    tategakiform *tategakiForm() const;
    FindForm *findForm() const;

    AssistController *assist() const { return m_assist; }
    PaletteController *palette() const { return m_palette; }
    DisplayController *display() const { return m_display; }
    ToolbarController *toolbar() const { return m_toolbar; }
    ExternalBrowser *externalBrowser() const { return m_externalBrowser; }
    ContextMenuCommand *contextMenu() const { return m_contextMenu; }

private:
    void wireFileCommands();
    void wireEditCommands();
    void wireInsertCommands();
    void wireViewCommands();
    void wireDoingCommands();
    void wireHelpCommands();
    void wireWindowKeys();
    // Ctrl+G, Shift+Ctrl+G: the find dialog's text again, from the box.
    void findAgain(FindDirection direction);

    std::unique_ptr<Q2Vmain> m_window;
    AssistController *m_assist = nullptr;
    PaletteController *m_palette = nullptr;
    DisplayController *m_display = nullptr;
    ToolbarController *m_toolbar = nullptr;
    ShortcutListController *m_shortcuts = nullptr;
    ExternalBrowser *m_externalBrowser = nullptr;
    ContextMenuCommand *m_contextMenu = nullptr;
    QPointer<TableForm> m_table;
    QPointer<WAKUform> m_waku;
    QPointer<FontForm> m_font;
    QPointer<tategakiform> m_tategaki;
    QPointer<FindForm> m_find;
    QPointer<PageCheckForm> m_pageCheck;
};
