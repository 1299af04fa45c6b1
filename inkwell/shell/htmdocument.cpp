#include "inkwell/shell/htmdocument.h"

#include "common/filehandling.h"
#include "common/pathtext.h"
#include "common/safewrite.h"

#include <QDir>
#include <QFileInfo>

#include <future>

namespace {

const QString kTagOpen = QStringLiteral("open");
const QString kTagNew = QStringLiteral("new");
const QString kNewName = QStringLiteral("NewHtm.Htm");
const QString kFolderNotWritable = QStringLiteral(
    "文書のフォルダーに書き込めないため、上書き保存できません。名前を付けて保存してください。");

FileStep failed(const QString &file, const QString &error)
{
    return FileStep{false, file, error};
}

// Writes a working copy or backup: never through a link at its name, never more open than the
// document.
FileStep writeCopy(const QString &path, const QByteArray &bytes, const QString &document)
{
    FileStep step{true, path, QString()};
    step.ok = SafeWriteFile(path, bytes, {document, false, false}, &step.error);
    return step;
}

} // namespace

QString NewHtmlText()
{
    return QStringLiteral(
        "<html>\r\n<head>\r\n"
        "   <meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
        "   <title>Title</title>\r\n</head>\r\n<body>\r\n\r\nNewHtm\r\n\r\n</body>\r\n</html>\r\n");
}

int BoxPositionOfOffset(const QString &boxText, int offset)
{
    int counted = 0;
    int position = 0;
    while (position < boxText.size() && counted < offset) {
        counted += boxText.at(position) == u'\n' ? 2 : 1;
        if (counted > offset)
            break; // the offset falls between CR and LF: stay before the break
        ++position;
    }
    return position;
}

FileStep OverwriteDocumentFromWorkingCopy(const QString &workingCopy, const QString &document,
                                          const QString &backup)
{
    FileStep step;
    QByteArray saved;
    if (!ReadFileBytes(workingCopy, &saved, &step.error))
        return failed(workingCopy, step.error);
    if (QFileInfo::exists(document)) {
        QByteArray previous;
        if (!ReadFileBytes(document, &previous, &step.error))
            return failed(document, step.error);
        // The backup is as private as the document.
        if (!SafeWriteFile(backup, previous, {document, false, false}, &step.error))
            return failed(backup, step.error);
    }
    // Written in place when the document has other names, so that they all see the new text;
    // through its symbolic links, so that the file they lead to gets it.
    if (!SafeWriteFile(document, saved, {QString(), true, true}, &step.error))
        return failed(ResolveFileLinks(document).target, step.error); // the file that was not written
    return step;
}

HtmDocument::HtmDocument() = default;

HtmDocument::~HtmDocument() = default;

QString HtmDocument::tag() const
{
    switch (m_state) {
    case State::None:
        return QString();
    case State::Creating:
        return kTagNew;
    case State::Loading:
        return kTagOpen;
    case State::Open:
        return m_workingCopy;
    }
    return QString();
}

void HtmDocument::beginCreating()
{
    m_state = State::Creating;
}

void HtmDocument::abandonCreating()
{
    if (m_state == State::Creating)
        m_state = State::None;
}

HtmDocument::Read HtmDocument::ReadDocument(const DocumentFiles &files, bool privateCopy,
                                            std::optional<TextEncoding> encoding)
{
    Read read;
    read.files = files;
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(files.document, &bytes, &error)) {
        read.step = failed(files.document, error);
        return read;
    }
    // The copy is written while the text is decoded; nothing changes until both are done. It is
    // as private as the document.
    const QString workingCopy = files.workingCopy;
    const QString document = files.document;
    std::future<FileStep> copied;
    if (!privateCopy)
        copied = std::async(std::launch::async, [workingCopy, bytes, document] {
            return writeCopy(workingCopy, bytes, document);
        });
    OpenedDocument opened = encoding ? DecodeDocument(bytes, *encoding) : DecodeDocument(bytes);
    read.step = privateCopy ? failed(workingCopy, QString()) : copied.get();
    // A folder or device planted at the working copy's name stops the opening; only a folder
    // that takes no file at all sends the copy to the cache.
    const QFileInfo planted(workingCopy);
    const bool blocked = !privateCopy && planted.exists() && !planted.isSymLink() && !planted.isFile();
    if (!read.step.ok && !blocked && !files.cacheFolder.isEmpty()) {
        // A folder the user may read but not write: the document still opens, its working copy
        // goes to the cache, one folder per document so that equal names do not meet.
        const QString cached = files.cacheFolder + u'/' + WorkingCopyName(files.listedName);
        FileStep step = failed(files.cacheFolder, QString());
        if (QDir().mkpath(files.cacheFolder) && (step = writeCopy(cached, bytes, document)).ok) {
            read.cacheReason = read.step.error;
            read.files.workingCopy = cached;
            read.workingCopyInCache = true;
            read.privateCopy = privateCopy;
        }
        read.step = step;
    }
    bytes = QByteArray(); // the document may be large: keep one copy of it only
    read.text = std::move(opened.boxText);
    read.format = std::move(opened.format);
    if (opened.declarationDisagrees)
        read.disagreeingCharset = opened.declaredCharset;
    return read;
}

void HtmDocument::beginLoading(const Read &read)
{
    if (m_state == State::Open && m_workingCopy != read.files.workingCopy)
        RemoveRegularFile(m_workingCopy, nullptr);
    m_state = State::Loading;
    m_srcboxstr = read.text;
    m_format = read.format;
    m_editFrg = false;
}

void HtmDocument::finishLoading(const Read &read)
{
    m_files = read.files;
    m_workingCopy = read.files.workingCopy;
    m_workingCopyInCache = read.workingCopyInCache;
    m_privateCopy = read.privateCopy;
    m_shownDigest = 0;
    m_state = State::Open;
    m_known = stampOfDocument();
}

void HtmDocument::convertTo(TextEncoding encoding)
{
    m_format = ConvertedFormat(m_format, encoding);
    // The working copy must be written anew in the new encoding.
    m_shownDigest = 0;
}

FileStep HtmDocument::HtmFileWrite(const QString &path, const QString &boxText) const
{
    FileStep step{true, path, QString()};
    step.ok = WriteFileAtomically(path, DocumentBytes(boxText, m_format), &step.error);
    return step;
}

FileStep HtmDocument::writeWorkingCopy(const QString &boxText, bool *changed)
{
    if (m_state != State::Open)
        return FileStep{};
    const QByteArray bytes = DocumentBytes(boxText, m_format);
    // Only to spare the preview a layout: the file is written whatever the digest says.
    const size_t digest = qHashBits(bytes.constData(), size_t(bytes.size()), 0x51a7) | 1;
    if (changed)
        *changed = digest != m_shownDigest;
    if (m_workingCopyInCache)
        QDir().mkpath(FolderOfPath(m_workingCopy)); // a cache cleaner may have taken the folder
    const FileStep step = writeCopy(m_workingCopy, bytes, m_files.target);
    // A write nobody asked about (the autosave) leaves the preview showing what it showed.
    if (changed)
        m_shownDigest = step.ok ? digest : 0;
    return step;
}

FileStep HtmDocument::overwriteFromWorkingCopy()
{
    if (workingCopyInCache())
        return failed(m_files.document, kFolderNotWritable);
    const FileStep step = OverwriteDocumentFromWorkingCopy(m_workingCopy, m_files.document, m_files.backup);
    if (step.ok)
        m_editFrg = false;
    // Whatever happened, the file is as this program left it.
    m_known = stampOfDocument();
    return step;
}

HtmDocument::Made HtmDocument::MakeNewDocument(const QString &folder, const QString &templateFile)
{
    Made made;
    if (!QDir().mkpath(folder)) {
        made.folderMissing = true;
        made.step = failed(folder, QString());
        return made;
    }
    made.path = NextFreeName(folder, kNewName);
    // A new document is written in the encoding its template declares, with its line ends.
    OpenedDocument templ;
    QByteArray bytes;
    QString error;
    if (ReadFileBytes(templateFile, &bytes, &error))
        templ = DecodeDocument(bytes);
    if (templ.boxText.isEmpty())
        templ = DecodeDocument(NewHtmlText().toLatin1());
    made.step.file = made.path;
    made.step.ok = WriteFileAtomically(made.path, DocumentBytes(templ.boxText, NewDocumentFormat(templ)),
                                       &made.step.error);
    return made;
}

HtmDocument::DiskStamp HtmDocument::stampOfDocument() const
{
    // The file the links lead to: a link's own time does not change when the file does.
    const QFileInfo info(m_files.target);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

HtmDocument::DiskChange HtmDocument::checkDisk()
{
    if (m_state != State::Open)
        return DiskChange::None;
    const DiskStamp now = stampOfDocument();
    if (now == m_known)
        return DiskChange::None;
    m_known = now;
    return now.exists ? DiskChange::Changed : DiskChange::Removed;
}

void HtmDocument::removeWorkingCopy()
{
    // Only the regular file the program wrote: a link or folder planted there is left alone, and
    // a copy that cannot be deleted does not stop the exit.
    if (m_state == State::Open)
        RemoveRegularFile(m_workingCopy, nullptr);
}
