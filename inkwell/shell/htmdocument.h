#pragma once

#include "inkwell/shell/documentfiles.h"

#include "inkwell/html/documentformat.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// The result of one file step: ok, or the file and the reason it failed.
struct FileStep
{
    bool ok = true;
    QString file;
    QString error;
};

// The text a new document gets when there is no usable template (the design's hidden box
// NewHtmlText): eleven lines, each ended by CR LF.
QString NewHtmlText();

// The box position of an offset that counts each line break as the two characters CR LF.
// ("ab\ncd", 4) -> 3; an offset inside a break or past the end is clamped to the text.
int BoxPositionOfOffset(const QString &boxText, int offset);

// Keeps the document's current content as the backup copy, then replaces the document with the
// working copy. The document is written where its links lead (the links stay links), the backup
// never follows one. Each file is replaced atomically, so a failure leaves the document as it was
// (and the backup copy either as it was or holding the document's current content). A document
// that no longer exists has nothing to keep, and is written without touching the backup copy.
FileStep OverwriteDocumentFromWorkingCopy(const QString &workingCopy, const QString &document,
                                          const QString &backup);

// The one open document apart from the box that shows it: its files, the encoding it is written
// in, whether it was changed (EditFrg) and the text it was loaded with (Srcboxstr), and the file
// steps of open, Save As, New and overwrite save. It asks nothing: DocumentSession decides.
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
        DocumentFiles files;
        // The folder beside the document could not take the working copy (reason says why), so
        // it went to the user's cache folder: the document cannot be saved in place.
        bool workingCopyInCache = false;
        QString cacheReason;
        // The working copy went to the cache because another run has the document open: the
        // folder takes files, so overwrite save still works.
        bool privateCopy = false;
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

    HtmDocument();
    ~HtmDocument();

    // Reads the document and writes its working copy beside it (in the document's cache folder
    // when the document's folder cannot take it, or always with privateCopy), changing nothing of
    // this document; the failed step names the file and the reason.
    // encoding, when given, is the one the user chose to read the document in.
    static Read ReadDocument(const DocumentFiles &files, bool privateCopy = false,
                             std::optional<TextEncoding> encoding = std::nullopt);
    // Makes a new document in folder from the template file (the built-in text when the
    // template is missing, unreadable or empty).
    static Made MakeNewDocument(const QString &folder, const QString &templateFile);

    State state() const { return m_state; }
    // The state as the design's Tag text.
    QString tag() const;
    const DocumentFiles &files() const { return m_files; }
    // The document's path as it was opened; empty before the first document.
    const QString &path() const { return m_files.document; }
    // The name under which the file system lists the document.
    const QString &listedName() const { return m_files.listedName; }
    // The working copy while a document is open, else empty.
    QString workingCopy() const { return m_state == State::Open ? m_workingCopy : QString(); }
    TextEncoding encoding() const { return m_format.encoding; }
    const DocumentFormat &format() const { return m_format; }
    // The document is written in encoding from now on (its line ends kept).
    void convertTo(TextEncoding encoding);
    // The working copy lies in the cache folder: overwrite save is refused until Save As.
    bool workingCopyInCache() const { return m_workingCopyInCache && !m_privateCopy; }

    bool EditFrg() const { return m_editFrg; }
    void setEditFrg(bool modified) { m_editFrg = modified; }
    // The box text as it was when the document was last opened (or saved with Save As).
    const QString &Srcboxstr() const { return m_srcboxstr; }
    void setSrcboxstr(const QString &text) { m_srcboxstr = text; }

    // "Create newfile?" was answered Yes: the document is being created.
    void beginCreating();
    // New could not make the file: no document again.
    void abandonCreating();
    // Loading starts: the previous working copy (when it is not the new one) is deleted.
    void beginLoading(const Read &read);
    // The read document is the open one now: its text is in the box.
    void finishLoading(const Read &read);

    // Writes box text as the document's file at path (through its links), in the document's
    // format.
    FileStep HtmFileWrite(const QString &path, const QString &boxText) const;
    // Writes box text into the working copy, making it again when something removed it; nothing
    // while no document is open. changed (when given) tells whether the bytes differ from the
    // ones last written there with changed asked (the ones a preview was last shown), so that a
    // preview of the same page need not be laid out again.
    FileStep writeWorkingCopy(const QString &boxText, bool *changed = nullptr);
    // Keeps the document's content as the backup, then replaces the document with the working
    // copy; clears EditFrg when done.
    FileStep overwriteFromWorkingCopy();

    // The document's file as another program left it, each change told once: a second look at
    // the same file state answers None.
    DiskChange checkDisk();

    // The working copy is deleted at exit.
    void removeWorkingCopy();

private:
    // Size and time of the document's file as this program last saw or wrote it.
    struct DiskStamp
    {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0;
        bool operator==(const DiskStamp &) const = default;
    };
    DiskStamp stampOfDocument() const;

    State m_state = State::None;
    DocumentFiles m_files;
    QString m_workingCopy;
    bool m_workingCopyInCache = false;
    bool m_privateCopy = false;
    DocumentFormat m_format;
    bool m_editFrg = false;
    QString m_srcboxstr;
    DiskStamp m_known;
    // A digest of the bytes last written into the working copy for a preview; 0 after opening
    // (unknown).
    size_t m_shownDigest = 0;
};
