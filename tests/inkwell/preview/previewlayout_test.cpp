#include "inkwell/preview/previewlayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewLayout, twipsPerPixelFollowsTheLogicalDpi)
{
    struct Case
    {
        double dpi, expected;
    } cases[] = {{96, 15}, {120, 12}, {144, 10}, {72, 20}, {0, 15}, {-1, 15}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TwipsPerPixel(c.dpi), c.expected) << c.dpi;
}

TEST(PreviewLayout, controlsFollowTheWindowAndNeverGoNegative)
{
    struct Case
    {
        double outerWidth, clientHeight, twipsPerPixel;
        PreviewLayout expected;
    } cases[] = {
        // The window as designed.
        {9600, 7800, 15, {9480, 7480, 7060, "632"}},
        // A width that is not a whole number of pixels: the combo shows whole pixels only.
        {9610, 7800, 15, {9490, 7480, 7070, "632"}},
        {9600, 7800, 12, {9480, 7480, 7060, "790"}},
        // Too small for anything: nothing negative, the label keeps its least width.
        {100, 200, 15, {0, 0, 30, "0"}},
        {120, 320, 15, {0, 0, 30, "0"}},
        {2570, 321, 15, {2450, 1, 30, "163"}},
    };
    for (const Case &c : cases) {
        const PreviewLayout got = LayoutPreview(c.outerWidth, c.clientHeight, c.twipsPerPixel);
        EXPECT_DOUBLE_EQ(got.browserWidth, c.expected.browserWidth) << c.outerWidth;
        EXPECT_DOUBLE_EQ(got.browserHeight, c.expected.browserHeight) << c.clientHeight;
        EXPECT_DOUBLE_EQ(got.label1Width, c.expected.label1Width) << c.outerWidth;
        EXPECT_EQ(got.comboText, c.expected.comboText) << c.outerWidth;
    }
}

TEST(PreviewLayout, comboTextGivesTheNumberAtItsStart)
{
    struct Case
    {
        const char *text;
        int expected;
    } cases[] = {
        {"800", 800},   {"1024", 1024}, {" 320", 320}, {"640px", 640}, {"800.9", 800},
        {"&H100", 256}, {"abc", 0},     {"", 0},       {"-5", 0},      {"1e9", kMaxBrowserPixels},
        {"1e999", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RequestedBrowserPixels(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(PreviewLayout, outerWidthForBrowserAddsLeftAndBorder)
{
    EXPECT_DOUBLE_EQ(OuterWidthForBrowser(800, 15), 12120);
    EXPECT_DOUBLE_EQ(OuterWidthForBrowser(0, 15), 120);
    EXPECT_DOUBLE_EQ(OuterWidthForBrowser(-3, 15), 120);
}

// The width choice and the layout feed each other: whatever the DPI, a chosen width must come
// back unchanged and a width set by hand must be kept, so that the cycle ends at once.
TEST(PreviewLayout, widthChoiceAndLayoutAgreeAtEveryDpi)
{
    for (const double dpi : {96.0, 120.0, 110.0, 144.0, 72.0, 133.0, 168.0}) {
        const double twips = TwipsPerPixel(dpi);
        for (int pixels = 0; pixels <= 2000; ++pixels) {
            const int outer = OuterPixels(OuterWidthForBrowser(pixels, twips), twips);
            const PreviewLayout layout = LayoutPreview(outer * twips, 1000, twips);
            ASSERT_EQ(layout.comboText, QString::number(pixels)) << dpi << " dpi, " << pixels << " px";
            ASSERT_EQ(WholePixels(layout.browserWidth, twips), pixels) << dpi << " dpi";
        }
        for (int outer = 20; outer <= 2000; ++outer) {
            const PreviewLayout layout = LayoutPreview(outer * twips, 1000, twips);
            const int chosen = RequestedBrowserPixels(layout.comboText);
            ASSERT_EQ(OuterPixels(OuterWidthForBrowser(chosen, twips), twips), outer) << dpi << " dpi";
        }
    }
}

TEST(PreviewLayout, rendererAccessibilityJoinsTheFlagsOnce)
{
    EXPECT_EQ(WithRendererAccessibility(""), "--force-renderer-accessibility");
    EXPECT_EQ(WithRendererAccessibility("--no-sandbox --disable-gpu"),
              "--no-sandbox --disable-gpu --force-renderer-accessibility");
    EXPECT_EQ(WithRendererAccessibility("--force-renderer-accessibility --no-sandbox"),
              "--force-renderer-accessibility --no-sandbox");
}

} // namespace

TEST(PreviewLayout, aLargePagesPartEndsAfterItsLastWholeLine)
{
    struct Case
    {
        QByteArray page;
        qsizetype limit;
        QByteArray part;
    } cases[] = {
        {"abc\r\ndef\r\n", 100, "abc\r\ndef\r\n"},
        {"abc\r\ndef\r\n", 8, "abc\r\n"},
        {"abcdefgh", 4, "abcd"},
        // A line break never stands inside a Shift_JIS character: the cut never splits one.
        {"\x93\xfa\r\n\x96\x7b\r\n", 6, "\x93\xfa\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PartialPage(c.page, c.limit), c.part) << c.page.toStdString();
}
