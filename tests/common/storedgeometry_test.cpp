/*
 * Checks how window positions and sizes are kept as text in a settings store, one section per
 * window. Values are read one by one, each with its own default, and a window of fixed size then
 * filters what was read.
 */
#include "common/storedgeometry.h"
#include "tests/support/memorysettingsstore.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredGeometry, freshStore_givesDefaults)
{
    MemorySettingsStore store;
    EXPECT_EQ(StoredGeometry(store, "Q2Vmain"), (WindowGeometry{100, 100, 6030, 8000}));
}

// Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. &H10 is read as hexadecimal 16,
// and text after the number is ignored. A number too large for 32 bits counts as malformed and
// leaves 100.
TEST(StoredGeometry, storedValuesReadBackAsTheNumberAtTheirStart_malformedKeepTheDefault)
{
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
        // A good width beside a bad left shows that one malformed value does not spoil the others.
        store.setValue("webform", "width", "9000");
        const WindowGeometry g = StoredGeometry(store, "webform");
        EXPECT_EQ(g.left, c.expectedLeft) << c.text.toStdString();
        EXPECT_EQ(g.width, 9000);
        EXPECT_EQ(g.top, 100);
    }
}

TEST(StoredGeometry, storeThenRead_roundTrips_positionAloneLeavesTheSize)
{
    MemorySettingsStore store;
    StoreGeometry(store, "FontForm", {1500, 2250, 7005, 4320});
    EXPECT_EQ(store.value("FontForm", "left", ""), "1500");
    EXPECT_EQ(store.value("FontForm", "top", ""), "2250");
    EXPECT_EQ(StoredGeometry(store, "FontForm"), (WindowGeometry{1500, 2250, 7005, 4320}));
    // The arguments are top, then left, while WindowGeometry starts with left.
    StorePosition(store, "PosLabel", 30, 45);
    EXPECT_EQ(store.value("PosLabel", "top", ""), "30");
    EXPECT_EQ(store.value("PosLabel", "left", ""), "45");
    EXPECT_EQ(store.value("PosLabel", "width", "none"), "none");
}

// A stored width of 5610 matches, so the height 4000 stays. At 7005 both sizes are replaced by
// 5610 and 3360. The position is kept in either case.
TEST(StoredGeometry, fixedSizeWindow_keepsTheStoredSizeOnlyAtItsOwnWidth)
{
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

} // namespace
