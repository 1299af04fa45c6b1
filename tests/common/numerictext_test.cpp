/*
 * Checks how numbers are taken from the start of a text, with trailing characters ignored, and how
 * they are narrowed to 32-bit integers. The functions differ mainly in what they do without a
 * usable number: some give 0 or a fallback, others an empty optional.
 */
#include "common/numerictext.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(NumericValue, readsTheNumberATextBeginsWith)
{
    struct Case
    {
        QString text;
        double expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"12", 12},
        {"  12px", 12},
        {"-3", -3},
        {"+4", 4},
        {"2.7", 2.7},
        {".5", 0.5},
        {"1e3", 1000},
        {"1.5E-1x", 0.15},
        {"2e", 2},
        {"2e+", 2},
        {"- 3", 0},
        {"1,5", 1},
        {"&HE4F7D4", 15005652},
        {"&h500000", 5242880},
        {"&HFF", 255},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H0FFFF", 65535},
        {"&HFFFFFFFF", -1},
        {"&H", 0},
        {"&Hzz", 0},
        {" \t7", 7},
    };
    // Hex of up to four digits is read as a signed 16-bit number, so &HFFFF is -1, but a fifth
    // digit, even a leading zero, makes &H0FFFF 65535. An exponent without digits is left out: 2e+
    // gives 2.
    for (const Case &c : cases)
        EXPECT_EQ(NumericValue(c.text), c.expected) << c.text.toStdString();
}

TEST(NumericValue, numbersThatCannotBeHeldAreEmpty)
{
    EXPECT_FALSE(NumericValue(u"&H123456789"));
    EXPECT_FALSE(NumericValue(u"1e999"));
    // Too small is not an error like too large: the value simply becomes 0.
    EXPECT_EQ(NumericValue(u"1e-999"), 0.0);
}

TEST(NumericValue, roundsHalvesToEvenWithinTheInt32Range)
{
    struct Case
    {
        double value;
        std::optional<qint32> expected;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {2.4, 2},
        {2.6, 3},
        {2147483647.0, 2147483647},
        {2147483648.0, std::nullopt},
        {-2147483648.0, -2147483647 - 1},
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. One above the largest
    // qint32 gives no value instead of wrapping round.
    for (const Case &c : cases)
        EXPECT_EQ(RoundToInt32(c.value), c.expected) << c.value;
}

TEST(NumericValue, countsDropTheFraction)
{
    EXPECT_EQ(CountValue(u"2.7"), 2);
    EXPECT_EQ(CountValue(u"abc"), 0);
    // The fraction is cut towards zero, not rounded down to -2.
    EXPECT_EQ(CountValue(u"-1.9"), -1);
    EXPECT_EQ(CountValue(u"1e999"), 0);
    EXPECT_EQ(Int32Value(u"9999999999", 7), 7);
    EXPECT_EQ(Int32Value(u"12.5"), 12);
}

} // namespace

namespace {

TEST(NumericValue, storedNumbersTellNoNumberFromZero)
{
    struct Case
    {
        QString text;
        std::optional<qint32> expected;
    } cases[] = {
        {"0", 0},
        {" 8000.5x", 8000},
        {"8001.5", 8002},
        {"&HE4F7D4", 15005652},
        {"&hFFFF", -1},
        {"-.5", 0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"&H", std::nullopt},
        {"x1", std::nullopt},
        {".", std::nullopt},
        {"9999999999", std::nullopt},
        {"&H123456789", std::nullopt},
    };
    // &H alone is no number here, although NumericValue reads it as 0. Halves again go to even:
    // 8000.5 gives 8000 and 8001.5 gives 8002.
    for (const Case &c : cases)
        EXPECT_EQ(StoredInt32(c.text), c.expected) << c.text.toStdString();
}

} // namespace
