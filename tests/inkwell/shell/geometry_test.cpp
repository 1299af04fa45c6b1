/*
 * Checks the window placement arithmetic and the text made for dropped files, all through plain
 * functions that need no window. Geometry passes through an in-memory settings store as text, one
 * section per window, and comes back as left, top, width and height. Layout cases take screen and
 * window sizes as numbers, so the expected results can be worked out by hand.
 */
#include "common/settingsstore.h"
#include "inkwell/shell/droplink.h"
#include "inkwell/shell/geometry.h"
#include "tests/support/memorysettingsstore.h"

#include <gtest/gtest.h>

namespace {

TEST(Geometry, freshStore_givesDefaults)
{
    MemorySettingsStore store;
    EXPECT_EQ(StoredGeometry(store, "Q2Vmain"), (WindowGeometry{100, 100, 6030, 8000}));
}

TEST(Geometry, storedValuesReadBackAsTheNumberAtTheirStart_malformedKeepTheDefault)
{
    // Reading stops where the number ends. Halves go to the even neighbour, so 2.5 gives 2 and 3.5
    // gives 4. &H starts a hexadecimal number, and 99999999999 does not fit a qint32, so the
    // default of 100 stays.
    struct Case
    {
        QString text;
        qint32 expectedLeft;
    } cases[] = {
        {"420", 420}, {" 300twips", 300}, {"2.5", 2},   {"3.5", 4},  {"-75", -75},
        {"&H10", 16}, {"", 100},          {"abc", 100}, {"&H", 100}, {"99999999999", 100},
    };
    for (const Case &c : cases) {
        MemorySettingsStore store;
        store.setValue("webform", "left", c.text);
        store.setValue("webform", "width", "9000");
        const WindowGeometry g = StoredGeometry(store, "webform");
        EXPECT_EQ(g.left, c.expectedLeft) << c.text.toStdString();
        // A bad left does not spoil its neighbours: width is still read, and top, never stored,
        // keeps its default.
        EXPECT_EQ(g.width, 9000);
        EXPECT_EQ(g.top, 100);
    }
}

TEST(Geometry, storeThenRead_roundTrips_positionAloneLeavesTheSize)
{
    MemorySettingsStore store;
    StoreGeometry(store, "FontForm", {1500, 2250, 7005, 4320});
    EXPECT_EQ(store.value("FontForm", "left", ""), "1500");
    EXPECT_EQ(store.value("FontForm", "top", ""), "2250");
    EXPECT_EQ(StoredGeometry(store, "FontForm"), (WindowGeometry{1500, 2250, 7005, 4320}));
    StorePosition(store, "PosLabel", 30, 45);
    EXPECT_EQ(store.value("PosLabel", "top", ""), "30");
    EXPECT_EQ(store.value("PosLabel", "left", ""), "45");
    EXPECT_EQ(store.value("PosLabel", "width", "none"), "none");
}

TEST(Geometry, fixedSizeWindow_keepsTheStoredSizeOnlyAtItsOwnWidth)
{
    // The position survives in all three cases. A stored width of 7005, or the default 6030,
    // differs from 5610, so width and height are both replaced.
    struct Case
    {
        WindowGeometry stored;
        WindowGeometry expected;
    } cases[] = {
        {{1500, 2250, 5610, 4000}, {1500, 2250, 5610, 4000}},
        {{1500, 2250, 7005, 4000}, {1500, 2250, 5610, 3360}},
        {kDefaultGeometry, {100, 100, 5610, 3360}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FixedSizeGeometry(c.stored, 5610, 3360), c.expected);
}

TEST(Geometry, mainWindowMinimum_onlyInTheNormalState)
{
    // Width and height are raised separately, to 8000 and 2000: a width of 6030 becomes 8000 while
    // the height beside it stays.
    struct Case
    {
        WindowGeometry outer;
        WindowState state;
        WindowGeometry expected;
    } cases[] = {
        {{100, 100, 6030, 8000}, WindowState::Normal, {100, 100, 8000, 8000}},
        {{0, 0, 9000, 1500}, WindowState::Normal, {0, 0, 9000, 2000}},
        {{0, 0, 12000, 9000}, WindowState::Normal, {0, 0, 12000, 9000}},
        {{0, 0, 6000, 1500}, WindowState::Maximized, {0, 0, 6000, 1500}},
        {{0, 0, 6000, 1500}, WindowState::Minimized, {0, 0, 6000, 1500}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampedMainGeometry(c.outer, c.state), c.expected);
}

TEST(Geometry, controlsLayout_minimizedTouchesOnlyTheBoxWidth)
{
    // The box is 150 narrower than the window, 9000 to 8850, and 6040 equals 7000 less the 960
    // passed in.
    const MainControlsLayout normal = LayOutMainControls(9000, 7000, 330, 960, WindowState::Normal);
    EXPECT_EQ(normal, (MainControlsLayout{8850, true, 6040, 6610, 6610}));
    const MainControlsLayout minimized = LayOutMainControls(9000, 7000, 330, 960, WindowState::Minimized);
    EXPECT_EQ(minimized.srcBoxWidth, 8850);
    EXPECT_FALSE(minimized.heightsValid);
}

TEST(Geometry, arrangements_onA24000x15000Screen)
{
    const WindowGeometry main{1500, 900, 9000, 8000};
    const WindowGeometry web{6000, 3000, 7000, 6000};
    EXPECT_EQ(ArrangeTopBottom(24000, 15000, main, web),
              (Arrangement{{1500, 0, 9000, 7500}, {1500, 7500, 7000, 7500}}));
    // The preview ends at the right screen edge, 24000 - 7000 = 17000, and main ends where it
    // begins, 17000 - 9000 = 8000.
    EXPECT_EQ(ArrangeSideBySide(24000, 15000, main, web),
              (Arrangement{{8000, 900, 9000, 8000}, {17000, 900, 7000, 6000}}));
    EXPECT_EQ(ArrangeOverlap(main, web), (Arrangement{{1500, 900, 9000, 8000}, {1800, 1200, 7000, 6000}}));
}

TEST(Geometry, sideBySideWithAWidePreview_mainAtTheLeftEdgeButAtLeastTheMinimum)
{
    // The preview leaves 24000 - 18000 = 6000, less than main's 9000, so main starts at 0 and
    // shrinks to 6000. The arrangement itself ignores the minimum; ClampedMainGeometry applies it
    // afterwards.
    const Arrangement wide = ArrangeSideBySide(24000, 15000, {1500, 900, 9000, 8000}, {0, 0, 18000, 6000});
    EXPECT_EQ(wide.preview, (WindowGeometry{6000, 900, 18000, 6000}));
    EXPECT_EQ(wide.main, (WindowGeometry{0, 900, 6000, 8000}));
    EXPECT_EQ(ClampedMainGeometry(wide.main, WindowState::Normal).width, 8000);
    const Arrangement narrowed =
        ArrangeSideBySide(24000, 15000, {1500, 900, 12000, 8000}, {0, 0, 14000, 6000});
    EXPECT_EQ(narrowed.main, (WindowGeometry{0, 900, 10000, 8000}));
}

TEST(DropLink, textsForEachKindAndInsideATag)
{
    // Inside a tag the kind no longer matters, and just the quoted path goes in.
    struct Case
    {
        DropKind kind;
        bool insideTag;
        QString expected;
    } cases[] = {
        {DropKind::Link, false, "<A HREF=\"./b.htm\">*</A>"},
        {DropKind::Image, false, "<IMG SRC=\"./b.htm\" ALT=\"b.htm\">"},
        {DropKind::Embed, false, "<EMBED SRC=\"./b.htm\" LOOP=\"infinite\" > "},
        {DropKind::Link, true, "\"./b.htm\""},
        {DropKind::Image, true, "\"./b.htm\""},
        {DropKind::Embed, true, "\"./b.htm\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DropLinkText(c.kind, "./b.htm", "b.htm", c.insideTag), c.expected);
}

TEST(DropLink, relativePathsFromTheWorkingCopy)
{
    // Paths start from the folder of the base file. A base without a folder, such as the tag
    // "open" held during loading, gives an empty result.
    struct Case
    {
        QString base, target, expected;
    } cases[] = {
        {"/site/mokatmpa.htm", "/site/img/p.png", "./img/p.png"},
        {"/site/mokatmpa.htm", "/site/b.htm", "./b.htm"},
        {"/site/sub/mokatmpa.htm", "/site/other/c.mid", "../other/c.mid"},
        {"", "/site/b.htm", ""},
        {"open", "/site/b.htm", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DropRelativePath(c.base, c.target), c.expected) << c.target.toStdString();
}

} // namespace
