#pragma once

#include "inkwell/shell/htmdocument.h"
#include "inkwell/shell/recentlist.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Dialogs;
class DocumentText;
class QLockFile;
class SettingsStore;

// The one open document and everything that happens to it: open, New, Save As, overwrite save,
// the reload after a change on disk, recovery of a crashed run's work, the working copy, the lock
// and quitting. It asks every question itself through Dialogs and changes the box only through
// DocumentText; the window listens to its signals (status bar, caption, commands) and never
// decides the modified flag.
class DocumentSession : public QObject
{
    Q_OBJECT
public:
    DocumentSession(DocumentText &box, Dialogs &dialogs, SettingsStore &settings, QObject *parent = nullptr);
    ~DocumentSession() override;

    // The folder for locks and for working copies that cannot lie beside their document
    // (ProgramCacheFolder() unless set).
    void setCacheFolder(const QString &folder) { m_cacheFolder = folder; }
    // Raises the window of the run with process id pid; true when there was one to raise.
    void setOtherRunActivator(std::function<bool(qint64 pid)> activate)
    {
        m_activateOtherRun = std::move(activate);
    }

    const HtmDocument &document() const { return m_document; }
    bool EditFrg() const { return m_document.EditFrg(); }
    const RecentList &recent() const { return m_recent; }

    // Start-up: the recent list is read, and the box's start text is the loaded text.
    void start();
    // Opens the document at fname, asking first about unsaved changes.
    void HtmFileOpen(const QString &fname);
    // "開く": asks for a file, then opens it.
    void openCommand();
    // "新規": a new document from the template in the folder for new documents.
    void newCommand();
    // "名前を付けて保存": writes the box under a name the user picks, which is then opened.
    void saveAsCommand();
    // "上書保存": asks, writes the working copy, keeps the backup and replaces the document.
    void overwriteSave();
    // "文字コードを指定して開き直す": reads the document again in encoding, asking first about
    // unsaved edits as opening does.
    void reopenAs(TextEncoding encoding);
    // "文字コードの変換": the document is written in encoding from its next save on, and the
    // declaration in the box is rewritten to match (or one inserted after <head>) as one undo
    // step. When the encoding cannot hold every character of the text, the characters are
    // listed and the user asked first. False when nothing changed.
    bool convertTo(TextEncoding encoding);
    // The recent-file item i (1..5): opens the path it shows.
    void openRecent(int i);
    // The file part of F5: writes the box into the working copy (again, when something removed
    // it); false, after saying why, when it could not be written. refreshed follows.
    bool refresh();
    // Writes the working copy of a modified document quietly, so that a crash loses little.
    void keepWorkingCopy();
    // The document changed or vanished on disk: the user is told once, and may read it again.
    void checkDisk();
    // Quitting: "変更を保存しますか。" with Yes, No and Cancel; Yes saves as. False: stay.
    bool mayQuit();
    // The program ends: the working copy is deleted and the lock given back.
    void close();
    // The box's text changed; userEdit tells whether the user made the change (not the program
    // putting a text in). Decides the modified flag, and offers a new document when something is
    // typed with none open.
    void boxChanged(bool userEdit, qsizetype length);

signals:
    void modifiedChanged(bool modified);
    // A document was opened (or none is): its name, path, encoding and line ends are new.
    void documentChanged();
    // A document's text went into the box; its working copy is workingCopy.
    void opened(const QString &workingCopy);
    // The working copy was written for a refresh (changed: its bytes differ from the last ones);
    // workingCopy is empty when no document is open. The preview follows.
    void refreshed(const QString &workingCopy, bool changed);
    // A refresh wrote text into the working copy, told the moment it is written: edits made while
    // the refresh lets events run come after it.
    void refreshWritten(const QString &text);
    // The user edited the open document.
    void edited();
    // An overwrite save or Save As the user confirmed is about to write the box: last changes
    // to the text go in now.
    void aboutToSave();
    void recentChanged();
    // Something the user should know, for the status line.
    void note(const QString &text);
    // The user chose the window of another run over this one, which has nothing open: end.
    void endRequested();

private:
    // HtmFileOpen; saveAlreadyAsked: the command asked about saving already; encoding: the one
    // the user chose to read it in.
    void openDocument(const QString &fname, bool saveAlreadyAsked,
                      std::optional<TextEncoding> encoding = std::nullopt);
    // Before a save: when the document's encoding cannot hold characters of the text, lists them
    // and asks whether to write references, convert to UTF-8 first, or stop. False: stop.
    bool confirmReferences();
    // Converts without asking (the user chose it already).
    void convertQuietly(TextEncoding encoding);
    // Opening another document over this one: "変更を保存しますか。" (Yes saves as; not asked
    // again when the command asked it already), then, when the edits are still unsaved,
    // "現在の編集を破棄します。". False: stay with this document.
    bool mayReplace(bool saveAlreadyAsked);
    // New over a modified document: "変更を保存しますか。", Yes saves as; New goes on anyway.
    // True when the question was asked.
    bool offerToSave();
    void setModified(bool modified);
    void showFailure(const QString &format, const QString &file, const QString &reason);
    void showOpeningNotes(const HtmDocument::Read &read, int straysRemoved, bool privateCopy);

    DocumentText &m_box;
    Dialogs &m_dialogs;
    HtmDocument m_document;
    RecentList m_recent;
    QString m_cacheFolder;
    std::function<bool(qint64)> m_activateOtherRun;
    std::unique_ptr<QLockFile> m_lock;
    // The folder and filter the file dialogs start with; they stay set between uses.
    QString m_dialogPath;
    QString m_dialogFilter;
    // "この文書では次から確認しない": no reference question until another document opens.
    bool m_referencesAccepted = false;
};
