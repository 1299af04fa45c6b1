/*
 * Checks that a caption equal to the title wins over an earlier one that merely begins with it,
 * that case counts, and that an empty or unmatched title gives -1.
 */
#include "inkwell/desktop/windowactivator.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchWindowCaption, equalCaptionFirst_thenFirstThatBeginsWithTheTitle)
{
    const QStringList captions = {"Top page - Navigator", "Top", "Top page", "Other"};
    const struct
    {
        QString title;
        int expected;
    } cases[] = {
        {"Top page", 2}, {"Top", 1}, {"Top page -", 0}, {"top", -1}, {"Missing", -1}, {"", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchWindowCaption(captions, c.title), c.expected) << c.title.toStdString();
}

} // namespace
