// The cells the two initial-load sheets share, read by their rules: amounts
// (a decimal comma, or a count of cents), dates and masks.
#include <gtest/gtest.h>

#include "imports/CelulasPlanilha.h"

namespace test_CelulasPlanilha {
namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// A comma makes the cell an amount with one or two decimals, and any dots before it must group the
// digits by threes: "12,5" is 1250 cents, while "12.34,00" is refused. Without a comma the digits
// count cents, so "1.234" is 12.34 and not one thousand two hundred and thirty-four. A blank cell
// reads as zero.
TEST(CelulasPlanilha, AmountsWithACommaOrAsCents) {
    const struct {
        const char* celula;
        std::optional<qint64> centavos;   // nullopt: refused
    } casos[] = {
        {"3.100,00", 310000}, {"310000", 310000}, {"12,5", 1250},     {"5", 5},
        {"1.234,56", 123456}, {"2.500,00", 250000}, {"0,00", 0},      {"", 0},
        {"  275,00 ", 27500}, {"R$ 1.234,56", 123456}, {"1.234", 1234}, {",5", 50},
        {"abc", std::nullopt}, {"-5", std::nullopt}, {"1,234", std::nullopt}, {"12.34,00", std::nullopt},
        {"1234.567,00", std::nullopt}, {"1,2,3", std::nullopt}, {"12,", std::nullopt}, {".", std::nullopt},
        {"12345678901234567", std::nullopt},
    };
    for (const auto& c : casos) {
        const planilhas::Leitura<Decimal> l = planilhas::LeValor(L(c.celula));
        if (c.centavos) {
            EXPECT_TRUE(l.ok()) << c.celula << ": " << l.recusa.toStdString();
            EXPECT_EQ(l.valor, Decimal::fromCents(*c.centavos)) << c.celula;
        } else {
            EXPECT_FALSE(l.ok()) << c.celula << " should be refused";
        }
    }
    EXPECT_EQ(planilhas::LeValor(L("abc")).recusa, L("valor 'abc' não é um número."));
}

// An empty date is accepted and gives an invalid QDate, so callers must check both ok() and
// isValid(). Day and month may have one digit, but the year needs four.
TEST(CelulasPlanilha, DatesAndMasks) {
    EXPECT_EQ(planilhas::LeData(L("15/03/1980")).valor, QDate(1980, 3, 15));
    EXPECT_EQ(planilhas::LeData(L("7/3/1980")).valor, QDate(1980, 3, 7));
    EXPECT_TRUE(planilhas::LeData(L("")).ok());
    EXPECT_FALSE(planilhas::LeData(L("")).valor.isValid());
    for (const char* ruim : {"31/02/1980", "15/03/80", "1980-03-15", "abc", "00/01/2000"})
        EXPECT_FALSE(planilhas::LeData(L(ruim)).ok()) << ruim;

    // Digits fill the zeros of the mask from the left. Places left over take the filler, as in
    // 57.000-TTT, and surplus digits are appended, as in 12.345-6789, so none is lost.
    EXPECT_EQ(planilhas::Mascara(u"12345678909", u"000.000.000-00"), L("123.456.789-09"));
    EXPECT_EQ(planilhas::Mascara(u"12345678901", u"000.00000.00.0"), L("123.45678.90.1"));
    EXPECT_EQ(planilhas::Mascara(u"57000", u"00.000-000", u'T'), L("57.000-TTT"));
    EXPECT_EQ(planilhas::Mascara(u"123456789", u"00.000-000"), L("12.345-6789"));

    // The limit counts characters and not bytes: "São João" fits in 8 though its UTF-8 form takes
    // 10. "Łódź" is refused for its letters, since four characters are well within 10.
    EXPECT_TRUE(planilhas::RecusaTexto(L("São João"), 8).isEmpty());
    EXPECT_EQ(planilhas::RecusaTexto(L("ABC"), 2), L("'ABC' tem 3 caracteres; a coluna comporta 2."));
    EXPECT_FALSE(planilhas::RecusaTexto(L("Łódź"), 10).isEmpty());
}

// A text cell is refused for a control character wherever it stands, before
// or after characters beyond ASCII, and a refusal quotes a long cell short.
TEST(CelulasPlanilha, TextRefusesControlCharactersAndQuotesShort) {
    const struct {
        const char* texto;
        const char* motivo;   // empty: accepted
    } casos[] = {
        {"ANA LIMA", ""},
        {"JOSÉ Ç", ""},
        {"ANA\nLIMA", "o caractere de controle U+000A (quebra de linha) não é aceito."},
        {"ANA\rLIMA", "o caractere de controle U+000D (retorno de carro) não é aceito."},
        {"ANA\tLIMA", "o caractere de controle U+0009 (tabulação) não é aceito."},
        {"JOSÉ\tLIMA", "o caractere de controle U+0009 (tabulação) não é aceito."},
        {"\x7F", "o caractere de controle U+007F não é aceito."},
    };
    for (const auto& c : casos) EXPECT_EQ(planilhas::RecusaTexto(L(c.texto), 20), L(c.motivo)) << c.texto;
    // The explicit length carries the view past the NUL; a length found by searching for the
    // terminator would stop at "ANA" and the cell would be accepted.
    EXPECT_EQ(planilhas::RecusaTexto(QStringView(u"ANA\0LIMA", 8), 20),
              L("o caractere de controle U+0000 (nulo) não é aceito."));

    // A cell of a million characters is quoted by its first 100 and an ellipsis, yet its true
    // length is still reported. The amount and date refusals must stay short as well.
    const QString longa(1'000'000, u'A');
    const QString motivo = planilhas::RecusaTexto(longa, 100);
    EXPECT_EQ(motivo, u'\'' + QString(100, u'A') + QChar(0x2026) + L("' tem 1000000 caracteres; a coluna comporta 100."));
    EXPECT_LT(planilhas::LeValor(longa).recusa.size(), 130);
    EXPECT_LT(planilhas::LeData(longa).recusa.size(), 150);
}

}  // namespace
}  // namespace test_CelulasPlanilha
