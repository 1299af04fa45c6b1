/*
 * Settles which folder a data file is read from and which it is written to. DataFoldersFor finds
 * the pair of folders, and the functions after it build paths from that pair: reads prefer the
 * user's copy, writes go to the user folder. CopyDictionaryToUserFolder bridges the two before a
 * slot's first save.
 */
#include "datafolders.h"

#include "filehandling.h"
#include "programfolder.h"
#include "common/version.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Both names begin with a slash because they are appended straight to a folder's path.
const QString kUserFolderName = QStringLiteral("/Quillpad");
const QString kNewFolderName = QStringLiteral("/HtmNew");

QString inFolder(const QString &folder, const QString &name)
{
    return folder + u'/' + name;
}

bool isFile(const QString &path)
{
    // False for a folder as well as for a missing path, so a folder in the user's data that bears
    // a file's name does not hide the shipped file.
    return QFileInfo(path).isFile();
}

// The user's copy when there is one. Both folders name the same file in the build tree.
QString toRead(const QString &userPath, const QString &shippedPath)
{
    return isFile(userPath) ? userPath : shippedPath;
}
} // namespace

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kUserFolderName;
}

DataFolders DataFoldersFor(const QString &programFolder, const QString &userDataFolder)
{
    // For a program in "/usr/bin" this tests "/usr/bin/../share/quillpad"; when that is a folder,
    // the canonical path "/usr/share/quillpad" is returned.
    const QFileInfo shipped(inFolder(programFolder, QString::fromUtf8(kShippedDataFromProgram)));
    // The file system resolves ".." after any link in the program's path, so the answer is the
    // folder it found, not the path written out.
    if (shipped.isDir())
        return {shipped.canonicalFilePath(), userDataFolder};
    // Two equal folders are the mark by which CopyDictionaryToUserFolder knows that it has nothing
    // to do.
    return {programFolder, programFolder};
}

DataFolders CurrentDataFolders()
{
    return DataFoldersFor(ProgramFolder(), UserDataFolder());
}

QString DataFileToRead(const DataFolders &folders, const QString &name)
{
    return toRead(inFolder(folders.user, name), inFolder(folders.shipped, name));
}

QString DataFileToWrite(const DataFolders &folders, const QString &name)
{
    return inFolder(folders.user, name);
}

QString NewDocumentFolder(const DataFolders &folders)
{
    return folders.user + kNewFolderName;
}

DictionaryFiles DictionaryFilesToRead(const DataFolders &folders, int slot)
{
    const DictionaryFiles shipped = DictionaryFilesForSlot(folders.shipped, slot);
    if (slot < 1 || slot > kDictionarySlotCount)
        return shipped;
    const DictionaryFiles user = DictionaryFilesForSlot(folders.user, slot);
    // Each file is chosen by itself, so a slot can pair the user's tag list with the shipped
    // attributes.
    return {toRead(user.tagList, shipped.tagList), toRead(user.attributes, shipped.attributes),
            toRead(user.values, shipped.values)};
}

DictionaryFiles DictionaryFilesToWrite(const DataFolders &folders, int slot)
{
    return DictionaryFilesForSlot(folders.user, slot);
}

bool CopyDictionaryToUserFolder(const DataFolders &folders, int slot, QString *failedPath, QString *error)
{
    // With equal folders each source would be its own target, and a slot outside 1 to 5 names
    // folders, not files.
    if (slot < 1 || slot > kDictionarySlotCount || folders.user == folders.shipped)
        return true;
    const DictionaryFiles shipped = DictionaryFilesForSlot(folders.shipped, slot);
    const DictionaryFiles user = DictionaryFilesForSlot(folders.user, slot);
    const std::pair<QString, QString> copies[] = {{shipped.tagList, user.tagList},
                                                  {shipped.attributes, user.attributes},
                                                  {shipped.values, user.values}};
    for (const auto &[from, to] : copies) {
        // A missing shipped file is no failure. Since files already present are passed over, a
        // call repeated after a failure goes on with those still lacking.
        if (isFile(to) || !isFile(from))
            continue;
        QByteArray bytes;
        if (!ReadFileBytes(from, &bytes, error)) {
            *failedPath = from;
            return false;
        }
        // Reached only when there is something to copy, so no empty folder is made for nothing.
        // mkpath also succeeds when the folder exists, which lets the second and third file pass
        // through here.
        if (!QDir().mkpath(folders.user)) {
            *failedPath = folders.user;
            *error = QStringLiteral("Cannot make the folder");
            return false;
        }
        if (!WriteFileAtomically(to, bytes, error)) {
            *failedPath = to;
            return false;
        }
    }
    return true;
}
