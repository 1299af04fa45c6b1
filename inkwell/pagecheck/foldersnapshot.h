#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The entries of the folders a check looks into, each folder read once, the first time it is
// asked for: a page with thousands of links costs one listing per folder it names, and the
// links of one check all see the same listing.
class FolderSnapshot
{
public:
    // An entry of a folder: its name as the file system lists it, and whether it is a folder.
    struct Entry
    {
        QString name;
        bool isFolder = false;
    };
    // Lists a folder (an absolute path); none when it cannot be read.
    using Lister = std::function<std::optional<QList<Entry>>(const QString &folder)>;

    // A folder as it was read.
    struct Listing
    {
        // Whether each entry is a folder, by its exact name.
        QHash<QString, bool> isFolder;
        // The entry named like name in another letter case ("photo.jpg" for "Photo.JPG"); empty
        // when there is none.
        QString otherCase(const QString &name) const { return m_byFoldedName.value(name.toCaseFolded()); }

    private:
        friend class FolderSnapshot;
        QHash<QString, QString> m_byFoldedName;
    };

    explicit FolderSnapshot(Lister lister = ListFolder);

    // The listing of folder, or null when the folder cannot be read. folder is an absolute path
    // with "/" separators and no "/" at its end, except the root "/".
    const Listing *listing(const QString &folder);

    // The folder's entries as the file system lists them now, "." and ".." left out.
    static std::optional<QList<Entry>> ListFolder(const QString &folder);

private:
    Lister m_lister;
    // Each folder read so far; a folder that could not be read is kept as none.
    QHash<QString, std::optional<Listing>> m_folders;
};
