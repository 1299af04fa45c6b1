/*
 * Reads dictionary files for the popups and keeps the parsed profile files by path. Each lookup
 * first takes the file's stamp and size from disk: the size decides whether the file may be read,
 * the stamp whether the kept parse still holds. Sorted sections are stored inside the parsed
 * file's record, so they go when it is replaced. Tag lists are read anew each time.
 */
#include "inkwell/assist/assistdictionary.h"

#include "inkwell/assist/completionpopup.h"

#include "common/dialogs.h"
#include "common/dictionary.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// Identity, size and change time of a regular file; an empty stamp when it is not one.
struct FileStamp
{
    QByteArray stamp;
    qint64 size = 0;
};

FileStamp fileStamp(const QString &path)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a link is stamped by its target. An empty stamp makes the
    // callers treat the path as missing.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    // Device and inode reveal a file that was replaced by another of equal size and time.
    return {QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino)) +
                ':' + QByteArray::number(qlonglong(info.st_size)) + ':' +
                QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
                QByteArray::number(qlonglong(info.st_mtim.tv_nsec)) + ':' +
                QByteArray::number(qlonglong(info.st_ctim.tv_nsec)),
            qint64(info.st_size)};
}

} // namespace

bool DictionaryCache::acceptSize(const QString &path, const QByteArray &stamp, qint64 size)
{
    if (size <= kDictionaryFileLimit) {
        // Forgetting the refusal lets the file be reported again if it later grows past the limit.
        m_refused.remove(path);
        return true;
    }
    // The popups look again at every key that may open them: say it once, not at each key.
    if (m_refused.value(path) != stamp) {
        // Recorded before the message, so that a lookup made while it is shown does not report the
        // same stamp again.
        m_refused.insert(path, stamp);
        m_dialogs.message(kDictionaryTooLarge.arg(path), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }
    return false;
}

QStringList DictionaryCache::tagList(const QString &path)
{
    const FileStamp stamp = fileStamp(path);
    if (stamp.stamp.isEmpty() || !acceptSize(path, stamp.stamp, stamp.size))
        return {};
    return ReadTagList(path);
}

DictionaryCache::Cached *DictionaryCache::file(const QString &path)
{
    const FileStamp stamp = fileStamp(path);
    if (stamp.stamp.isEmpty() || !acceptSize(path, stamp.stamp, stamp.size)) {
        m_files.remove(path);
        return nullptr;
    }
    auto found = m_files.find(path);
    if (found != m_files.end() && found->stamp == stamp.stamp)
        return &*found;
    Cached cached;
    cached.stamp = stamp.stamp;
    if (!cached.file.load(path)) {
        m_files.remove(path);
        return nullptr;
    }
    // The pointer leads into m_files and holds only until that hash is next changed.
    return &*m_files.insert(path, std::move(cached));
}

QStringList DictionaryCache::sectionEntries(const QString &path, const QString &section)
{
    Cached *cached = file(path);
    if (!cached)
        return {};
    auto found = cached->sections.find(section);
    if (found == cached->sections.end()) {
        QStringList entries = ReadSectionEntries(cached->file, section, kNoEntry);
        SortEntries(entries);
        found = cached->sections.insert(section, std::move(entries));
    }
    return *found;
}

QString DictionaryCache::directory(const QString &path)
{
    const Cached *cached = file(path);
    if (!cached)
        return kNoEntry;
    return cached->file.value(kDirectorySection, kDirectoryKey, kNoEntry);
}
