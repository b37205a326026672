/*
 * Checks Decimal, a number held as 64-bit integer units and a count of decimal places, so that
 * 12345 at scale 3 is 12.345. The tests go through rescaling, parsing, arithmetic, division,
 * comparison, text and conversion from double. Two rules run through them: dropped digits round
 * half away from zero, and a result that 64 bits cannot hold throws. Where the scale matters it is
 * read through scale(), because equality compares values and accepts 1.50 as equal to 1.5.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/text/Decimal.h"

namespace test_Decimal {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// One further from zero than kMax, so it has no positive counterpart: negating it must throw, and
// printing it cannot go through its absolute value in 64 bits.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct RescaleCase {
    std::int64_t units;
    int scale;
    int to;
    std::int64_t expected;
};

TEST(Decimal, RescaleRoundsHalfAwayFromZeroOnBothSides) {
    const RescaleCase cases[] = {
        {12345, 3, 2, 1235},    {-12345, 3, 2, -1235},   // 12.345 -> 12.35
        {12344, 3, 2, 1234},    {-12344, 3, 2, -1234},
        {5, 1, 0, 1},           {-5, 1, 0, -1},          // 0.5 -> 1, -0.5 -> -1
        {4, 1, 0, 0},           {-4, 1, 0, 0},
        {25, 1, 0, 3},          {-25, 1, 0, -3},         // not banker's rounding
        {149999, 5, 0, 1},      {150000, 5, 0, 2},
        {1, 2, 4, 100},         {-1, 2, 4, -100},        // growing scale is exact
        {999995, 6, 5, 100000}, {-999995, 6, 5, -100000},
        {kMax, 18, 0, 9},       {kMin, 18, 0, -9},       // 9.22... -> 9
        {kMax, 0, 0, kMax},
    };
    for (const auto& c : cases) {
        // All dropped digits are rounded in one step. 1.49999 to scale 0 gives 1, while rounding
        // digit by digit would reach 1.5 and then 2.
        const Decimal r = Decimal(c.units, c.scale).rescaled(c.to);
        EXPECT_EQ(r.units(), c.expected) << c.units << " @" << c.scale << " -> " << c.to;
        EXPECT_EQ(r.scale(), c.to);
    }
}

// cents() gives the units at scale 2: 7 becomes 700, and 10.005 becomes 1001.
TEST(Decimal, CentsRoundsTheSameWay) {
    EXPECT_EQ(Decimal(10005, 3).cents(), 1001);
    EXPECT_EQ(Decimal(-10005, 3).cents(), -1001);
    EXPECT_EQ(Decimal(7, 0).cents(), 700);
}

struct ParseCase {
    const char* text;
    std::int64_t units;
    // The digits written after the decimal mark, trailing zeros included: "0,00" has scale 2.
    int scale;
};

TEST(Decimal, ParseAcceptsPointCommaAndGroupedForms) {
    // When both marks occur, the last one is the decimal mark and the other groups thousands. A
    // mark that repeats can only be grouping, so "1.234.567" is a whole number.
    const ParseCase cases[] = {
        {"1234.56", 123456, 2},  {"-0,5", -5, 1},          {"1.234,56", 123456, 2},
        {"1,234.56", 123456, 2}, {"1.234.567", 1234567, 0}, {"1,234,567", 1234567, 0},
        {"1.234.567,8", 12345678, 1},                       {"1.234", 1234, 3},   // a lone point is decimal
        {"  12 ", 12, 0},        {"+3", 3, 0},             {".5", 5, 1},
        {"5.", 5, 0},            {"0,00", 0, 2},           {"-1.000,00", -100000, 2},
        {"9223372036854775807", kMax, 0},                   {"-9223372036854775808", kMin, 0},
        {"0.000000000000000001", 1, 18},
    };
    for (const auto& c : cases) {
        const Decimal d = Decimal::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(d.units(), c.units) << c.text;
        EXPECT_EQ(d.scale(), c.scale) << c.text;
    }
}

TEST(Decimal, ParseRefusesWhatIsNotANumber) {
    // "1.23,45" fails because a group must have three digits. 9223372036854775808 is one past
    // kMax, though the same digits with a minus sign are accepted. The 19-place fraction exceeds
    // the highest scale, 18.
    const char* bad[] = {"",       "-",        "abc",        "1..2",     "1.23,45", "12a",
                         "1,2,3.4", "1 234",   "1.234,5,6",  ",",        "--1",     "1e5",
                         "9223372036854775808", "0.0000000000000000001", "１２"};
    for (const char* t : bad) EXPECT_THROW(Decimal::parse(QString::fromUtf8(t)), std::invalid_argument) << t;
}

TEST(Decimal, ArithmeticKeepsScalesAndIsExact) {
    // A product adds the scales of its operands (2 + 0, 1 + 1), while a sum takes the larger one.
    EXPECT_EQ(Decimal(105, 2) * Decimal(3, 0), Decimal(315, 2));
    EXPECT_EQ((Decimal(1, 1) * Decimal(1, 1)).scale(), 2);
    EXPECT_EQ(Decimal(1, 1) + Decimal(2, 1), Decimal(3, 1));          // 0.1 + 0.2 == 0.3 exactly
    EXPECT_EQ((Decimal(150, 2) + Decimal(5, 1)).units(), 200);        // common scale 2
    EXPECT_EQ((Decimal(150, 2) - Decimal(25, 1)).units(), -100);
    EXPECT_EQ(-Decimal(5, 2), Decimal(-5, 2));
    EXPECT_EQ(Decimal(-5, 2).abs(), Decimal(5, 2));
    Decimal sum;
    for (int i = 0; i < 10; ++i) sum += Decimal(1, 1);
    EXPECT_EQ(sum, Decimal::fromInt(1));
}

TEST(Decimal, ProductDropsScaleOnlyWhenItMustAndNeverBelowTheOperands) {
    // 1000.00000000 * 1000.00000000 does not fit 64 bits at scale 16.
    const Decimal p = Decimal(100000000000, 8) * Decimal(100000000000, 8);
    // The raw product is 10^22 at scale 16, far above the limit of about 9.2 * 10^18. Dropping
    // zeros from the scale brings it into range with its value intact.
    EXPECT_EQ(p, Decimal::fromInt(1000000));
    EXPECT_GE(p.scale(), 8);
    // At scale 0 there are no decimal places left to give up, so the product has to throw.
    EXPECT_THROW(Decimal(kMax, 0) * Decimal(2, 0), std::overflow_error);
}

TEST(Decimal, DivisionRoundsHalfAwayFromZero) {
    struct C {
        std::int64_t a, b;
        int scale;
        std::int64_t expected;
    } cases[] = {
        {1, 3, 2, 33}, {2, 3, 2, 67}, {-2, 3, 2, -67}, {2, -3, 2, -67}, {-2, -3, 2, 67},
        {1, 8, 2, 13}, {-1, 8, 2, -13}, {1, 8, 3, 125}, {10, 4, 0, 3}, {-10, 4, 0, -3},
    };
    // The sign does not change the rounding: 1/8 is 0.125 and gives 13 at scale 2, and -1/8 gives
    // -13.
    for (const auto& c : cases)
        EXPECT_EQ(Decimal(c.a, 0).dividedBy(Decimal(c.b, 0), c.scale).units(), c.expected)
            << c.a << "/" << c.b;
    EXPECT_EQ(Decimal(100000, 2).dividedBy(Decimal(3, 1), 2).units(), 333333);  // 1000.00 / 0.3
    // Zero is refused at whatever scale it is written, here as 0.00.
    EXPECT_THROW(Decimal(1, 0).dividedBy(Decimal(0, 2), 2), std::domain_error);
}

TEST(Decimal, OverflowThrowsInsteadOfWrapping) {
    EXPECT_THROW(Decimal(kMax, 0) + Decimal(1, 0), std::overflow_error);
    EXPECT_THROW(Decimal(kMin, 0) - Decimal(1, 0), std::overflow_error);
    EXPECT_THROW(-Decimal(kMin, 0), std::overflow_error);
    EXPECT_THROW(Decimal(kMax / 10, 0).rescaled(2), std::overflow_error);
    // A scale above 18 is a bad argument, not an overflow, even for a value as small as 1.
    EXPECT_THROW(Decimal(1, 0).rescaled(19), std::invalid_argument);
    EXPECT_THROW(Decimal(kMax, 2) + Decimal(1, 3), std::overflow_error);  // rescaling the left side
}

TEST(Decimal, ComparesByValueAcrossScales) {
    EXPECT_EQ(Decimal(150, 2), Decimal(15, 1));
    EXPECT_LT(Decimal(149, 2), Decimal(15, 1));
    EXPECT_GT(Decimal(-149, 2), Decimal(-15, 1));
    // Bringing both sides to scale 18 would overflow 64 bits, yet a comparison must still answer
    // and not throw.
    EXPECT_LT(Decimal(kMin, 0), Decimal(kMin, 18));
    EXPECT_GT(Decimal(kMax, 0), Decimal(kMax, 1));
}

TEST(Decimal, ToStringShowsEveryScaleDigit) {
    struct C {
        std::int64_t u;
        int s;
        const char* text;
    } cases[] = {{-5, 2, "-0.05"}, {0, 2, "0.00"}, {-123, 0, "-123"}, {123450, 2, "1234.50"},
                 {kMin, 0, "-9223372036854775808"}, {1, 18, "0.000000000000000001"}};
    // -5 at scale 2 needs both the padding zeros and a sign that its whole part, zero, cannot
    // carry.
    for (const auto& c : cases) EXPECT_EQ(Decimal(c.u, c.s).toString(), QString::fromLatin1(c.text));
}

TEST(Decimal, FromDoubleTakesTheShortestDecimalThenRounds) {
    // The sum's shortest decimal is 0.30000000000000004, which rounds to 0.30.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2, 2), Decimal(30, 2));
    EXPECT_EQ(Decimal::fromDouble(2.675, 2), Decimal(268, 2));   // binary 2.67499999...
    EXPECT_EQ(Decimal::fromDouble(-2.675, 2), Decimal(-268, 2));
    EXPECT_EQ(Decimal::fromDouble(1234.5, 0), Decimal(1235, 0));
    EXPECT_EQ(Decimal::fromDouble(-0.004, 2).units(), 0);
    EXPECT_THROW(Decimal::fromDouble(1e20, 2), std::overflow_error);
    // NaN has no decimal value and is reported with the same exception as a number too large.
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN(), 2), std::overflow_error);
    EXPECT_DOUBLE_EQ(Decimal(1, 1).toDouble(), 0.1);
}

}  // namespace

}  // namespace test_Decimal
