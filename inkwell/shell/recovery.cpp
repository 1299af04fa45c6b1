/*
 * Deals with what a killed run can leave on disk. FindLeftoverWork reads the working copy as raw
 * bytes, and RecoverableText later decodes them and decides whether they hold anything the
 * document lacks. RemoveStrayTemporaries works apart from both: it picks folder entries by name,
 * then checks type, owner and age before removing one.
 */
#include "inkwell/shell/recovery.h"

#include "common/filehandling.h"
#include "common/safewrite.h"

#include "inkwell/html/documentformat.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary younger than this may belong to a save that is still running.
constexpr qint64 kStrayAgeSeconds = 10 * 60;

QString withoutFinalBreak(const QString &text)
{
    return text.endsWith(u'\n') ? text.chopped(1) : text;
}

bool lstatOf(const QString &path, struct stat *st)
{
    return ::lstat(QFile::encodeName(path).constData(), st) == 0;
}

QDateTime modifiedTime(const struct stat &st)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

// The writer names its temporary "." + name + "." + six letters or digits, the name cut so that
// the whole fits a folder entry.
bool isTemporaryOf(const QString &entry, const QString &name)
{
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    if (!entry.startsWith(u'.') || entry.size() < 9)
        return false;
    // The 8 characters taken off are the leading dot and the seven of the suffix: ".a.html.x1Y2z3"
    // has 14, which leaves the 6 of "a.html".
    const QString middle = entry.mid(1, entry.size() - 8);
    // A shortened name counts only when it is long enough to have been cut: at least 244 bytes
    // where NAME_MAX is 255. Without that test a temporary of "a.htm" would pass for one of
    // "a.html".
    return !middle.isEmpty() && name.startsWith(middle) && suffix.match(entry.right(7)).hasMatch() &&
           (middle == name ||
            QFile::encodeName(middle).size() >= NAME_MAX - 8 - 3); // cut at a character boundary
}

} // namespace

std::optional<LeftoverWork> FindLeftoverWork(const DocumentFiles &files)
{
    struct stat copy;
    if (!lstatOf(files.workingCopy, &copy) || !S_ISREG(copy.st_mode) || copy.st_uid != ::geteuid() ||
        copy.st_size == 0)
        return std::nullopt;
    struct stat document;
    // stat follows links, so the time compared is that of the file itself. When it fails, as for a
    // missing document, the copy still counts as work; equal times, in milliseconds, count as not
    // newer.
    if (::stat(QFile::encodeName(files.target).constData(), &document) == 0 &&
        modifiedTime(copy) <= modifiedTime(document))
        return std::nullopt;
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(files.workingCopy, &bytes, &error))
        return std::nullopt;
    return LeftoverWork{bytes, modifiedTime(copy)};
}

std::optional<QString> RecoverableText(const LeftoverWork &work, TextEncoding encoding,
                                       const QString &documentText)
{
    QString text = DecodeDocument(work.bytes, encoding).boxText;
    if (withoutFinalBreak(text).isEmpty() || withoutFinalBreak(text) == withoutFinalBreak(documentText))
        return std::nullopt;
    return text;
}

int RemoveStrayTemporaries(const DocumentFiles &files, const QDateTime &now)
{
    struct Place
    {
        QString folder;
        QStringList names;
    };
    const QFileInfo document(files.document);
    QList<Place> places{
        {document.path(),
         {files.listedName, WorkingCopyName(files.listedName), BackupName(files.listedName)}}};
    // The target may lie in another folder under another name, so that folder is searched for the
    // target's name alone.
    if (files.isLink())
        places.append({QFileInfo(files.target).path(), {QFileInfo(files.target).fileName()}});
    int removed = 0;
    for (const Place &place : places) {
        const QStringList entries =
            QDir(place.folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            if (!std::any_of(place.names.begin(), place.names.end(),
                             [&](const QString &name) { return isTemporaryOf(entry, name); }))
                continue;
            const QString path = place.folder + u'/' + entry;
            struct stat st;
            // A modification time later than now gives a negative age, so such a file stays.
            if (!lstatOf(path, &st) || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
                modifiedTime(st).secsTo(now) < kStrayAgeSeconds)
                continue;
            if (RemoveRegularFile(path, nullptr))
                ++removed;
        }
    }
    return removed;
}
