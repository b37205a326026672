/*
 * Checks NumeroPorExtenso against a table of numbers and their Portuguese words, passing each once
 * as a Decimal and once as a double, which must give the same text. Commas part millions,
 * thousands and units, "e" joins words within a group, and an empty group is skipped.
 */
#include <gtest/gtest.h>

#include "reports/forms/NumeroPorExtenso.h"

namespace test_NumeroPorExtenso {

namespace {

TEST(NumeroPorExtenso, WholeNumbersInWords) {
    // The last three rows lie outside the range put into words, 1 to 999999999, and give "zero" in
    // lower case.
    const std::pair<qint64, const char*> casos[] = {
        {1, "Um"},
        {3, "Tres"},
        {10, "Dez"},
        {11, "Onze"},
        {19, "Dezenove"},
        {20, "Vinte"},
        {21, "Vinte e Um"},
        {30, "Trinta"},
        {100, "Cem"},
        {110, "Cento e Dez"},
        {365, "Trezentos e Sessenta e Cinco"},
        {999, "Novecentos e Noventa e Nove"},
        {1000, "Um Mil"},
        {1001, "Um Mil, Um"},
        {1580, "Um Mil, Quinhentos e Oitenta"},
        {2500, "Dois Mil, Quinhentos"},
        {10950, "Dez Mil, Novecentos e Cinquenta"},
        {100100, "Cem Mil, Cem"},
        {1000000, "Um Milhao"},
        {1000001, "Um Milhao, Um"},
        {1001000, "Um Milhao, Um Mil"},
        {2300000, "Dois Milhoes, Trezentos Mil"},
        {999999999, "Novecentos e Noventa e Nove Milhoes, Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove"},
        {0, "zero"},
        {-1, "zero"},
        {1000000000, "zero"},
    };
    for (const auto& [n, texto] : casos) {
        EXPECT_EQ(NumeroPorExtenso(Decimal::fromInt(n)), QString::fromUtf8(texto)) << n;
        EXPECT_EQ(NumeroPorExtenso(double(n)), QString::fromUtf8(texto)) << n;
    }
}

}  // namespace

}  // namespace test_NumeroPorExtenso
