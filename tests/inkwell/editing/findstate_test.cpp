/*
 * Checks the rules behind the find dialog without any window: what goes into the history, when its
 * two buttons are enabled, and where the caret goes after a search without a match.
 */
#include "inkwell/editing/findstate.h"

#include <gtest/gtest.h>

namespace {

TEST(FindState, historyKeepsEachSearchOnce_inOrder_caseCounts)
{
    FindState state;
    const char *searches[] = {"a", "b", "a", "", "A", "b"};
    // The repeated "a" and "b" and the empty text are refused, while "A" counts as new.
    const bool appended[] = {true, true, false, false, true, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(state.recordSearch(searches[i]), appended[i]) << i;
    EXPECT_EQ(state.history(), QStringList({"a", "b", "A"}));
}

TEST(FindState, searchStaysEnabledOnceTyped_replaceFollowsItsText)
{
    struct Step
    {
        bool search;
        QString text;
        bool searchEnabled, replaceEnabled;
    } steps[] = {
        {true, "", false, false}, {true, "x", true, false}, {true, "", true, false},
        {false, "y", true, true}, {false, "", true, false}, {false, " ", true, true},
    };
    // One state goes through the steps in order, so each expectation builds on the steps before
    // it.
    FindState state;
    EXPECT_FALSE(state.searchEnabled());
    EXPECT_FALSE(state.replaceEnabled());
    int i = 0;
    for (const Step &s : steps) {
        if (s.search)
            state.searchTextChanged(s.text);
        else
            state.replacementChanged(s.text);
        EXPECT_EQ(state.searchEnabled(), s.searchEnabled) << i;
        EXPECT_EQ(state.replaceEnabled(), s.replaceEnabled) << i;
        ++i;
    }
}

TEST(CaretAfterSearch, onePastTheSelection_atMostTheEnd)
{
    struct Case
    {
        // The caret is start + length + 1, capped at the text's length: 2 + 3 + 1 = 6, but 7 + 3 +
        // 1 = 11 becomes 10.
        qsizetype start, length, textLength, caret;
    } cases[] = {{2, 3, 10, 6}, {7, 3, 10, 10}, {8, 2, 10, 10}, {0, 10, 10, 10}};
    for (const Case &c : cases)
        EXPECT_EQ(CaretAfterSearch(c.start, c.length, c.textLength), c.caret) << c.start << "+" << c.length;
}

} // namespace
