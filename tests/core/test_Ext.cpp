/*
 * Checks the spelling-out of money amounts in Portuguese words, called with a double and with a
 * Decimal. One table of amounts in whole cents feeds both calls, so the two overloads have to give
 * the same text for each row. Further tests cover the amounts answered with a row of X, the
 * rounding done before the words are chosen, and the helper that writes one three-digit group.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/Ext.h"

namespace test_Ext {

namespace {

const QString kX = QStringLiteral("X X X X X X X X X X X X X X X X X X X X");

struct Caso {
    long long centavos;
    const char* esperado;
};

// Every amount is checked twice: as the double nearest it and as an exact Decimal.
const Caso kCasos[] = {
    // worked examples
    {1, "Um Centavo."},
    {50, "Cinquenta Centavos."},
    {100, "Um Real."},
    {101, "Um Real, e Um Centavo."},
    {250, "Dois Reais, e Cinquenta Centavos."},
    {2100, "Vinte e Um Reais."},
    {10000, "Cem Reais."},
    {11500, "Cento e Quinze Reais."},
    {100000, "Um Mil Reais."},
    {100050, "Um Mil Reais, e Cinquenta Centavos."},
    {100100, "Um Mil, Um Reais."},
    {110000, "Um Mil, Cem Reais."},
    {123456, "Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta e Seis Centavos."},
    {500500, "Cinco Mil, Cinco Reais."},
    {12345678, "Cento e Vinte e Tres Mil, Quatrocentos e Cinquenta e Seis Reais, e Setenta e Oito Centavos."},
    {120030000, "Um Milhao, Duzentos Mil, Trezentos Reais."},
    // edge cases
    {200, "Dois Reais."},
    {2, "Dois Centavos."},
    {1000, "Dez Reais."},
    {1100, "Onze Reais."},
    {1900, "Dezenove Reais."},
    {2000, "Vinte Reais."},
    {99999999, "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos."},
    // more of the steps
    {11, "Onze Centavos."},
    {150, "Um Real, e Cinquenta Centavos."},
    {1200, "Doze Reais."},
    {10100, "Cento e Um Reais."},
    {20000, "Duzentos Reais."},
    {100001, "Um Mil Reais, e Um Centavo."},
    {100101, "Um Mil, Um Reais, e Um Centavo."},
    {120000000, "Um Milhao, Duzentos Mil Reais."},
    {200100100, "Dois Milhoes, Um Mil, Um Reais."},
    // millions with an empty thousands group
    {100000000, "Um Milhao de Reais."},
    {200000000, "Dois Milhoes de Reais."},
    {100000100, "Um Milhao, Um Reais."},
    {100000500, "Um Milhao, Cinco Reais."},
    {100000050, "Um Milhao de Reais, e Cinquenta Centavos."},
    {200000001, "Dois Milhoes de Reais, e Um Centavo."},
    {100000101, "Um Milhao, Um Reais, e Um Centavo."},
    {300002100, "Tres Milhoes, Vinte e Um Reais."},
    {1000000000, "Dez Milhoes de Reais."},
    {10000000000, "Cem Milhoes de Reais."},
    // the largest amount written
    {99999999998,
     "Novecentos e Noventa e Nove Milhoes, Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, "
     "e Noventa e Oito Centavos."},
};

}  // namespace

TEST(ValorPorExtenso, AmountsInWordsFromDoubleAndDecimal) {
    for (const Caso& c : kCasos) {
        const QString esperado = QString::fromLatin1(c.esperado);
        EXPECT_EQ(ValorPorExtenso(static_cast<double>(c.centavos) / 100.0), esperado) << c.centavos;
        EXPECT_EQ(ValorPorExtenso(Decimal::fromCents(c.centavos)), esperado) << c.centavos;
    }
}

TEST(ValorPorExtenso, RefusedAmountsGiveTwentyX) {
    // 999999999.99 is the first amount refused, since the table above still has 999999999.98 in
    // words. NaN compares false with everything, so a plain v <= 0 check would not catch it.
    for (double v : {0.0, -0.0, -5.0, -0.01, 999999999.99, 1e12, double(INFINITY), -double(INFINITY), std::nan("")})
        EXPECT_EQ(ValorPorExtenso(v), kX) << v;
    // The second argument counts decimals: Decimal(-1, 3) is -0.001, refused for its sign although
    // it would round to zero. Decimal(999999999990, 3) is 999999999.99 with one decimal more, so
    // the limit goes by value and not by digits.
    for (const Decimal& d : {Decimal(), Decimal::fromCents(0), Decimal::fromCents(-500), Decimal(-1, 3),
                             Decimal::fromCents(99999999999), Decimal::fromInt(1000000000), Decimal(999999999990, 3)})
        EXPECT_EQ(ValorPorExtenso(d), kX) << d.toString().toStdString();
    EXPECT_EQ(kX.count(QLatin1Char('X')), 20);
}

TEST(ValorPorExtenso, RoundsToTheNearestCentFirst) {
    // Below half a cent there is nothing left to write but the full stop.
    EXPECT_EQ(ValorPorExtenso(0.004), QStringLiteral("."));
    EXPECT_EQ(ValorPorExtenso(Decimal(4, 3)), QStringLiteral("."));
    // The double nearest 0.005 lies above it; the Decimal rounds half away from zero.
    EXPECT_EQ(ValorPorExtenso(0.005), QStringLiteral("Um Centavo."));
    EXPECT_EQ(ValorPorExtenso(Decimal(5, 3)), QStringLiteral("Um Centavo."));
    // The double nearest 2.675 lies below it.
    EXPECT_EQ(ValorPorExtenso(2.675), QStringLiteral("Dois Reais, e Sessenta e Sete Centavos."));
    EXPECT_EQ(ValorPorExtenso(Decimal(2675, 3)), QStringLiteral("Dois Reais, e Sessenta e Oito Centavos."));
    // The carry from the cents has to reach the reais: 99.9 cents round to 100, which is one real
    // and no cents.
    EXPECT_EQ(ValorPorExtenso(0.999), QStringLiteral("Um Real."));
    // Just under the limit the amount is still written, its cents rounded up.
    const QString noventaENove = QStringLiteral(
        "Novecentos e Noventa e Nove Milhoes, Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, "
        "e Noventa e Nove Centavos.");
    EXPECT_EQ(ValorPorExtenso(std::nextafter(999999999.99, 0.0)), noventaENove);
    EXPECT_EQ(ValorPorExtenso(Decimal(999999999989, 3)), noventaENove);
}

TEST(CentenaPorExtenso, Groups) {
    struct C {
        const char* grupo;
        const char* esperado;
    };
    // Leading zeros count as digits, so twenty-one comes as "021", and "000" gives an empty text.
    // A bare "100" is "Cem", but any rest turns it into "Cento e", as in "101".
    const C casos[] = {
        {"100", "Cem"},         {"101", "Cento e Um"},     {"110", "Cento e Dez"},
        {"115", "Cento e Quinze"}, {"021", "Vinte e Um"},  {"010", "Dez"},
        {"000", ""},            {"001", "Um"},             {"011", "Onze"},
        {"019", "Dezenove"},    {"020", "Vinte"},          {"111", "Cento e Onze"},
        {"200", "Duzentos"},    {"305", "Trezentos e Cinco"}, {"990", "Novecentos e Noventa"},
        {"999", "Novecentos e Noventa e Nove"},
    };
    for (const C& c : casos)
        EXPECT_EQ(CentenaPorExtenso(QString::fromLatin1(c.grupo)), QString::fromLatin1(c.esperado)) << c.grupo;
    // Wrong length and a non-digit both throw; nothing is padded, so "12" is not read as "012".
    for (const char* ruim : {"", "12", "1234", "1a2"})
        EXPECT_THROW(CentenaPorExtenso(QString::fromLatin1(ruim)), std::invalid_argument) << ruim;
}

}  // namespace test_Ext
