/*
 * Finds free file names, tells HTML and image files by the end of their names, and moves whole
 * files between disk and memory. ReadAllText adds decoding to ReadFileBytes, while TextFileBytes
 * only makes bytes and leaves the writing to its caller.
 */
#include "filehandling.h"

#include "largebuffer.h"
#include "safewrite.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Trims the caller's own string, so both name tests below change their argument whatever they
// answer. A shorter name comes back whole.
QString lastFour(QString &name)
{
    name = name.trimmed();
    return name.right(4).toLower();
}

} // namespace

QString NextFreeName(const QString &folder, const QString &fileName)
{
    // In a missing folder no name is taken, so without this test the first candidate would pass as
    // free.
    if (!QFileInfo(folder).isDir())
        return QString();
    // With "0.htm" and "1.htm" present, ".htm" gives "2.htm" in that folder.
    for (qint64 n = 0;; ++n) {
        const QString candidate = folder + u'/' + QString::number(n) + fileName;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool IsHtmlName(QString &name)
{
    const QString tail = lastFour(name);
    // Four characters cut ".html" down to "html", hence the missing dot.
    return tail == u".htm" || tail == u"html";
}

bool IsImageName(QString &name)
{
    const QString tail = lastFour(name);
    if (tail.isEmpty())
        return false; // the empty text stands in every text, but names no image
    return QStringLiteral(".jpg.gif.bmp.tif.jpeg.jif.png.raw.wmf").contains(tail, Qt::CaseInsensitive);
}

bool ReadFileBytes(const QString &path, QByteArray *bytes, QString *error)
{
    if (QFileInfo(path).isDir()) {
        *error = QStringLiteral("フォルダーです。");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // Read into a buffer of the file's size, then whatever a growing file has added since.
    const qint64 size = file.size();
    QByteArray data(size, Qt::Uninitialized);
    PrepareLargeBuffer(data.data(), data.size());
    // A file that reports size 0 skips this read and is fetched by readAll below.
    const qint64 read = size > 0 ? file.read(data.data(), size) : 0;
    if (read < 0) {
        *error = file.errorString();
        return false;
    }
    // Drops the part of the uninitialised buffer that a short read left unfilled.
    data.truncate(read);
    data += file.readAll();
    // readAll returns no failure of its own, so the file's error state is asked. The caller's
    // bytes are set only after this.
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    *bytes = std::move(data);
    return true;
}

TextFileRead ReadAllText(const QString &path)
{
    TextFileRead result;
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, &result.error))
        return result;
    result.content = DecodeText(bytes);
    result.ok = true;
    return result;
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    SafeWriteOptions options;
    options.followLinks = true;
    return SafeWriteFile(path, bytes, options, error);
}

QByteArray TextFileBytes(const QString &text, TextEncoding encoding)
{
    return EncodeText(text + QStringLiteral("\r\n"), encoding);
}

QString ListedName(const QString &path)
{
    const QFileInfo info(path);
    // A link whose target is gone counts as missing too.
    if (!info.exists())
        return QString();
    return info.fileName();
}
