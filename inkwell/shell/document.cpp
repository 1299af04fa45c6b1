/*
 * Supplies the starting text of a new document, the names of its side files and caret positions,
 * converts stored settings from and to text, and performs the overwriting save. The functions
 * share only constants and keep no state between calls. Settings that cannot be read fall back to
 * defaults silently, while the save stops at its first failure and returns the file and reason in
 * a FileStep.
 */
#include "document.h"

#include "common/filehandling.h"
#include "common/safewrite.h"
#include "common/numerictext.h"
#include "common/pathtext.h"

#include <QFileInfo>

#include <cmath>

namespace {
const QString kWorkingCopyPrefix = QStringLiteral("mokatmp");
const QString kBackupPrefix = QStringLiteral("BkMOKA");
// Larger sizes are taken for a damaged setting rather than a choice.
constexpr double kLargestFontSize = 400;

} // namespace

QString NewHtmlText()
{
    return QStringLiteral(
        "<html>\r\n<head>\r\n"
        "   <meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
        "   <title>Title</title>\r\n</head>\r\n<body>\r\n\r\nNewHtm\r\n\r\n</body>\r\n</html>\r\n");
}

QString SiblingPath(const QString &path, const QString &name)
{
    const QString folder = FolderOfPath(path);
    if (folder.isEmpty())
        return name;
    // The root folder already ends in a slash; adding another would turn "/x" into "//x".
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

int BoxPositionOfOffset(const QString &boxText, int offset)
{
    int counted = 0;
    int position = 0;
    while (position < boxText.size() && counted < offset) {
        counted += boxText.at(position) == u'\n' ? 2 : 1;
        // For "ab\ncd" and offset 3, the break takes the count from 2 to 4, so the position stays
        // 2.
        if (counted > offset)
            break; // the offset falls between CR and LF: stay before the break
        ++position;
    }
    return position;
}

MainWindowSettings ParseMainWindowSettings(const QString &asistmode, const QString &dragmode,
                                           const QString &font)
{
    MainWindowSettings settings;
    // Empty text selects slot 0, whereas an out-of-range number such as "7" keeps the default slot
    // 1.
    if (asistmode.trimmed().isEmpty()) {
        settings.asistmode = 0;
    } else if (const std::optional<double> slot = StoredNumber(asistmode)) {
        const std::optional<qint32> rounded = RoundToInt32(*slot);
        if (rounded && *rounded >= 0 && *rounded <= 5)
            settings.asistmode = *rounded;
    }
    if (dragmode.compare(u"True", Qt::CaseInsensitive) == 0)
        settings.dragmode = true;
    else if (dragmode.compare(u"False", Qt::CaseInsensitive) == 0)
        settings.dragmode = false;
    // Zero, negative sizes and sizes above 400 leave the default of 9 in place.
    if (const std::optional<double> size = NumericValue(font); size && *size > 0 && *size <= kLargestFontSize)
        settings.font = *size;
    return settings;
}

QString FontSizeText(double points)
{
    QString text = QString::number(points, 'f', 4);
    // The four decimals guarantee a point, which stops the stripping before it reaches whole
    // digits: 10 goes from "10.0000" to "10." to "10".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

FileStep OverwriteDocumentFromWorkingCopy(const QString &workingCopy, const QString &document,
                                          const QString &backup)
{
    FileStep step;
    QByteArray saved;
    if (!ReadFileBytes(workingCopy, &saved, &step.error)) {
        step.ok = false;
        step.file = workingCopy;
        return step;
    }
    // The previous content must reach the backup before the document is written; a failed read or
    // backup returns from here with the document untouched.
    if (QFileInfo::exists(document)) {
        QByteArray previous;
        if (!ReadFileBytes(document, &previous, &step.error)) {
            step.ok = false;
            step.file = document;
            return step;
        }
        // The backup is as private as the document.
        if (!SafeWriteFile(backup, previous, {document, false}, &step.error)) {
            step.ok = false;
            step.file = backup;
            return step;
        }
    }
    // Written in place when the document has other names, so that they all see the new text.
    if (!SafeWriteFile(document, saved, {QString(), true}, &step.error)) {
        step.ok = false;
        step.file = document;
    }
    return step;
}
