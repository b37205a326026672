/*
 * Tests numbers in Brazilian notation, both written and read. The first half turns a Decimal into
 * text by a mask, with a fixed number of places, as cents or as a plain number, and holds the
 * fixed form to the same result as its mask. The second half reads what a user types, first as a
 * number or nothing, then against the scale and precision of a field, where a number that is too
 * large is told apart from a text that is no number.
 */
#include <gtest/gtest.h>

#include "platform/text/NumberFormat.h"

namespace test_NumberFormat {

namespace {

// A Decimal is made from an integer and a count of decimal places: Decimal(123456, 2) is 1234.56.
struct MaskCase {
    const char* mask;
    Decimal value;
    const char* expected;
};

TEST(NumberFormat, MasksUsePtBrMarksAndRoundHalfAwayFromZero) {
    const MaskCase cases[] = {
        {"###,###,##0.00", Decimal(123456, 2), "1.234,56"},
        {"###,###,##0.00", Decimal(0, 0), "0,00"},
        {"###,###,##0.00", Decimal(-12345, 1), "-1.234,50"},
        {"###,###,##0.00", Decimal(1234567891, 3), "1.234.567,89"},
        {"###,###,##0.00", Decimal(5, 3), "0,01"},
        {"###,###,##0.00", Decimal(-5, 3), "-0,01"},
        {"###,###,##0.00", Decimal(-4, 3), "0,00"},   // rounds to zero: no sign
        {"###,###,##0.00", Decimal(100000000000, 2), "1.000.000.000,00"},
        {"0.00", Decimal(12345, 1), "1234,50"},
        {"#,##0", Decimal(12345, 1), "1.235"},
        {"#,##0", Decimal(-12345, 1), "-1.235"},
        {"0.##", Decimal(15, 1), "1,5"},
        {"0.##", Decimal(2, 0), "2"},
        {"#.##", Decimal(5, 1), ",5"},
        {"000", Decimal(7, 0), "007"},
        {"R$ #,##0.00", Decimal(123456, 2), "R$ 1.234,56"},
        {"#,##0.00 \"%\"", Decimal(125, 1), "12,50 %"},
        {"#,##0.00;(#,##0.00)", Decimal(-5, 0), "(5,00)"},
        {"#,##0.00;(#,##0.00)", Decimal(5, 0), "5,00"},
        {"0.00;-0.00;\"zero\"", Decimal(0, 2), "zero"},
        {"0.00;-0.00;\"zero\"", Decimal(-1, 3), "zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numfmt::formatMask(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value.toString().toStdString();
}

TEST(NumberFormat, FormatBrGroupsAndFixesThePlaces) {
    // Without a second argument there are two decimal places.
    EXPECT_EQ(numfmt::formatBr(Decimal(-12345, 1)), QStringLiteral("-1.234,50"));
    EXPECT_EQ(numfmt::formatBr(Decimal(0, 0)), QStringLiteral("0,00"));
    EXPECT_EQ(numfmt::formatBr(Decimal(1234567, 0), 0), QStringLiteral("1.234.567"));
    // 123.456789 rounded to four places: the fifth is an 8, so 7 goes up to 8.
    EXPECT_EQ(numfmt::formatBr(Decimal(123456789, 6), 4), QStringLiteral("123,4568"));
}

// The writers that call formatFixed for every amount had the mask before:
// the same text for every value, rounding and sign included.
TEST(NumberFormat, FormatFixedIsTheUngroupedMask) {
    const struct {
        Decimal value;
        int decimals;
        // The mask has as many decimal places as the column before it and no commas; otherwise the
        // two functions could not agree.
        const char* mask;
        const char* expected;
    } casos[] = {
        {Decimal(123450, 2), 2, "########0.00", "1234,50"},
        {Decimal(-5, 2), 2, "########0.00", "-0,05"},
        {Decimal(0, 0), 2, "########0.00", "0,00"},
        {Decimal(5, 3), 2, "########0.00", "0,01"},
        {Decimal(-5, 3), 2, "########0.00", "-0,01"},
        {Decimal(-4, 3), 2, "########0.00", "0,00"},   // rounds to zero: no sign
        {Decimal(99999999999999, 2), 2, "########0.00", "999999999999,99"},
        {Decimal(7, 0), 2, "########0.00", "7,00"},
        {Decimal(-12345, 1), 0, "0", "-1235"},
        {Decimal(123456789, 6), 4, "0.0000", "123,4568"},
    };
    for (const auto& c : casos) {
        // Checked against a written result as well as against the mask, since two functions
        // sharing one mistake would still agree with each other.
        EXPECT_EQ(numfmt::formatFixed(c.value, c.decimals), QString::fromLatin1(c.expected)) << c.expected;
        EXPECT_EQ(numfmt::formatFixed(c.value, c.decimals), numfmt::formatMask(c.value, QString::fromLatin1(c.mask)))
            << c.expected;
        // The consignment files want a point where the mask gives a comma.
        EXPECT_EQ(numfmt::formatFixed(c.value, c.decimals, u'.'), QString::fromLatin1(c.expected).replace(u',', u'.'))
            << c.expected;
    }
}

}  // namespace

// Cents are rounded half away from zero and written without a mark: 0.005 gives 1 and 1234.5 gives
// 123450. The plain form is not grouped and drops zeros at the end, so 10.10 becomes 10,1; the
// longest value comes out rounded, as 123456789012,346.
TEST(NumberFormat, CentsAndThePlainNumber) {
    const struct {
        const char* value;
        const char* cents;
        const char* plain;
    } casos[] = {
        {"0.50", "50", "0,5"},
        {"1234.56", "123456", "1234,56"},
        {"1234.5", "123450", "1234,5"},
        {"1000", "100000", "1000"},
        {"0", "0", "0"},
        {"-12.3", "-1230", "-12,3"},
        {"0.005", "1", "0,005"},
        {"10.10", "1010", "10,1"},
        {"123456789012.3456", "12345678901235", "123456789012,346"},
    };
    for (const auto& c : casos) {
        const Decimal d = Decimal::parse(QString::fromLatin1(c.value));
        EXPECT_EQ(numfmt::formatCents(d), QString::fromLatin1(c.cents)) << c.value;
        EXPECT_EQ(numfmt::formatPlain(d), QString::fromLatin1(c.plain)) << c.value;
    }
}

// What the clerk types reads in the notation the edits show; a point where
// the cents go, or thousands grouped otherwise than in threes, reads as no
// number at all rather than as a number a hundred or a thousand times off.
TEST(NumberFormat, TypedNumbersReadTheBrazilianWayOrNotAtAll) {
    const struct {
        const char* typed;
        const char* value;   // nullptr: no number
    } cases[] = {
        {"1.000", "1000"},        {"2.500", "2500"},         {"1.000.000", "1000000"}, {"1.500,50", "1500.50"},
        {"1500", "1500"},         {"10,5", "10.5"},          {" 7,25 ", "7.25"},       {"-2.500,75", "-2500.75"},
        {"0,12345678", "0.12345678"}, {",5", "0.5"},         {"10,", "10"},            {"0012", "12"},
        {"1.50", nullptr},        {"1.5", nullptr},          {"1,000.50", nullptr},    {"1.0000", nullptr},
        {"0.500", nullptr},       {"1.000,5.0", nullptr},    {"1,2,3", nullptr},       {".500", nullptr},
        {"1.", nullptr},          {"abc", nullptr},          {"12a", nullptr},         {"", nullptr},
        {"-", nullptr},           {",", nullptr},            {"+5", nullptr},          {"1 000", nullptr},
        {"99999999999999999999", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<Decimal> got = numfmt::parseTyped(QString::fromLatin1(c.typed));
        if (c.value) {
            // Stops the test here if there is no number, because the next line reads the value out
            // of the optional.
            ASSERT_TRUE(got.has_value()) << c.typed;
            EXPECT_EQ(*got, Decimal::parse(QString::fromLatin1(c.value))) << c.typed;
        } else {
            // The value is read only when the check fails, which is when there is one.
            EXPECT_FALSE(got.has_value()) << c.typed << " read as " << got->toString().toStdString();
        }
    }
}

// A number in the clerk's notation that its field cannot hold is told as too
// large, whatever its length, not taken for another notation nor overflowed:
// the limit is the field's whole digits once the number is rounded to its places.
TEST(NumberFormat, TypedNumbersPastTheirFieldAreTooLargeWhateverTheirLength) {
    using S = numfmt::TypedNumber::Status;
    const struct {
        const char* typed;
        int scale, precision;
        S status;
        // The rounding serves only to judge the size: the value handed back may have more places
        // than the scale, as the one ending in .994 does.
        const char* value;   // as typed, when read
    } cases[] = {
        {"9.999.999.999.999,99", 2, 15, S::Ok, "9999999999999.99"},
        {"-9.999.999.999.999,99", 2, 15, S::Ok, "-9999999999999.99"},
        {"9.999.999.999.999,994", 2, 15, S::Ok, "9999999999999.994"},
        {"9.999.999.999.999,995", 2, 15, S::TooLarge, nullptr},
        {"10.000.000.000.000", 2, 15, S::TooLarge, nullptr},
        {"-10.000.000.000.000", 2, 15, S::TooLarge, nullptr},
        {"99.999.999.999.999.999", 2, 15, S::TooLarge, nullptr},
        {"99999999999999999999999999999999", 2, 15, S::TooLarge, nullptr},
        {"000000000000000000001,5", 2, 15, S::Ok, "1.5"},
        // More digits than an amount carries: judged, and read, as they round.
        {"9.999.999.999.999,994999999999", 2, 15, S::Ok, "9999999999999.994"},
        {"9.999.999.999.999,995000000001", 2, 15, S::TooLarge, nullptr},
        {"999.999.999", 0, 9, S::Ok, "999999999"},
        {"1.000.000.000", 0, 9, S::TooLarge, nullptr},
        {"9.999.999.999", 0, 10, S::Ok, "9999999999"},
        {"99.999.999.999", 0, 10, S::TooLarge, nullptr},
        {"1.50", 2, 15, S::Invalid, nullptr},
        {"R$ 1.000,00", 2, 15, S::Invalid, nullptr},
        {"1 000", 2, 15, S::Invalid, nullptr},
        {"", 2, 15, S::Invalid, nullptr},
    };
    for (const auto& c : cases) {
        // Adds the typed text to each failure in this block, so the checks below need no message
        // of their own.
        SCOPED_TRACE(c.typed);
        const numfmt::TypedNumber n = numfmt::readTyped(QString::fromLatin1(c.typed), c.scale, c.precision);
        EXPECT_EQ(n.status, c.status);
        // A value is compared only where one was read; for Invalid and TooLarge the status is the
        // whole result.
        if (c.value) EXPECT_EQ(n.value.toString(), QString::fromLatin1(c.value));
    }
    // The largest value is built from nines: precision less scale before the comma and scale after
    // it. With 6 and 15 that makes nine whole digits and six places; with a scale of 0 there is no
    // comma at all.
    const struct {
        int scale, precision;
        const char* message;
    } limits[] = {
        {2, 15, "Atenção, valor grande demais no campo Valor: o maior valor aceito é 9.999.999.999.999,99."},
        {0, 9, "Atenção, valor grande demais no campo Valor: o maior valor aceito é 999.999.999."},
        {6, 15, "Atenção, valor grande demais no campo Valor: o maior valor aceito é 999.999.999,999999."},
    };
    for (const auto& l : limits)
        EXPECT_EQ(numfmt::typedNumberTooLarge(QStringLiteral("Valor"), l.scale, l.precision), QString::fromUtf8(l.message));
}

}  // namespace test_NumberFormat
