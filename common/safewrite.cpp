#include "safewrite.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kIsFolder = QStringLiteral("フォルダーです。");
const QString kNotRegularFile = QStringLiteral("通常のファイルではありません。");
const QString kPartlyWritten =
    QStringLiteral("文書は途中まで書き換えられた可能性があります。バックアップに前の内容が残っています。");
const QString kFolderNotSynced =
    QStringLiteral("ファイルは置き換えましたが、フォルダーの同期に失敗しました。");
const QString kLinkLoop = QStringLiteral("リンクが循環しています: %1");
const QString kDanglingLink = QStringLiteral("リンク先のファイルがありません: %1");
// More hops than the system itself follows are taken for a loop.
constexpr int kMostLinkHops = 40;

// The system's own text for an errno value, never empty.
QString systemReason(int code)
{
    const QString text = qt_error_string(code);
    return text.isEmpty() ? QStringLiteral("errno %1").arg(code) : text;
}

// Writes all of data, going on after interruptions and short writes; false with errno in *code.
bool writeAll(int fd, const char *data, qsizetype size, qsizetype *written, int *code)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qsizetype>(size, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *code = errno;
            return false;
        }
        if (n == 0) {
            // A regular file that takes no byte without saying why has no room left.
            *code = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
        *written += n;
    }
    return true;
}

bool syncFd(int fd, int *code)
{
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        *code = errno;
        return false;
    }
    return true;
}

bool closeFd(int fd, int *code)
{
    // On Linux the descriptor is released even when close reports EINTR, and every caller has
    // synced the data before, so only the other errors mean the bytes may not have arrived.
    if (::close(fd) != 0 && errno != EINTR) {
        *code = errno;
        return false;
    }
    return true;
}

// "/a/b/c.htm" -> "/a/b"; "c.htm" -> "."; "/c.htm" -> "/".
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// ".<name>.XXXXXX" beside the target, with the name cut (at a character boundary) so that the
// whole stays within the longest name a folder entry may have.
QByteArray temporaryPath(const QByteArray &folder, const QByteArray &name)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr qsizetype kSuffix = 8; // "." before the name and "." plus six letters after it
    qsizetype keep = std::min<qsizetype>(name.size(), NAME_MAX - kSuffix);
    while (keep > 0 && keep < name.size() && (uchar(name.at(keep)) & 0xC0) == 0x80)
        --keep;
    QByteArray result = folder + "/." + name.left(keep) + '.';
    for (int i = 0; i < 6; ++i)
        result += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return result;
}

// Rewrites the regular file at target in place, so that all its hard links see the new bytes.
// This is not atomic: the caller has written and synced a backup of the old bytes before, and a
// failure once the file has been touched says so in the reason.
bool writeInPlace(const QByteArray &target, const QByteArray &bytes, QString *error)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        *error = systemReason(errno);
        return false;
    }
    // The name was a regular file a moment ago; make sure it still is what was opened.
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        *error = systemReason(code);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = kNotRegularFile;
        return false;
    }
    // Reserve the room first, so that a full disk stops the save before a byte has changed.
    // File systems that cannot reserve simply go on.
    if (!bytes.isEmpty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, bytes.size()) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        const int code = errno;
        ::close(fd);
        *error = systemReason(code);
        return false;
    }
    int code = 0;
    qsizetype written = 0;
    bool ok = writeAll(fd, bytes.constData(), bytes.size(), &written, &code);
    // Until the first byte is written or the size is cut, the file still holds its old bytes.
    const bool touched = ok || written > 0;
    if (ok && ::ftruncate(fd, bytes.size()) != 0) {
        code = errno;
        ok = false;
    }
    ok = ok && syncFd(fd, &code);
    if (ok) {
        ok = closeFd(fd, &code);
    } else {
        ::close(fd);
    }
    if (ok)
        return true;
    *error = systemReason(code);
    if (touched)
        *error += u'\n' + kPartlyWritten;
    return false;
}

// What the new file takes over: a mode, and the owner and group to give it where known.
struct Ownership
{
    bool setMode = false;
    mode_t mode = 0;
    bool setUid = false;
    uid_t uid = 0;
    bool setGid = false;
    gid_t gid = 0;
};

// Gives the freshly created file at fd the wanted owner, group and mode. Only root may give a
// file away, so for everybody else a refused owner is no error; group bits are dropped when the
// file could not get the group they were meant for, and set-id bits unless both stayed.
bool applyOwnership(int fd, const Ownership &wanted, int *code)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        *code = errno;
        return false;
    }
    const bool uidDiffers = wanted.setUid && st.st_uid != wanted.uid;
    const bool gidDiffers = wanted.setGid && st.st_gid != wanted.gid;
    if (uidDiffers || gidDiffers) {
        if (::fchown(fd, uidDiffers ? wanted.uid : uid_t(-1), gidDiffers ? wanted.gid : gid_t(-1)) != 0) {
            if (::geteuid() == 0) {
                *code = errno;
                return false;
            }
            // A member of the file's group keeps the group even when the owner cannot be kept.
            if (gidDiffers)
                (void)::fchown(fd, uid_t(-1), wanted.gid);
        }
        if (::fstat(fd, &st) != 0) {
            *code = errno;
            return false;
        }
    }
    if (!wanted.setMode)
        return true;
    mode_t mode = wanted.mode;
    if (wanted.setGid && st.st_gid != wanted.gid)
        mode &= ~mode_t(S_IRWXG);
    if ((wanted.setUid && st.st_uid != wanted.uid) || (wanted.setGid && st.st_gid != wanted.gid))
        mode &= ~mode_t(S_ISUID | S_ISGID);
    if (::fchmod(fd, mode) != 0) {
        *code = errno;
        return false;
    }
    return true;
}

} // namespace

LinkTarget ResolveFileLinks(const QString &path)
{
    QByteArray current = QFile::encodeName(path);
    for (int hop = 0;; ++hop) {
        struct stat st;
        if (::lstat(current.constData(), &st) != 0) {
            const int code = errno;
            // A name that holds nothing yet is written as it is; a link to nothing is refused, as
            // writing it would make a file the user never named.
            if (code == ENOENT && hop == 0)
                return {true, path, QString()};
            const QString where = QFile::decodeName(current);
            return {false, where, code == ENOENT ? kDanglingLink.arg(where) : systemReason(code)};
        }
        if (!S_ISLNK(st.st_mode))
            return {true, hop == 0 ? path : QFile::decodeName(current), QString()};
        if (hop == kMostLinkHops)
            return {false, QFile::decodeName(current), kLinkLoop.arg(path)};
        QByteArray next(std::max<qsizetype>(st.st_size, 0) + PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(current.constData(), next.data(), size_t(next.size()));
        if (length < 0)
            return {false, QFile::decodeName(current), systemReason(errno)};
        next.truncate(length);
        if (!next.startsWith('/')) {
            const QByteArray folder = folderOf(current);
            next = (folder == "/" ? folder : folder + '/') + next;
        }
        // The folder part as the system finds it, so that the target reads as a plain path
        // ("/a/site/../repo/x.htm" -> "/a/repo/x.htm", through linked folders as they lead).
        char real[PATH_MAX];
        if (::realpath(folderOf(next).constData(), real))
            next = (qstrcmp(real, "/") == 0 ? QByteArray("/") : QByteArray(real) + '/') +
                   next.mid(next.lastIndexOf('/') + 1);
        current = next;
    }
}

bool SafeWriteFile(const QString &path, const QByteArray &bytes, const SafeWriteOptions &options,
                   QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    if (options.followLinks) {
        const LinkTarget resolved = ResolveFileLinks(path);
        if (!resolved.ok) {
            *error = resolved.error;
            return false;
        }
        if (resolved.target != path) {
            SafeWriteOptions direct = options;
            direct.followLinks = false;
            return SafeWriteFile(resolved.target, bytes, direct, error);
        }
    }
    const QByteArray target = QFile::encodeName(path);
    if (target.isEmpty()) {
        *error = systemReason(ENOENT);
        return false;
    }

    // Look at the name itself, never at what a link there points to.
    struct stat existing;
    const bool exists = ::lstat(target.constData(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        *error = systemReason(errno);
        return false;
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        *error = kIsFolder;
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
        *error = kNotRegularFile;
        return false;
    }
    const bool replacesFile = exists && S_ISREG(existing.st_mode);
    if (replacesFile && options.keepLinks && existing.st_nlink > 1)
        return writeInPlace(target, bytes, error);

    Ownership wanted;
    if (!options.modeFrom.isEmpty()) {
        wanted.setMode = true;
        struct stat source;
        if (::stat(QFile::encodeName(options.modeFrom).constData(), &source) == 0) {
            wanted.mode = source.st_mode & 0777;
            wanted.setGid = true;
            wanted.gid = source.st_gid;
        } else {
            // A source that is gone cannot say how open it was: take the most private bits.
            wanted.mode = 0600;
        }
    } else if (replacesFile) {
        wanted = {true, mode_t(existing.st_mode & 07777), true, existing.st_uid, true, existing.st_gid};
    }

    const QByteArray folder = folderOf(target);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    QByteArray temporary;
    int fd = -1;
    // Until its mode is set, a file that will hold another file's bits is readable by its owner
    // only, so that nobody can open it in between and read what comes later.
    const mode_t createMode = wanted.setMode ? 0600 : 0666;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = temporaryPath(folder, name);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        // A folder that takes no new file still lets a document with a synced backup be
        // rewritten in place, when the file itself may be written.
        if (fd < 0 && (errno == EACCES || errno == EPERM) && replacesFile && options.keepLinks)
            return writeInPlace(target, bytes, error);
        if (fd < 0 && (errno != EEXIST || attempt == 99)) {
            *error = systemReason(errno);
            return false;
        }
    }

    int code = 0;
    qsizetype written = 0;
    bool ok = applyOwnership(fd, wanted, &code) &&
              writeAll(fd, bytes.constData(), bytes.size(), &written, &code) && syncFd(fd, &code);
    if (ok) {
        ok = closeFd(fd, &code);
    } else {
        ::close(fd);
    }
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        *error = systemReason(code);
        return false;
    }

    // The rename is only durable once the folder is synced. A folder that cannot be opened or
    // does not support syncing has done what it can.
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        const bool synced = syncFd(folderFd, &code) || code == EINVAL || code == EOPNOTSUPP;
        ::close(folderFd);
        if (!synced) {
            *error = systemReason(code) + u'\n' + kFolderNotSynced;
            return false;
        }
    }
    return true;
}

bool RemoveRegularFile(const QString &path, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT)
            return true;
        *error = systemReason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = S_ISDIR(st.st_mode) ? kIsFolder : kNotRegularFile;
        return false;
    }
    if (::unlink(name.constData()) != 0) {
        *error = systemReason(errno);
        return false;
    }
    return true;
}
