#pragma once

#include <QString>

// The red, green and blue parts of a colour value &H00BBGGRR, as two upper-case hexadecimal
// digits each: 0x0A0B0C -> {"0C", "0B", "0A"}.
struct HexColor
{
    QString red;
    QString green;
    QString blue;
};
HexColor ColorToHex(qint64 color);

// The colour code "#RRGGBB" of a colour value: 0x0A0B0C -> "#0C0B0A".
QString ColorCode(qint64 color);
