/*
 * Works out from one path where a document's companion files lie. FilesOfDocument resolves links
 * first, then names the working copy and backup from the path as given, and the lock and cache
 * folder from a hash of the resolved target.
 */
#include "inkwell/shell/documentfiles.h"

#include "common/filehandling.h"
#include "common/pathtext.h"
#include "common/safewrite.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kWorkingCopyPrefix = QStringLiteral("mokatmp");
const QString kBackupPrefix = QStringLiteral("BkMOKA");
const QString kCacheSubfolder = QStringLiteral("/Quillpad");
// The cache folder of a document is named by the first characters of its key.
constexpr int kCacheKeyLength = 16;
} // namespace

QString ProgramCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + kCacheSubfolder;
}

QString SiblingPath(const QString &path, const QString &name)
{
    const QString folder = FolderOfPath(path);
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString WorkingCopyName(const QString &documentName)
{
    return kWorkingCopyPrefix + documentName;
}

QString BackupName(const QString &documentName)
{
    return kBackupPrefix + documentName;
}

DocumentFiles FilesOfDocument(const QString &path, const QString &cacheRoot, QString *error)
{
    DocumentFiles files;
    files.document = path;
    const LinkTarget resolved = ResolveFileLinks(path);
    // A failed link resolution still yields a filled result, so the caller must check error before
    // using it.
    files.target = resolved.ok ? resolved.target : path;
    if (error)
        *error = resolved.error;
    files.listedName = ListedName(path);
    // Without this fallback, a file with no listed name would get the bare prefixes as its side
    // file names.
    if (files.listedName.isEmpty())
        files.listedName = QFileInfo(path).fileName();
    files.workingCopy = SiblingPath(path, WorkingCopyName(files.listedName));
    files.backup = SiblingPath(path, BackupName(files.listedName));
    // Hashing the absolute path gives a slash-free name of 40 hex digits; the lock uses all of
    // them, the cache folder the first 16.
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(QFileInfo(files.target).absoluteFilePath().toUtf8(),
                                                     QCryptographicHash::Sha1)
                                .toHex());
    files.lock = cacheRoot + QStringLiteral("/locks/") + key + QStringLiteral(".lock");
    files.cacheFolder = cacheRoot + u'/' + key.left(kCacheKeyLength);
    return files;
}
