/*
 * Checks the two calculations of the font dialog without its window: the opening and closing tags
 * built from a set of options, and the gamma steps that lighten or darken a picked colour. Both
 * are tables of inputs with the exact result expected.
 */
#include "inkwell/generators/fontcode.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeFontTags, optionsGiveOpeningTagsAndTheirMirroredClosingTags)
{
    struct Case
    {
        const char *what;
        // Sets the options a case needs on a fresh FontOptions; the rest keep their defaults. The
        // last case shows one, the colour #C0FFFF.
        void (*change)(FontOptions &);
        QString opening;
        QString closing;
    } cases[] = {
        {"nothing chosen", [](FontOptions &) {}, "", ""},
        {"size, colour and bold",
         [](FontOptions &o) {
             o.sizeOn = true;
             o.size = "+2";
             o.colorOn = true;
             o.color = "#FF0000";
             o.bold = true;
         },
         "<FONT SIZE=+2 COLOR=#FF0000><B>", "</B></FONT>"},
        {"blink, marquee and every style, no font",
         [](FontOptions &o) { o.blink = o.marquee = o.bold = o.italic = o.underline = o.strike = true; },
         "<BLINK><MARQUEE><B><I><U><S>", "</S></U></I></B></MARQUEE></BLINK>"},
        {"face with a blank, unquoted",
         [](FontOptions &o) {
             o.faceOn = true;
             o.face = "ＭＳ Ｐゴシック";
         },
         "<FONT FACE=ＭＳ Ｐゴシック>", "</FONT>"},
        {"every font attribute, in order, written as typed",
         [](FontOptions &o) {
             o.sizeOn = o.faceOn = o.colorOn = true;
             o.size = "7\"";
             o.face = "";
             o.color = "red";
         },
         "<FONT SIZE=7\" FACE= COLOR=red>", "</FONT>"},
        {"unchecked options are left out whatever they hold",
         [](FontOptions &o) {
             o.size = "+5";
             o.face = "Serif";
             o.underline = true;
             o.marquee = true;
         },
         "<MARQUEE><U>", "</U></MARQUEE>"},
        {"colour alone, with italic and strike-through",
         [](FontOptions &o) {
             o.colorOn = o.italic = o.strike = true;
             o.blink = true;
         },
         "<FONT COLOR=#C0FFFF><BLINK><I><S>", "</S></I></BLINK></FONT>"},
    };
    for (const Case &c : cases) {
        FontOptions options;
        c.change(options);
        EXPECT_EQ(MakeFontTags(options), (FontTags{c.opening, c.closing})) << c.what;
    }
}

TEST(GammaColor, stepsLightenOrDarkenFromThePickedColour)
{
    // The picked colour red 0x20, green 0x40, blue 0x80 is 0x804020.
    struct Case
    {
        // Red is in the lowest byte, so the colour reads backwards from its #RRGGBB code.
        qint64 color;
        int k;
        qint32 expected;
    } cases[] = {
        {0x804020, 12, 0x5A200B}, // 11, 32, 90: #0B205A
        {0x804020, 4, 0xB47F5A},  // 90, 127, 180: #5A7FB4
        {0x804020, 8, 0x804020},
        {0, 1, 0}, // nothing picked yet: black at every step
        {0, 15, 0},
        {0xFF00FF, 1, 0xFF00FF}, // 0 and 255 never change
        {0xFF00FF, 15, 0xFF00FF},
        {0x010101, 1, 0x7F7F7F}, // the exponent is a fraction: 127.55.. -> 127
        {0xFEFEFE, 15, 0xFDFDFD},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GammaColor(c.color, c.k), c.expected) << std::hex << c.color << " k=" << std::dec << c.k;
}

TEST(GammaPart, middleStepKeepsEveryPart)
{
    // All 256 values, since a cut-off after a tiny rounding error would lose one from just some of
    // them.
    for (int v = 0; v <= 255; ++v)
        EXPECT_EQ(GammaPart(v, 8), v) << v;
}

} // namespace
