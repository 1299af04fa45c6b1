#include "htmdocument.h"

#include "common/dialogs.h"
#include "common/filehandling.h"
#include "common/pathtext.h"
#include "common/safewrite.h"

#include <QCryptographicHash>

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>

#include <future>

namespace {

const QString kTagOpen = QStringLiteral("open");
const QString kTagNew = QStringLiteral("new");
const QString kNewName = QStringLiteral("NewHtm.Htm");

const QString kAskSave = QStringLiteral("変更を保存しますか。");
const QString kAskDiscard = QStringLiteral("現在の編集を破棄します。");
const QString kAskNewFile = QStringLiteral("Create newfile?");
const QString kFolderNotWritable = QStringLiteral(
    "文書のフォルダーに書き込めないため、上書き保存できません。名前を付けて保存してください。");

FileStep failed(const QString &file, const QString &error)
{
    return FileStep{false, file, error};
}

} // namespace

HtmDocument::HtmDocument(Dialogs &dialogs) : m_dialogs(dialogs) {}

HtmDocument::~HtmDocument() = default;

std::unique_ptr<QLockFile> HtmDocument::LockDocument(const QString &fname, const QString &cacheFolder)
{
    const QString folder = cacheFolder + QStringLiteral("/locks");
    if (!QDir().mkpath(folder))
        return nullptr;
    const QByteArray key =
        QCryptographicHash::hash(QFileInfo(fname).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex();
    auto lock =
        std::make_unique<QLockFile>(folder + u'/' + QString::fromLatin1(key) + QStringLiteral(".lock"));
    // A lock is stale only when its process is gone, never merely old.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

QString HtmDocument::LeftoverText(const QString &fname)
{
    const QString workingCopy = SiblingPath(fname, WorkingCopyName(ListedName(fname)));
    const QFileInfo info(workingCopy);
    QByteArray bytes;
    QString error;
    if (info.isSymLink() || !info.isFile() || !ReadFileBytes(workingCopy, &bytes, &error))
        return QString();
    QString text = DecodeDocument(bytes).boxText;
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

bool HtmDocument::HoldsEdits(const QString &leftover, const QString &documentText)
{
    if (leftover.isNull())
        return false;
    auto withoutFinalBreak = [](const QString &text) {
        return text.endsWith(u'\n') ? QStringView(text).chopped(1) : QStringView(text);
    };
    return withoutFinalBreak(leftover) != withoutFinalBreak(documentText);
}

void HtmDocument::keepLock(const QString &fname, std::unique_ptr<QLockFile> lock)
{
    if (fname == m_lockedPath && !lock)
        return; // reopening this run's own document keeps its lock
    m_lock = std::move(lock);
    m_lockedPath = m_lock ? fname : QString();
}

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

bool HtmDocument::hasWorkingCopy() const
{
    // Anything at the name counts, not only a file: a link or folder planted there is then
    // replaced or reported by the next write instead of making F5 and save silently do nothing.
    const QFileInfo info(m_workingCopy);
    return m_state == State::Open && (info.exists() || info.isSymLink());
}

bool HtmDocument::mayReplace(const std::function<void()> &saveAs, bool saveAlreadyAsked)
{
    if (m_editFrg && !saveAlreadyAsked &&
        m_dialogs.message(kAskSave, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
        saveAs();
    return !m_editFrg || m_dialogs.message(kAskDiscard, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

bool HtmDocument::offerToSave(const std::function<void()> &saveAs)
{
    if (m_state == State::None || !m_editFrg)
        return false;
    if (m_dialogs.message(kAskSave, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
        saveAs();
    return true;
}

bool HtmDocument::mayQuit(const std::function<void()> &saveAs)
{
    if (!m_editFrg)
        return true;
    const Dialogs::Answer answer = m_dialogs.message(kAskSave, Dialogs::Buttons::YesNoCancel);
    if (answer == Dialogs::Answer::Cancel)
        return false;
    if (answer == Dialogs::Answer::Yes) {
        saveAs();
        return !m_editFrg;
    }
    return true;
}

bool HtmDocument::askToCreate()
{
    if (m_dialogs.message(kAskNewFile, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return false;
    m_state = State::Creating;
    return true;
}

void HtmDocument::abandonCreating()
{
    if (m_state == State::Creating)
        m_state = State::None;
}

HtmDocument::Read HtmDocument::ReadDocument(const QString &fname, const QString &cacheFolder)
{
    Read read;
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(fname, &bytes, &error)) {
        read.step = failed(fname, error);
        return read;
    }
    read.listedName = ListedName(fname);
    read.workingCopy = SiblingPath(fname, WorkingCopyName(read.listedName));
    // The copy is written while the text is decoded; nothing changes until both are done. It is
    // as private as the document.
    const QString workingCopy = read.workingCopy;
    std::future<FileStep> copied = std::async(std::launch::async, [workingCopy, bytes, fname] {
        FileStep step{true, workingCopy, QString()};
        step.ok = SafeWriteFile(workingCopy, bytes, {fname, false}, &step.error);
        return step;
    });
    OpenedDocument opened = DecodeDocument(bytes);
    read.step = copied.get();
    // A folder or device planted at the working copy's name stops the opening; only a folder
    // that takes no file at all sends the copy to the cache.
    const QFileInfo planted(workingCopy);
    const bool blocked = planted.exists() && !planted.isSymLink() && !planted.isFile();
    if (!read.step.ok && !blocked && !cacheFolder.isEmpty()) {
        // A folder the user may read but not write: the document still opens, its working copy
        // goes to the cache, one folder per document so that equal names do not meet.
        const QByteArray key =
            QCryptographicHash::hash(QFileInfo(fname).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
                .toHex()
                .left(16);
        const QString folder = cacheFolder + u'/' + QString::fromLatin1(key);
        const QString cached = folder + u'/' + WorkingCopyName(read.listedName);
        FileStep step{true, cached, QString()};
        if (QDir().mkpath(folder) && (step.ok = SafeWriteFile(cached, bytes, {fname, false}, &step.error))) {
            read.cacheReason = read.step.error;
            read.workingCopy = cached;
            read.workingCopyInCache = true;
            read.step = step;
        }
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
    if (m_state == State::Open && m_workingCopy != read.workingCopy)
        RemoveRegularFile(m_workingCopy, nullptr);
    m_state = State::Loading;
    m_srcboxstr = read.text;
    m_format = read.format;
    m_editFrg = false;
}

void HtmDocument::finishLoading(const QString &fname, const Read &read)
{
    m_path = fname;
    m_listedName = read.listedName;
    m_workingCopy = read.workingCopy;
    m_workingCopyInCache = read.workingCopyInCache;
    m_workingCopyDigest = 0;
    m_state = State::Open;
    m_known = stampOfDocument();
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
        *changed = digest != m_workingCopyDigest;
    FileStep step{true, m_workingCopy, QString()};
    step.ok = SafeWriteFile(m_workingCopy, bytes, {m_path, false}, &step.error);
    m_workingCopyDigest = step.ok ? digest : 0;
    return step;
}

QString HtmDocument::backupPath() const
{
    return m_state == State::Open ? SiblingPath(m_path, BackupName(m_listedName)) : QString();
}

FileStep HtmDocument::overwriteFromWorkingCopy()
{
    if (m_workingCopyInCache)
        return failed(m_path, kFolderNotWritable);
    const FileStep step = OverwriteDocumentFromWorkingCopy(
        m_workingCopy, SiblingPath(m_workingCopy, m_listedName), backupPath());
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
    const QFileInfo info(m_path);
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
