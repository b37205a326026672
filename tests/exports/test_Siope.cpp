// The SIOPE file on the exports fixture, bimester 03 of 2019 (May and June):
// centre 0001 has the 60 % share, 0002 the 40 %, 0003 another one.
#include <gtest/gtest.h>

#include "exports/Siope.h"
#include "platform/text/Cp1252.h"
#include "support/Controles.h"
#include "support/fixtures/SuiteExportacoes.h"

namespace test_Siope {

namespace {

// Reads the fixture's rows with siope::Le, has siope::Monta turn them into the bytes of the file
// or into a refusal held in recusa, and compares the result with literal text. Some tests alter
// the rows between the two calls, so the refusals and the base salary are tried without changing
// the database. The number, regime and bimester helpers need no rows and have a plain suite of
// their own.
class Siope : public fixtures::SuiteExportacoes<Siope> {};

// The file is Windows-1252, so accented text has to be decoded before it can equal the UTF-8
// literals. Checks on plain ASCII go straight to the bytes.
QString texto(const QByteArray& b) { return cp1252::decode(b); }

TEST_F(Siope, HeadingsBeforeEachMonthAndOneLinePerEmployeeAndMonth) {
    const auto linhas = siope::Le(conn(), "05", "06", "2019");
    const siope::Arquivo a = siope::Monta(linhas, "05", "06");
    ASSERT_TRUE(a) << a.recusa.toStdString();
    const QString t = QString::fromUtf8("T;Dados Gerais \\ Remuneração dos Profissionais de Educação");
    // T, the title and fifteen empty fields make the 17 fields of a heading line.
    const QString fim = QStringLiteral(";;;;;;;;;;;;;;;\r\n");
    const QString ana = QString::fromUtf8(";12345678909;ANA SOUZA;12345678;ESCOLA MUNICIPAL A;40;1;Profissionais do magistério;10;"
                                          "Professor - Educação Infantil;1;Efetivo;");
    // With no school the field stays empty but keeps its separator, so the later columns do not
    // shift.
    const QString bruno = QString::fromUtf8(";98765432100;BRUNO LIMA;99999999;;37,5;1;Profissionais do magistério;10;"
                                            "Professor - Educação Infantil;3;Temporário;");
    // The running number goes on from 1 to 2 across the June heading instead of starting again,
    // and the month loses its leading zero. Of the five closing amounts the first is the base
    // salary; the next three add up to the last, as in 0 + 2050 + 0 = 2050, with the base of 2000
    // left out of the sum.
    const QString esperado = t + fim + t + QString::fromUtf8(" \\ 05 - Maio") + fim +
                             "I;0;5" + ana + "3000;3000;0;0;3000\r\n" +
                             "I;1;5" + bruno + "2000;0;2050;0;2050\r\n" +
                             t + QString::fromUtf8(" \\ 06 - Junho") + fim +
                             "I;2;6" + ana + "3100;3100;0;0;3100\r\n" +
                             "I;3;6" + bruno + "2000;0;2050;0;2050\r\n";
    EXPECT_EQ(texto(a.bytes), esperado);
}

TEST_F(Siope, NoEmployeeGivesTheHeadingsOnly) {
    // An empty selection is no refusal for Monta: the result still tests true, and telling the
    // user is left to the form.
    const siope::Arquivo a = siope::Monta(siope::Le(conn(), "01", "02", "2019"), "01", "02");
    ASSERT_TRUE(a);
    // One general heading and one for each of the two months.
    EXPECT_EQ(a.bytes.count("\r\n"), 3);
    EXPECT_TRUE(a.bytes.contains("\\ 01 - Janeiro;"));
    EXPECT_TRUE(a.bytes.contains("\\ 02 - Fevereiro;"));
}

TEST_F(Siope, ASeparatorOrLineBreakInAFieldRefusesTheRun) {
    auto linhas = siope::Le(conn(), "05", "06", "2019");
    ASSERT_FALSE(linhas.empty());
    // Each case spoils a fresh copy, so the message can come from that one field alone.
    auto comSeparador = linhas;
    comSeparador[1].categoria = QStringLiteral("PROF; II");
    siope::Arquivo a = siope::Monta(comSeparador, "05", "06");
    EXPECT_TRUE(a.bytes.isEmpty());
    EXPECT_EQ(a.recusa, QString::fromUtf8("Atenção, procedimento cancelado! Servidor : 00000002, campo Categoria: contém o separador \";\""));
    auto comQuebra = linhas;
    comQuebra[0].servidor = QStringLiteral("ANA\nSOUZA");
    a = siope::Monta(comQuebra, "05", "06");
    EXPECT_EQ(a.recusa, QString::fromUtf8("Atenção, procedimento cancelado! Servidor : 00000001, campo Nome: contém uma quebra de linha"));
    // SIOPE's import knows no quoting: no control character reaches a line.
    for (const testsupport::Controle& k : testsupport::Controles()) {
        // The loop's table gives both the character to insert and the reason the message must end
        // with.
        auto comControle = linhas;
        comControle[1].categoria = k.entre("PROF", "II");
        a = siope::Monta(comControle, "05", "06");
        EXPECT_TRUE(a.bytes.isEmpty()) << k.nome;
        EXPECT_EQ(a.recusa.toStdString(),
                  (QString::fromUtf8("Atenção, procedimento cancelado! Servidor : 00000002, campo Categoria: ") +
                   QString::fromUtf8(k.motivo)).toStdString());
    }
}

TEST_F(Siope, BaseSalaryIsTheLowestFlaggedEventAndZeroWithoutOne) {
    auto linhas = siope::Le(conn(), "05", "06", "2019");
    // Two employees in two months make four rows, so index 1 below is the second employee in May.
    ASSERT_EQ(linhas.size(), 4u);
    // BRUNO LIMA holds 100 (2.000,00) and 898 (50,00), both flagged: the lower code.
    EXPECT_EQ(linhas[1].salarioBase, Decimal::fromCents(200000));
    // An employee without a flagged event has no base salary at all, which Monta must write as 0
    // while the other amounts stay.
    linhas[1].salarioBase.reset();
    const siope::Arquivo a = siope::Monta(linhas, "05", "06");
    EXPECT_TRUE(texto(a.bytes).contains(QString::fromUtf8(";3;Temporário;0;0;2050;0;2050\r\n")));
}

TEST(SiopeFormatos, NumbersRegimesAndBimesters) {
    // Amounts go in as cents and come out with a decimal comma and no trailing zeros: 210050
    // becomes 2100,5 and 210000 becomes 2100.
    const std::pair<qint64, const char*> numeros[] = {{210000, "2100"}, {210050, "2100,5"}, {98765, "987,65"}, {0, "0"}, {3750, "37,5"}};
    for (const auto& [cents, t] : numeros) EXPECT_EQ(siope::Numero(Decimal::fromCents(cents)), QString::fromUtf8(t));
    struct R {
        const char* vinculo;
        const char* codigo;
        const char* texto;
    } regimes[] = {{"1", "1", "Efetivo"}, {"2", "3", "Temporário"}, {"3", "2", "Temporário"},
                   {"4", "4", "Profissional da Educação em Atividade Alheia à MDE"},
                   {"5", "4", "Profissional da Educação em Atividade Alheia à MDE"}, {"6", "3", "Outros"},
                   {"7", "4", "Outros"}, {"9", "4", "Outros"}, {"", "4", "Outros"}};
    // Code and text are checked as a pair because neither determines the other: links 2 and 3 are
    // both Temporário but give codes 3 and 2, while 6 and 7 are both Outros with codes 3 and 4.
    for (const R& r : regimes)
        EXPECT_EQ(siope::Regime(QLatin1String(r.vinculo)), std::make_pair(QString::fromUtf8(r.codigo), QString::fromUtf8(r.texto)))
            << r.vinculo;
    // Bimester n covers months 2n - 1 and 2n, so 06 gives 11 and 12.
    EXPECT_EQ(siope::MesesDoBimestre(QStringLiteral("01 - Bimestre")), std::make_pair(QStringLiteral("01"), QStringLiteral("02")));
    EXPECT_EQ(siope::MesesDoBimestre(QStringLiteral("06 - Bimestre")), std::make_pair(QStringLiteral("11"), QStringLiteral("12")));
    EXPECT_EQ(siope::Anos(), (QStringList{"2019", "2018", "2017"}));
}

}  // namespace

}  // namespace test_Siope
