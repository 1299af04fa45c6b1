/*
 * Works on paths as plain text with "/" separators, without asking the file system. ShortenPath
 * measures its candidates in CP932 bytes through cp932Length and tries ever shorter forms until
 * one fits; MakeRelativePath compares folder components, using FolderOfPath to drop the file name
 * of the base.
 */
#include "pathtext.h"

#include "codec.h"

#include <QStringList>

QString FolderOfPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

namespace {

qsizetype cp932Length(const QString &text)
{
    return EncodeCp932(text).size();
}

// The longest tail of text whose CP932 form fits in maxBytes bytes.
QString tailThatFits(const QString &text, qsizetype maxBytes)
{
    qsizetype start = text.size();
    while (start > 0 && cp932Length(text.mid(start - 1)) <= maxBytes)
        --start;
    // Never split a surrogate pair.
    if (start < text.size() && text[start].isLowSurrogate())
        ++start;
    return text.mid(start);
}

} // namespace

QString ShortenPath(const QString &path, int maxLength)
{
    const qsizetype limit = maxLength - 1;
    if (limit <= 0)
        return QString();
    if (cp932Length(path) <= limit)
        return path;

    const QString ellipsis = QStringLiteral("...");
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString fileName = path.mid(slash + 1);
    const QString head = slash >= 0 ? path.left(slash) : QString();

    // Keep as much of the start of the folder as fits, whole components only.
    QStringList folders = head.split(u'/');
    while (!folders.isEmpty()) {
        const QString candidate = folders.join(u'/') + u'/' + ellipsis + u'/' + fileName;
        // The size check skips the first round, in which no folder has been dropped and "..."
        // would stand for nothing. For "/home/user/docs/index.htm" (25 bytes) and maxLength 25 the
        // limit is 24, and "/home/user/.../index.htm" fits with exactly 24.
        if (folders.size() < head.split(u'/').size() && cp932Length(candidate) <= limit)
            return candidate;
        folders.removeLast();
    }
    const QString bare = ellipsis + u'/' + fileName;
    if (cp932Length(bare) <= limit)
        return bare;
    // Even the file name is too long: keep its end.
    if (limit <= ellipsis.size())
        return ellipsis.left(limit);
    return ellipsis + tailThatFits(fileName, limit - ellipsis.size());
}

QString MakeRelativePath(const QString &basePath, const QString &targetPath)
{
    if (!basePath.startsWith(u'/') || !targetPath.startsWith(u'/'))
        return QString();
    const QStringList baseFolder = FolderOfPath(basePath).split(u'/', Qt::SkipEmptyParts);
    const QStringList target = targetPath.split(u'/', Qt::SkipEmptyParts);
    if (target.isEmpty())
        return QString();
    // The target's own name stays out of the comparison, so a target named like a base folder
    // keeps it: "/a/b/x.htm" to "/a/b" gives "../b".
    const QStringList targetFolder = target.mid(0, target.size() - 1);

    qsizetype common = 0;
    while (common < baseFolder.size() && common < targetFolder.size() &&
           baseFolder[common] == targetFolder[common])
        ++common;

    QStringList parts;
    if (common == baseFolder.size())
        parts << QStringLiteral(".");
    // One step up for each base folder that is not shared: from "/a/b/x.htm" to "/a/c/y.png" one
    // component is common, giving "../c/y.png".
    for (qsizetype i = common; i < baseFolder.size(); ++i)
        parts << QStringLiteral("..");
    parts += target.mid(common);
    return parts.join(u'/');
}
