#include "inkwell/html/lineindex.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(LineIndex, offsetsToLinesAndColumnsAndBack)
{
    const QString text = QString::fromUtf8("ab\n\n𠮷x\n");
    const LineIndex index(text);
    EXPECT_EQ(index.lineCount(), 4);
    struct Row
    {
        qsizetype offset;
        LineColumn place;
    };
    const Row rows[] = {
        {0, {1, 1}},
        {2, {1, 3}},
        {3, {2, 1}},
        {4, {3, 1}},
        // A character outside the basic plane counts two, as in the box.
        {6, {3, 3}},
        {7, {3, 4}},
        {8, {4, 1}},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(index.at(row.offset), row.place) << row.offset;
        EXPECT_EQ(index.offsetOf(row.place), row.offset) << row.offset;
    }
    // Outside the text: its nearest end, a line's end, the text's end.
    EXPECT_EQ(index.at(-5), (LineColumn{1, 1}));
    EXPECT_EQ(index.at(99), (LineColumn{4, 1}));
    EXPECT_EQ(index.offsetOf({1, 40}), 2);
    EXPECT_EQ(index.offsetOf({9, 1}), 8);
    EXPECT_EQ(index.lineStart(3), 4);
    EXPECT_EQ(index.lineEnd(3), 7);
    EXPECT_EQ(index.lineEnd(4), 8);
}

TEST(LineIndex, emptyText_isOneEmptyLine)
{
    const LineIndex index(u"");
    EXPECT_EQ(index.lineCount(), 1);
    EXPECT_EQ(index.at(0), (LineColumn{1, 1}));
    EXPECT_EQ(index.offsetOf({1, 3}), 0);
}

// Tools that read UTF-8 count characters: a pair of surrogates is one, a kept byte one.
TEST(OffsetOfCharacterColumn, charactersToBoxOffsets)
{
    const QString text = QString::fromUtf8("x\n𠮷a𠮷b\n") + QChar(0xDC80) + "c";
    const LineIndex index(text);
    struct Row
    {
        int line;
        int column;
        qsizetype offset;
    };
    const Row rows[] = {
        {1, 1, 0}, {1, 2, 1}, {1, 9, 1}, {2, 1, 2},  {2, 2, 4},
        {2, 3, 5}, {2, 4, 7}, {2, 5, 8}, {3, 2, 10}, {7, 1, 11},
    };
    for (const Row &row : rows)
        EXPECT_EQ(OffsetOfCharacterColumn(text, index, row.line, row.column), row.offset)
            << row.line << ":" << row.column;
}

} // namespace
