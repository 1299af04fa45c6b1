/*
 * Turns the values of a document's status into the text shown to the user, keeping no state
 * between calls.
 */
#include "inkwell/shell/statustext.h"

#include <QDir>

QString EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Cp932:
        return QStringLiteral("Shift_JIS");
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithBom:
        return QStringLiteral("UTF-8 BOM");
    case TextEncoding::EucJp:
        return QStringLiteral("EUC-JP");
    case TextEncoding::Iso2022Jp:
        return QStringLiteral("ISO-2022-JP");
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can warn
    // when a new encoding has no case.
    return QString();
}

QString StatusToolTip(const DocumentStatus &status)
{
    QString tip = QDir::toNativeSeparators(status.path);
    // An empty linkTarget leaves the tip at the path alone, without a second line.
    if (!status.linkTarget.isEmpty())
        tip += QStringLiteral("\n→ ") + QDir::toNativeSeparators(status.linkTarget);
    return tip;
}

QString CaretPositionText(int line, int column)
{
    return QStringLiteral("行 %1, 列 %2").arg(line).arg(column);
}

QString LineEndsName(LineEnds lineEnds)
{
    switch (lineEnds) {
    case LineEnds::CrLf:
        return QStringLiteral("CRLF");
    case LineEnds::Lf:
        return QStringLiteral("LF");
    case LineEnds::Mixed:
        return QStringLiteral("CRLF (混在)");
    }
    return QString();
}
