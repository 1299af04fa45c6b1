#include "assistdictionary.h"

#include "completionpopup.h"

#include "common/dictionary.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// Identity and change time of a file, empty when it is not a readable regular file.
QByteArray fileStamp(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino)) +
           ':' + QByteArray::number(qlonglong(info.st_size)) + ':' +
           QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_mtim.tv_nsec)) + ':' +
           QByteArray::number(qlonglong(info.st_ctim.tv_nsec));
}

} // namespace

DictionaryCache::Cached *DictionaryCache::file(const QString &path)
{
    const QByteArray stamp = fileStamp(path);
    if (stamp.isEmpty()) {
        m_files.remove(path);
        return nullptr;
    }
    auto found = m_files.find(path);
    if (found != m_files.end() && found->stamp == stamp)
        return &*found;
    Cached cached;
    cached.stamp = stamp;
    if (!cached.file.load(path)) {
        m_files.remove(path);
        return nullptr;
    }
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
