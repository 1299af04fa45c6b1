/*
 * Checks the decisions behind typing assistance without any widgets: what a typed character sets
 * off, whether a value list is offered, where a popup goes and which dictionary slot a stored
 * setting means. The functions work on plain values, so the tests are mostly tables of input and
 * expected result. Screen positions are in twips, 20 to a point.
 */
#include "inkwell/assist/assistrules.h"

#include <gtest/gtest.h>

namespace {

// The name is looked up without its leading dot, so "col" is found inside ".bgcolor". A blank at
// the end is part of the name and spoils the match. An empty name matches any directory that has
// text, but not an empty one.
TEST(ValueListOffered, isACaseBlindSubstringTestOfTheDirectory)
{
    EXPECT_TRUE(ValueListOffered("ALIGN", ".align.valign"));
    EXPECT_TRUE(ValueListOffered("col", ".bgcolor"));
    EXPECT_FALSE(ValueListOffered("align ", ".align.valign"));
    EXPECT_TRUE(ValueListOffered("", "no ent"));
    EXPECT_FALSE(ValueListOffered("", ""));
}

TEST(DecideKeyPress, reactsToTheFiveCharacters)
{
    // before is the text left of the caret, and its length is passed as the caret position. name
    // is the tag or attribute whose list should open, and stays empty for the other actions.
    struct Case
    {
        char16_t typed;
        QString before;
        int slot;
        bool tagListVisible;
        KeyPressAction action;
        QString name;
    };
    // Holds align but not width, which is why only the align row opens a value list at the equals
    // sign.
    const QString dir = ".align.valign";
    const Case cases[] = {
        {u'<', "", 1, false, KeyPressAction::Insert, ""}, // caret at 0: nothing
        {u'<', "x", 1, false, KeyPressAction::OpenTagList, ""},
        {u'<', "x", 0, false, KeyPressAction::Insert, ""},
        {u'<', "x", 4, false, KeyPressAction::OpenTagList, ""},
        {u' ', "<table", 1, false, KeyPressAction::OpenAttributes, "table"},
        {u' ', "<table border=1", 1, false, KeyPressAction::OpenAttributes, "table"},
        {u' ', "<b>bold", 1, false, KeyPressAction::PlainSpace, ""},
        {u' ', "<table", 0, false, KeyPressAction::OpenAttributes, "table"}, // slot 0 finds nothing later
        {u'>', "<TA", 1, true, KeyPressAction::HideTagList, ""},
        {u'>', "<TA", 1, false, KeyPressAction::Insert, ""},
        {u'=', "<p align", 1, false, KeyPressAction::OpenValueList, "align"},
        {u'=', "<p width", 1, false, KeyPressAction::Insert, ""},
        {u'=', "a", 1, false, KeyPressAction::Insert, ""},
        {u'\r', "abc\n", 1, false, KeyPressAction::InsertBr, ""},
        {u'\r', "\n", 1, false, KeyPressAction::InsertBr, ""},
        {u'\r', "abc", 1, false, KeyPressAction::Insert, ""},
        {u'\r', "a", 1, false, KeyPressAction::Insert, ""},
        {u'a', "<", 1, true, KeyPressAction::Insert, ""},
    };
    for (const Case &c : cases) {
        const KeyPressDecision d =
            DecideKeyPress(c.typed, c.before.size(), c.before, c.slot, c.tagListVisible, dir);
        EXPECT_EQ(d.action, c.action) << c.before.toStdString() << " + " << char(c.typed);
        EXPECT_EQ(d.name, c.name) << c.before.toStdString();
    }
}

TEST(PopupPlacement, opensBelowTheCaretOrAboveNearTheBottom)
{
    const CaretScreenPos caret{3000, 6000};
    // The font size of 12 points is 240 twips, so the popup starts one line lower, at 6000 + 240 =
    // 6240.
    EXPECT_EQ(PopupPlacement(caret, 12, 1500, 15000), QPoint(3000, 6240));
    // 6240 + 1500 passes 7000: above the caret, 60 twips clear of it.
    EXPECT_EQ(PopupPlacement(caret, 12, 1500, 7000), QPoint(3000, 6000 - 1500 - 60));
    // 6240 + 1500 is exactly 7740: a popup that just touches the bottom still opens below.
    EXPECT_EQ(PopupPlacement(caret, 12, 1500, 7740), QPoint(3000, 6240));
}

TEST(CaretTwips, roundsPixelsTimesTwipsPerPixel)
{
    const CaretScreenPos pos = CaretTwips(QPointF(100, 20), 15, 15);
    EXPECT_EQ(pos.x, 1500);
    EXPECT_EQ(pos.y, 300);
    // 144 and 120 pixels per inch give 10 and 12 twips per pixel, so 3 across becomes 30 and 5
    // down becomes 60. The two axes must not be mixed up.
    const CaretScreenPos odd = CaretTwips(QPointF(3, 5), 1440.0 / 144, 1440.0 / 120);
    EXPECT_EQ(odd.x, 30);
    EXPECT_EQ(odd.y, 60);
}

// Slots run from 0 to 5. Empty text means 0, while text without a number or with one out of range
// falls back to 1. Fractions are rounded, so 4.4 and 3.6 both give 4, and "2x" counts as 2.
TEST(SlotFromSetting, takesTheStoredSlotOrAValidOne)
{
    struct Case
    {
        QString stored;
        int slot;
    };
    const Case cases[] = {{"1", 1},  {"0", 0},   {"5", 5},  {"4.4", 4}, {" 3", 3},
                          {"", 0},   {"6", 1},   {"-1", 1}, {"abc", 1}, {"99999999999", 1},
                          {"2x", 2}, {"3.6", 4}, {"9", 1},  {" 0", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(SlotFromSetting(c.stored), c.slot) << c.stored.toStdString();
}

} // namespace
