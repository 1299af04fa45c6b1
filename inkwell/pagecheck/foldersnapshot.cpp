/*
 * Answers listing() from m_folders and calls the lister on a miss, storing a failure as well, so
 * an unreadable folder is not tried again.
 */
#include "inkwell/pagecheck/foldersnapshot.h"

#include <QDir>
#include <QFileInfo>

FolderSnapshot::FolderSnapshot(Lister lister) : m_lister(std::move(lister)) {}

const FolderSnapshot::Listing *FolderSnapshot::listing(const QString &folder)
{
    auto found = m_folders.find(folder);
    if (found == m_folders.end()) {
        std::optional<Listing> read;
        if (const std::optional<QList<Entry>> listed = m_lister(folder)) {
            read.emplace();
            read->isFolder.reserve(listed->size());
            for (const Entry &entry : *listed) {
                read->isFolder.insert(entry.name, entry.isFolder);
                // Names that differ in case alone share one key here, and the last one listed
                // wins.
                read->m_byFoldedName.insert(entry.name.toCaseFolded(), entry.name);
            }
        }
        found = m_folders.insert(folder, std::move(read));
    }
    // Points into m_folders, where inserting another folder may move it: use it before the next
    // call.
    return found->has_value() ? &**found : nullptr;
}

std::optional<QList<FolderSnapshot::Entry>> FolderSnapshot::ListFolder(const QString &folder)
{
    const QDir dir(folder);
    // None rather than an empty list: lookUp then answers Unknown instead of Missing.
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    QList<Entry> entries;
    // Hidden files count: a page may well link ".htaccess"-style names on purpose.
    for (const QFileInfo &info : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort))
        entries.append({info.fileName(), info.isDir()});
    return entries;
}
