#include "colorcode.h"

namespace {

// The last two characters of "00" followed by the digits, as the code has always been made.
QString twoDigits(qint64 part)
{
    return (QStringLiteral("00") + QString::number(part, 16).toUpper()).right(2);
}

} // namespace

HexColor ColorToHex(qint64 color)
{
    return {twoDigits(color % 256), twoDigits((color / 256) % 256), twoDigits(color / 65536)};
}

QString ColorCode(qint64 color)
{
    const HexColor hex = ColorToHex(color);
    return u'#' + hex.red + hex.green + hex.blue;
}
