/*
 * Checks how a colour number becomes hexadecimal digits and a colour code.
 */
#include "common/colorcode.h"

#include <gtest/gtest.h>

// Red is the lowest byte: 0x0A0B0C gives red 0C, green 0B, blue 0A and the code #0C0B0A, leading
// zeros kept.
TEST(ColorCode, eachByteIsTwoUpperCaseDigitsRedFirst)
{
    struct Case
    {
        qint64 color;
        QString red, green, blue, code;
    } cases[] = {
        {0, "00", "00", "00", "#000000"},
        {0xFFFFFF, "FF", "FF", "FF", "#FFFFFF"},
        {0x0A0B0C, "0C", "0B", "0A", "#0C0B0A"},
        {0xC0FFFF, "FF", "FF", "C0", "#FFFFC0"},
    };
    for (const Case &c : cases) {
        const HexColor hex = ColorToHex(c.color);
        EXPECT_EQ(hex.red, c.red) << c.color;
        EXPECT_EQ(hex.green, c.green) << c.color;
        EXPECT_EQ(hex.blue, c.blue) << c.color;
        EXPECT_EQ(ColorCode(c.color), c.code) << c.color;
    }
}
