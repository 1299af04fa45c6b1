#pragma once

#include "inkwell/shell/documentsession.h"
#include "inkwell/shell/sourceboxinput.h"
#include "inkwell/shell/sourceeditor.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class BoxDocumentText;
class BoxTextLoader;
class DocumentStatusBar;
class Dialogs;
class PreviewLink;
class QAction;
class QCheckBox;
class QDropEvent;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolBar;
class SettingsStore;
class webform;
class WindowChrome;

// The main window: the form of controls around the source box, and the wiring between the parts
// that run it (DocumentSession runs the document, PreviewLink the preview, DocumentStatusBar the
// status bar, SourceBoxInput the keys and drops).
//
// Other subsystems attach to it where the program is put together: every control and menu
// command carries its design name (Names::) as objectName, so action(Names::mnTable) or
// menu(Names::mnAsistm) find it; a command is created disabled and whoever wires it enables
// it. The signals below mark the moments of start-up, editing and shut-down that other
// windows take part in.
class Q2Vmain : public QMainWindow, public SourceEditor
{
    Q_OBJECT
public:
    using DropMode = SourceBoxInput::DropMode;

    Q2Vmain(SettingsStore &settings, Dialogs &dialogs, QWidget *parent = nullptr);
    ~Q2Vmain() override;

    // The menu command named name (a control array item is name + index: "mnAsist1"), or null.
    QAction *action(const QString &name) const;
    // The menu command or the hidden button (Command2, Command5) named name, or null.
    QObject *command(const QString &name) const;
    // The menu or submenu named name ("mnFile", "mnAsistm", "mnFS"), or null.
    QMenu *menu(const QString &name) const;
    // The source box that holds the document.
    QPlainTextEdit *srcBox() const override { return m_srcBox; }
    QWidget *owner() const override { return const_cast<Q2Vmain *>(this); }
    void showNote(const QString &text) override;
    // The preview window, created (hidden, empty) when it does not exist; closing it destroys it.
    webform *preview();
    SettingsStore &settings() const override { return m_settings; }
    Dialogs &dialogs() const override { return m_dialogs; }
    // The open document and every command on it.
    DocumentSession &session() const { return *m_session; }
    // Layout, geometry, arrangements and drops.
    WindowChrome *chrome() const { return m_chrome; }
    // Controls that other subsystems drive.
    QToolBar *toolbar1() const { return m_toolbar1; }
    QListWidget *list1() const { return m_list1; }
    QLabel *srcBoxLbl() const { return m_srcBoxLbl; }
    QLabel *pic1() const { return m_pic1; }
    QLabel *image1() const { return m_image1; }
    QCheckBox *ns() const { return m_ns; }

    // The Load handler: restores the stored settings and points the preview at the start page.
    // The start procedure runs it once, before the window is shown.
    void Load();
    // Start-up without a document, once the window is on the screen: the preview window is made,
    // placed as stored and shows the start page (the web engine starts here, not before the
    // editor shows).
    void showStartPage();

    // The document commands, as the menus, keys and buttons run them.
    void HtmFileOpen(const QString &fname) { m_session->HtmFileOpen(fname); }
    // Writes the box into the working copy, refreshes and shows the preview, shows its size.
    void RrloadWab() override { m_session->refresh(); }
    void openCommand() { m_session->openCommand(); }
    void saveAsCommand() { m_session->saveAsCommand(); }
    void newCommand() { m_session->newCommand(); }
    void overwriteSave() { m_session->overwriteSave(); }
    void openRecent(int i) { m_session->openRecent(i); }
    // Asks about unsaved changes, saving them on Yes, then closes the window.
    void quitWithQuestion();
    // Entry i of the recent list: 0 the path opened last, 1..5 the list, newest first.
    QString rece(int i) const { return m_session->recent().rece(i); }

    // The document has been changed since it was loaded or saved.
    bool EditFrg() const { return m_session->EditFrg(); }
    // The box text as it was when the document was last loaded, line breaks as "\n".
    const QString &Srcboxstr() const { return m_session->document().Srcboxstr(); }
    // Empty: no document yet; "open": loading; "new": being created; else the working copy's path.
    QString workingCopyTag() const { return m_session->document().tag(); }
    // The document's full path as it was opened; empty before the first document.
    QString documentPath() const { return m_session->document().path(); }
    const HtmDocument &document() const { return m_session->document(); }
    // The whole box text with "\n" line breaks, every character as typed.
    QString boxText() const override;
    // A large document's text is still going into the box, a slice at a time.
    bool isLoadingText() const;

    DropMode dropMode() const { return m_input->dropMode(); }
    // What a drop does while the box is in manual drop mode.
    void setManualDropHandler(std::function<void(QDropEvent *)> handler)
    {
        m_input->setManualDropHandler(std::move(handler));
    }

signals:
    // Load looks for the external browser now.
    void externalBrowserLookup();
    // Load restores the dictionary slot now: the assistance ticks its mnAsist item and loads it.
    void dictionarySlotDue();
    // Load restored the window's geometry: the display settings go onto the box now.
    void displaySettingsDue();
    // Load has finished; the context-menu state is read now.
    void loaded();
    // A refresh wrote the working copy and reloaded the preview: the external preview follows.
    void previewRefreshed(const QString &workingCopy);
    // The box text changed away from the loaded text (the font dialog disables its undo).
    void srcBoxChanged();
    // A key press reached the window or one of its controls, before the control handles it.
    void windowKeyPressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // The window is unloading: windows that keep settings or geometry store them now.
    void unloading();
    // Unload has finished: the program ends.
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void wireDocument();
    void onSrcBoxChange();
    void Unload();
    void showSize(const QString &workingCopy);
    void placeLabel2();
    int twips(int value) const;
    void showRecentCaptions();
    // Saving from the menu and keys needs an open document.
    void updateDocumentCommands();
    // The caption and the name label follow the open document.
    void showDocumentName();
    // The preview asked for the source: the window comes forward and the key is typed.
    void takeKeyFromPreview(int key, Qt::KeyboardModifiers modifiers, const QString &text);

    SettingsStore &m_settings;
    Dialogs &m_dialogs;

    QToolBar *m_toolbar1 = nullptr;
    QFrame *m_frame1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_rtfLabel = nullptr;
    QPushButton *m_command5 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command4 = nullptr;
    QPlainTextEdit *m_srcBox = nullptr;
    QLabel *m_srcBoxLbl = nullptr;
    QListWidget *m_list1 = nullptr;
    QLabel *m_pic1 = nullptr;
    QCheckBox *m_ns = nullptr;
    QTimer *m_webstimer = nullptr;
    QTimer *m_timer1 = nullptr;
    WindowChrome *m_chrome = nullptr;
    BoxTextLoader *m_boxLoader = nullptr;

    std::unique_ptr<BoxDocumentText> m_boxText;
    std::unique_ptr<DocumentSession> m_session;
    DocumentStatusBar *m_statusBar = nullptr;
    PreviewLink *m_previewLink = nullptr;
    SourceBoxInput *m_input = nullptr;
    bool m_loaded = false;
    bool m_quitAsked = false;
    bool m_unloaded = false;
};
