#pragma once

#include "htmdocument.h"
#include "recentlist.h"
#include "statustext.h"
#include "sourceeditor.h"

#include "common/codec.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>

class BoxTextLoader;
class Dialogs;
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

// The main window: the one open document and the commands on it.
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
    // How the source box takes what is dropped on it.
    enum class DropMode { None, Manual, Automatic };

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
    // Opens the document at fname, asking first about unsaved changes.
    void HtmFileOpen(const QString &fname);
    // Writes the box into the working copy, refreshes and shows the preview, shows its size.
    void RrloadWab() override;
    // Pushes the last opened path (rece(0)) onto the recent list.
    void setNrecent();
    // Entry i of the recent list: 0 the path opened last, 1..5 the list, newest first.
    QString rece(int i) const { return m_recent.rece(i); }

    // The commands of the menus and buttons.
    void openCommand();
    void saveAsCommand();
    void newCommand();
    void overwriteSave();
    // The recent-file item i (1..5): opens the path it shows.
    void openRecent(int i);
    // Asks about unsaved changes, saving them on Yes, then closes the window.
    void quitWithQuestion();

    // The document has been changed since it was loaded or saved.
    bool EditFrg() const { return m_document.EditFrg(); }
    // The box text as it was when the document was last loaded, line breaks as "\n".
    const QString &Srcboxstr() const { return m_document.Srcboxstr(); }
    // Empty: no document yet; "open": loading; "new": being created; else the working copy's path.
    QString workingCopyTag() const { return m_document.tag(); }
    // The document's full path as it was opened; empty before the first document.
    QString documentPath() const;
    // The encoding the document was read in and is written back in.
    TextEncoding documentEncoding() const { return m_document.encoding(); }
    const HtmDocument &document() const { return m_document; }
    // The whole box text with "\n" line breaks, every character as typed.
    QString boxText() const override;
    // A large document's text is still going into the box, a slice at a time.
    bool isLoadingText() const;

    DropMode dropMode() const { return m_dropMode; }
    // What a drop does while the box is in manual drop mode.
    void setManualDropHandler(std::function<void(QDropEvent *)> handler)
    {
        m_manualDrop = std::move(handler);
    }

signals:
    // Load looks for the external browser now.
    void externalBrowserLookup();
    // Load chose the dictionary slot (0..5) and ticked its mnAsist item: the assistance loads it.
    void dictionarySlotSelected(int slot);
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
    // The window is unloading: windows that keep geometry store it now.
    void unloading();
    // Unload has finished: the program ends.
    void programEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void createMenus();
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption,
                        const QKeySequence &shortcut = {});
    void arrangeControls();
    void onSrcBoxChange();
    // changed: whether the working copy's bytes differ from the last ones written.
    bool writeWorkingCopy(bool *changed = nullptr);
    // RrloadWab; false when the working copy could not be written.
    bool refreshPreview();
    bool askToSaveBeforeQuit();
    void Unload();
    void showFailure(const QString &format, const QString &file, const QString &reason);
    void setLabel2FromFile(const QString &path);
    int twips(int value) const;
    void showRecentCaptions();
    // HtmFileOpen; saveAlreadyAsked: the command asked about saving already.
    void openDocument(const QString &fname, bool saveAlreadyAsked);
    // Saving from the menu and keys needs an open document.
    void updateDocumentCommands();
    void placeLabel2();
    // What the user should know about a document just opened: a declaration that disagrees with
    // its bytes, mixed line ends, a working copy that had to go to the cache.
    void showOpeningNotes(const HtmDocument::Read &read);
    // The document changed or vanished on disk: the user is told once, and may read it again.
    void checkDocumentOnDisk();
    // The live preview's refresh after a pause in typing.
    void refreshLivePreview();
    // Writes the working copy of a modified document, without refreshing the preview.
    void keepWorkingCopy();
    // The status bar: name, modified mark, encoding, line ends and caret position.
    void createStatusBar();
    DocumentStatus documentStatus() const;
    void showStatus();
    void showCaretPosition();

    SettingsStore &m_settings;
    Dialogs &m_dialogs;

    QToolBar *m_toolbar1 = nullptr;
    QFrame *m_frame1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_statusName = nullptr;
    QLabel *m_statusModified = nullptr;
    QLabel *m_statusEncoding = nullptr;
    QLabel *m_statusLineEnds = nullptr;
    QLabel *m_statusPosition = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_rtfLabel = nullptr;
    QPushButton *m_command5 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command4 = nullptr;
    QPlainTextEdit *m_srcBox = nullptr;
    QLabel *m_srcBoxLbl = nullptr;
    QListWidget *m_list1 = nullptr;
    QLabel *m_pic1 = nullptr;
    QPlainTextEdit *m_newHtmlText = nullptr;
    QCheckBox *m_ns = nullptr;
    QTimer *m_webstimer = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_livePreview = nullptr;
    QTimer *m_autosave = nullptr;
    bool m_refreshAfterRendering = false;
    QPointer<webform> m_preview;
    WindowChrome *m_chrome = nullptr;
    BoxTextLoader *m_boxLoader = nullptr;

    HtmDocument m_document;
    // The folder and filter the file dialogs start with; they stay set between uses.
    QString m_dialogPath;
    QString m_dialogFilter;
    QString m_lastOpened;
    RecentList m_recent;
    DropMode m_dropMode = DropMode::None;
    std::function<void(QDropEvent *)> m_manualDrop;
    const QEvent *m_lastKeyEvent = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
    bool m_loaded = false;
    bool m_quitAsked = false;
    bool m_unloaded = false;
};
