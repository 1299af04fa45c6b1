#pragma once

#include "document.h"

#include "inkwell/html/documentformat.h"

#include <QString>

#include <functional>
#include <memory>

class Dialogs;
class QLockFile;

// The one open document apart from the box that shows it: its files (the document, the working
// copy "mokatmp" + name and the backup "BkMOKA" + name beside it), the encoding it is written
// in, whether it was changed (EditFrg) and the text it was loaded with (Srcboxstr), and the
// decisions of open, Save As, New, overwrite save and quit. The main window asks it, shows its
// questions through Dialogs and puts the text into the box.
class HtmDocument
{
public:
    // What the design keeps as the text of RTFlabel's Tag: "" none yet, "new" being created
    // after "Create newfile?", "open" being loaded, a working-copy path once open.
    enum class State { None, Creating, Loading, Open };

    // A document read from disk, its working copy written, ready to go into the box.
    struct Read
    {
        FileStep step;
        QString listedName;
        QString workingCopy;
        // The folder beside the document could not take the working copy (reason says why), so
        // it went to the user's cache folder: the document cannot be saved in place.
        bool workingCopyInCache = false;
        QString cacheReason;
        // The text with "\n" line breaks.
        QString text;
        DocumentFormat format;
        // The charset the document declares, when that names another encoding than its bytes.
        QString disagreeingCharset;
    };

    // A new document made from the template in the folder for new documents.
    struct Made
    {
        FileStep step;
        // The folder could not be made (step names it).
        bool folderMissing = false;
        QString path;
    };

    // What became of the document on disk since it was opened or saved here.
    enum class DiskChange { None, Changed, Removed };

    explicit HtmDocument(Dialogs &dialogs);
    ~HtmDocument();

    // The lock that says "a run of the program has this document open", in cacheFolder/locks;
    // null when another living run holds it. A run that crashed leaves a stale lock, which is
    // taken over.
    static std::unique_ptr<QLockFile> LockDocument(const QString &fname, const QString &cacheFolder);
    // The text of a working copy that a run left beside the document without cleaning up (it
    // crashed, or was killed), as the box would show it; a null text when there is none.
    static QString LeftoverText(const QString &fname);
    // Whether a leftover text holds edits the document lacks; a final line break, which every
    // working-copy write adds, does not count.
    static bool HoldsEdits(const QString &leftover, const QString &documentText);
    // The document keeps lock while it is open (nothing when lock is null: the path is then
    // either this run's own document already or another run's).
    void keepLock(const QString &fname, std::unique_ptr<QLockFile> lock);

    State state() const { return m_state; }
    // The state as the design's Tag text.
    QString tag() const;
    // The document's path as it was opened; empty before the first document.
    const QString &path() const { return m_path; }
    // The name under which the file system lists the document.
    const QString &listedName() const { return m_listedName; }
    // The working copy while a document is open, else empty.
    QString workingCopy() const { return m_state == State::Open ? m_workingCopy : QString(); }
    // Something is at the working copy's name (a link there counts, even a dangling one).
    bool hasWorkingCopy() const;
    TextEncoding encoding() const { return m_format.encoding; }
    const DocumentFormat &format() const { return m_format; }
    // The working copy lies in the cache folder: overwrite save is refused until Save As.
    bool workingCopyInCache() const { return m_workingCopyInCache; }

    bool EditFrg() const { return m_editFrg; }
    void setEditFrg(bool modified) { m_editFrg = modified; }
    // The box text as it was when the document was last opened (or saved with Save As).
    const QString &Srcboxstr() const { return m_srcboxstr; }
    void setSrcboxstr(const QString &text) { m_srcboxstr = text; }

    // Opening another document over this one: "変更を保存しますか。" (Yes runs saveAs; not asked
    // again when the command asked it already), then, when the edits are still unsaved,
    // "現在の編集を破棄します。". False: stay with this document.
    bool mayReplace(const std::function<void()> &saveAs, bool saveAlreadyAsked = false);
    // New over a modified document: "変更を保存しますか。", Yes runs saveAs; New goes on anyway.
    // True when the question was asked.
    bool offerToSave(const std::function<void()> &saveAs);
    // Quitting: "変更を保存しますか。" with Yes, No and Cancel; Yes runs saveAs. False: stay.
    bool mayQuit(const std::function<void()> &saveAs);
    // Something was typed while no document is open: "Create newfile?". True on Yes, and the
    // state is then "being created".
    bool askToCreate();

    // Reads the document at fname and writes its working copy beside it (in the user's cache
    // folder when the document's folder cannot take it), changing nothing of this document; the
    // failed step names the file and the reason.
    static Read ReadDocument(const QString &fname, const QString &cacheFolder);
    // Loading starts: the previous working copy (when it is not the new one) is deleted.
    void beginLoading(const Read &read);
    // The read document is the open one now: its text is in the box.
    void finishLoading(const QString &fname, const Read &read);

    // Writes box text as the document's file at path, in the document's format.
    FileStep HtmFileWrite(const QString &path, const QString &boxText) const;
    // Writes box text into the working copy; nothing while no document is open. changed (when
    // given) tells whether the bytes differ from the ones this document last wrote there, so
    // that a preview of the same page need not be laid out again.
    FileStep writeWorkingCopy(const QString &boxText, bool *changed = nullptr);
    // Keeps the document's content as the backup, then replaces the document with the working
    // copy; clears EditFrg when done.
    FileStep overwriteFromWorkingCopy();
    // The backup copy's path while a document is open.
    QString backupPath() const;

    // Makes a new document in folder from the template file (the built-in text when the
    // template is missing, unreadable or empty).
    static Made MakeNewDocument(const QString &folder, const QString &templateFile);

    // The document's file as another program left it, each change told once: a second look at
    // the same file state answers None.
    DiskChange checkDisk();

    // The working copy is deleted at exit.
    void removeWorkingCopy();
    // "Create newfile?" was answered and New could not make the file: no document again.
    void abandonCreating();

private:
    Dialogs &m_dialogs;
    State m_state = State::None;
    QString m_path;
    QString m_listedName;
    QString m_workingCopy;
    bool m_workingCopyInCache = false;
    DocumentFormat m_format;
    bool m_editFrg = false;
    QString m_srcboxstr;

    // Size and time of the document's file as this program last saw or wrote it.
    struct DiskStamp
    {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0;
        bool operator==(const DiskStamp &) const = default;
    };
    DiskStamp stampOfDocument() const;
    DiskStamp m_known;
    // A digest of the bytes last written into the working copy; 0 after opening (unknown).
    size_t m_workingCopyDigest = 0;
    std::unique_ptr<QLockFile> m_lock;
    QString m_lockedPath;
};
