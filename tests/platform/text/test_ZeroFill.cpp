#include <gtest/gtest.h>

#include "platform/text/ZeroFill.h"

namespace test_ZeroFill {

namespace {

TEST(ZeroFill, FillsShortCodesAndNeverCutsLongOnes) {
    const struct {
        const char* text;
        int width;
        const char* expected;
    } cases[] = {
        {"7", 4, "0007"},      {"12", 2, "12"},         {"123", 4, "0123"},  // shorter, equal
        {"12345", 4, "12345"}, {"2019", 2, "2019"},                          // longer: left whole
        {"", 4, "0000"},       {"", 0, ""},                                  // empty
        {"  ", 2, "00"},       {"    ", 4, "0000"},   {"   ", 2, "00"},      // blanks count as empty
        {" 1", 4, "00 1"},     {"1 ", 2, "1 "},       {"1,", 4, "001,"},     // other text kept as it stands
        {"ab", 3, "0ab"},      {"7", -1, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes::zeroFill(QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.expected))
            << '"' << c.text << "\" " << c.width;
}

}  // namespace

}  // namespace test_ZeroFill
