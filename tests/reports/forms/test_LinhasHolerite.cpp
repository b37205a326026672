/*
 * Checks how a list of payslip entries becomes printed lines, totals, a consignable margin, a
 * reference text and a message. Entries made by ev() go through MontaHolerite, and the tests read
 * the resulting Holerite back as formatted text. The tests share no state and need no database.
 */
#include <gtest/gtest.h>

#include "reports/forms/LinhasHolerite.h"

namespace test_LinhasHolerite {

using namespace relatorios;

namespace {

// Takes the amount in cents, so 10000 is 100,00. Each letter found in flags sets one field to "S",
// and a missing letter leaves it "N": C for consignavel, D for dedutivel, K for consignado.
LancamentoHolerite ev(const char* codigo, const char* tipo, qint64 centavos, const char* flags = "") {
    LancamentoHolerite l;
    l.codigo = QString::fromLatin1(codigo);
    l.rubrica = QStringLiteral("EVENTO ") + l.codigo;
    l.tipo = QString::fromLatin1(tipo);
    l.valor = Decimal::fromCents(centavos);
    l.prazo = 999;
    const QString f = QString::fromLatin1(flags);
    l.consignavel = f.contains(QLatin1Char('C')) ? QStringLiteral("S") : QStringLiteral("N");
    l.dedutivel = f.contains(QLatin1Char('D')) ? QStringLiteral("S") : QStringLiteral("N");
    l.consignado = f.contains(QLatin1Char('K')) ? QStringLiteral("S") : QStringLiteral("N");
    return l;
}

int visiveis(const Holerite& h) {
    int n = 0;
    for (const LinhaHolerite& l : h.linhas) n += l.visivel;
    return n;
}

TEST(LinhasHolerite, FourteenLinesShowAndEveryLineCounts) {
    // 12 credits of 100,00 and 8 debits of 10,00: the last 6 debits hide but count.
    std::vector<LancamentoHolerite> v;
    for (int i = 0; i < 12; ++i) v.push_back(ev("100", "C", 10000, "C"));
    for (int i = 0; i < 8; ++i) v.push_back(ev("998", "D", 1000, "D"));
    const Holerite h = MontaHolerite(v);
    // The counts fit eleven filler lines on top of the entries: 20 + 11 = 31 here, and 3 + 11 =
    // 14, 2 + 11 = 13 and 1 + 11 = 12 in the cases below.
    ASSERT_EQ(h.linhas.size(), 31u);
    EXPECT_EQ(visiveis(h), 14);
    int creditos = 0, debitos = 0;
    // An empty debito counts as a credit line. A filler line adds 0 to whichever counter it
    // reaches, so only real entries are counted.
    for (const LinhaHolerite& l : h.linhas)
        if (l.visivel) (l.debito.isEmpty() ? creditos : debitos) += !l.preenchimento;
    EXPECT_EQ(creditos, 12);
    EXPECT_EQ(debitos, 2);
    EXPECT_EQ(h.TTT1, "1.200,00");
    EXPECT_EQ(h.TTT2, "80,00");
    EXPECT_EQ(h.TTT3, "1.120,00");
    EXPECT_EQ(h.TTT4, "1.120,00");
    EXPECT_EQ(h.Valor_Extenso, "( Um Mil, Cento e Vinte Reais. )");
    // (1.200 - 80) x 30 %
    EXPECT_EQ(h.MargemConsignavel, "Margem consignável : 336,00");

    const std::pair<int, int> casos[] = {{3, 14}, {2, 13}, {1, 12}};
    for (const auto& [eventos, linhas] : casos) {
        const Holerite p = MontaHolerite(std::vector<LancamentoHolerite>(size_t(eventos), ev("100", "C", 100)));
        EXPECT_EQ(visiveis(p), linhas) << eventos;
        for (size_t i = size_t(eventos); i < p.linhas.size(); ++i) EXPECT_TRUE(p.linhas[i].preenchimento);
    }
}

// The colours are anchored at the bottom and alternate upwards, so the first line's colour depends
// on the line count: corLinha1 is set on it when the count is even.
TEST(LinhasHolerite, TheLastLineTakesCorLinha2) {
    for (int eventos = 0; eventos <= 5; ++eventos) {
        const Holerite h = MontaHolerite(std::vector<LancamentoHolerite>(size_t(eventos), ev("100", "C", 100)));
        ASSERT_FALSE(h.linhas.empty());
        EXPECT_FALSE(h.linhas.back().corLinha1) << eventos;
        for (size_t i = 0; i + 1 < h.linhas.size(); ++i) EXPECT_NE(h.linhas[i].corLinha1, h.linhas[i + 1].corLinha1);
    }
}

// 999 of 999 drops the instalment count, but 0 of 0 still prints 00/00. The space before the count
// stays even when the level is empty.
TEST(LinhasHolerite, References) {
    struct Caso {
        const char* nivel;
        qint64 prazo, total;
        const char* esperado;
    } const casos[] = {
        {"30,00%", 999, 999, "30,00%"},
        {"", 3, 12, " 03/12"},
        {"30,00%", 3, 12, "30,00% 03/12"},
        {"5", 0, 0, "5 00/00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ReferenciaHolerite(QString::fromLatin1(c.nivel), c.prazo, c.total), QString::fromLatin1(c.esperado));
}

// The margin is 30 % of C credits less D debits, then minus K debits, with a floor of zero. 300,00
// less 350,00 prints 0,00; in the rounding case, 300,003 less 100,00 is 200,003 and prints 200,00.
TEST(LinhasHolerite, ConsignableMargin) {
    struct Caso {
        std::vector<LancamentoHolerite> v;
        const char* margem;
    } const casos[] = {
        {{ev("100", "C", 100000, "C")}, "300,00"},
        {{ev("100", "C", 100000, "C"), ev("150", "D", 35000, "DK")}, "0,00"},
        {{ev("100", "C", 100000, "C"), ev("998", "D", 100000, "D")}, "0,00"},
        {{ev("100", "C", 100000, "C"), ev("998", "D", 120000, "D")}, "0,00"},
        // A third of a cent is kept until the mask rounds.
        {{ev("100", "C", 100001, "C"), ev("150", "D", 10000, "DK")}, "200,00"},
        {{}, "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MontaHolerite(c.v).MargemConsignavel, QStringLiteral("Margem consignável : ") + QLatin1String(c.margem));
}

// Leave days win over the birthday: the last case falls in the birth month and still prints the
// leave text. A month of "13" or an invalid birth date falls back to the ordinary message.
TEST(LinhasHolerite, Messages) {
    const QString m = QStringLiteral("BOM TRABALHO!"), a = QStringLiteral("FELIZ ANIVERSÁRIO");
    const QDate maio(1980, 5, 10);
    EXPECT_EQ(MensagemHolerite(maio, "05", 0, {}, m, a), a);
    EXPECT_EQ(MensagemHolerite(maio, "06", 0, {}, m, a), m);
    EXPECT_EQ(MensagemHolerite(maio, "13", 0, {}, m, a), m);
    EXPECT_EQ(MensagemHolerite(QDate(), "05", 0, {}, m, a), m);
    EXPECT_EQ(MensagemHolerite(maio, "05", 30, Decimal::fromCents(150000), m, a),
              "Licença Maternidade\nDias  : 30     /     Valor : 1.500,00");
}

TEST(LinhasHolerite, SkeletonLine) {
    const Holerite h = MontaHolerite({}, false);
    ASSERT_EQ(h.linhas.size(), 1u);
    const LinhaHolerite& l = h.linhas[0];
    EXPECT_FALSE(l.preenchimento);
    EXPECT_EQ(l.credito, "0,00");
    EXPECT_EQ(l.debito, "0,00");
    EXPECT_EQ(l.referencia, " 00/00");
    EXPECT_EQ(h.TTT3, "0,00");
    EXPECT_EQ(h.Valor_Extenso, "( X X X X X X X X X X X X X X X X X X X X )");
}

}  // namespace

}  // namespace test_LinhasHolerite
