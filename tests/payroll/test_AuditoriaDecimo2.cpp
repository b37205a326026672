// A rescission's thirteenth and the thirteenth's payroll tried further: a
// thirteenth's payroll run before a dismissal of an earlier month was typed
// or undone, the year's base where the month gives nothing, and the year whose
// advance the thirteenth's payroll deducts. Each case is judged by
// what the payrolls paid over the year. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF 7,5/15/22,5/27,5 %
// above 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.

#include "payroll/DecimoFixture.h"

namespace test_AuditoriaDecimo2 {

using folha::Desfecho;
using folha::Processamento;

namespace {

class AuditoriaDecimo2 : public DecimoFixture {
protected:
    // Each month from `primeiro` to `ultimo` generated from the one before
    // (its generation calculates it); January is typed and run.
    void meses(int primeiro, int ultimo) {
        for (int m = primeiro; m <= ultimo; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            if (m == 1) {
                ASSERT_EQ(roda("01", "2019").desfecho, Desfecho::Concluido);
                continue;
            }
            const QByteArray antes = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", antes.constData(), "2019");
            ASSERT_EQ(roda(mes.constData(), "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        }
    }
};

}  // namespace

// ------------------------------------------------------------ a thirteenth's payroll run before the dismissal

// Salary 3.000,00 since 2010. The thirteenth's payroll 13/2019 (SEFIP month
// 12/2019) is generated and run while he works, and pays him the whole
// 3.000,00. Then his dismissal on 20/11/2019 is typed, and the rescission's
// thirteenth posted without an amount: in November's own payroll, still
// open; or, November closed, in complementary payroll 14/2019 standing for
// November. The clerk runs that payroll, then December and 13/2019, in the
// order of the months. Dismissed before December, he is no longer paid by
// 13/2019, so his thirteenth is the rescission's: 11/12 of 3.000,00 =
// 2.750,00 (November's twenty days count), INSS 9 % = 247,50, income tax
// 7,5 % of 2.502,50 less 142,80 = 44,89. The rescission's run takes off the
// 3.000,00 that the open 13/2019 showed, pays 0,00, and names no payroll to
// calculate again; 13/2019's run then leaves him out: the year pays him no
// thirteenth at all.
TEST_F(AuditoriaDecimo2, AThirteenthsPayrollThatNoLongerPaysHimIsNotTakenOffTheRescission) {
    struct Caso {
        const char* id;
        const char* nome;
        const char* folha;   // the payroll of the rescission
    };
    const Caso casos[] = {
        {"00000201", "in November's payroll", "11"},
        {"00000202", "in a complementary payroll of November, November closed", "14"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        plano("3000");
        servidor(c.id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("10", "2019");
        mensal(c.id, "10", "2019", "SIT");
        ASSERT_EQ(roda("10", "2019").desfecho, Desfecho::Concluido);
        periodo("11", "2019", "ABERTA", "10", "2019");
        ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        periodo("12", "2019", "ABERTA", "11", "2019");
        ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(decimoDe(c.id, "13")), "3000.00|330.00|57.45");

        demite(c.id, "2019-11-20");
        const bool complementar = QByteArray(c.folha) == "14";
        if (complementar) {
            ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
            exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '11'"));
            periodo("14", "2019", "ABERTA", "11", "2019", "11", "2019");
            ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        }
        lancaDecimo(c.id, c.folha);
        const folha::RelatorioFolha r = roda(c.folha, "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);

        const QString ano = soma(L("'11', '12', '13', '14'"), "'200'", c.id);
        EXPECT_EQ(T(ano), "2750.00") << c.folha << "/2019 " << T(decimoDe(c.id, c.folha)) << ", 13/2019 "
                                     << T(decimoDe(c.id, "13")) << "; the rescission's run said: " << T(r.avisos());
        EXPECT_EQ(T(decimoDe(c.id, c.folha)), "2750.00|247.50|44.89");
        EXPECT_EQ(T(decimoDe(c.id, "13")), "0.00|0.00|0.00");
    }
}

// Salary 3.000,00 since 2010, dismissed on 20/11/2019: November's payroll
// pays the rescission's thirteenth posted without an amount, 11/12 =
// 2.750,00, and the thirteenth's payroll 13/2019, generated and run after it,
// leaves him out ("DEMITIDO"). The dismissal was typed by mistake: the date
// is cleared, and the clerk runs November, which no longer pays the
// thirteenth (its 200 stays at 0,00, named), then December, which November's
// run names. As a dismissal taken out of December does, this gives the
// thirteenth back to the thirteenth's payroll: 13/2019 owes him the whole
// 3.000,00, with INSS 330,00 and income tax 57,45. Neither run calculates
// 13/2019 again or names it, and it stays at 0,00: the year pays him no
// thirteenth.
TEST_F(AuditoriaDecimo2, ADismissalOfAnEarlierMonthUndoneGivesTheThirteenthBackToItsPayroll) {
    plano("3000");
    const char* id = "00000203";
    servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    periodo("10", "2019");
    mensal(id, "10", "2019", "SIT");
    ASSERT_EQ(roda("10", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "10", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    demite(id, "2019-11-20");
    lancaDecimo(id, "11");
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(decimoDe(id, "11")), "2750.00|247.50|44.89");
    ASSERT_EQ(T(decimoDe(id, "13")), "0.00|0.00|0.00");

    demite(id, nullptr);
    const folha::RelatorioFolha novembro = roda("11", "2019");
    ASSERT_EQ(novembro.desfecho, Desfecho::Concluido);
    const folha::RelatorioFolha dezembro = roda("12", "2019");
    ASSERT_EQ(dezembro.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(decimoDe(id, "11")), "0.00|0.00|0.00");
    ASSERT_EQ(T(totais(id, "12", "2019")), "3000.00|387.45|2612.55|ATIVO");
    EXPECT_EQ(T(decimoDe(id, "13")), "3000.00|330.00|57.45")
        << "13/2019 " << T(totais(id, "13", "2019")) << "; November's run said: " << T(novembro.avisos())
        << "; December's: " << T(dezembro.avisos());
}

// ------------------------------------------------------------ the year's base

// The thirteenth of a month's pay of a salary of 3.100,00 and a function's
// commission of 1.000,00 (event 103, LANCA_FUNCAO), both since 2010. Where
// the payroll's month gives the pay, the thirteenth is 4.100,00 a year, as
// the thirteenth's payroll pays a colleague who stays (12/12: 4.100,00). Where
// the month gives nothing, the year's rows do; the commission must count
// once there too:
// - away from 01/04/2019 until the dismissal on 20/05/2019, the rescission's
//   thirteenth paid by complementary payroll 14/2019 of May: January to March,
//   3/12 of 4.100,00 = 1.025,00, INSS 8 % = 82,00;
// - away the whole of December (back on 01/01/2020), the thirteenth's payroll:
//   January to November, 11/12 of 4.100,00 = 3.758,33, INSS 11 % = 413,42,
//   income tax 15 % of 3.344,91 less 354,80 = 146,94.
// The year's rows already hold the commission as event 103 (a twelfth of each
// month's), and the calculation adds the function's commission once more on
// top as the special base: 3/12 of 4.350,00 (3.100,00 + 1.000,00 + 3 x
// 1.000,00 / 12) = 1.087,50; 11/12 of 5.016,67 = 4.598,61. Read literally, the
// year's base of the newest salary and a twelfth of the other events would be
// 3/12 of 3.350,00 = 837,50: the figure paid is neither.
TEST_F(AuditoriaDecimo2, TheFunctionsCommissionCountsOnceInTheYearsBase) {
    plano("3100");
    funcao("0001", "1000");
    struct Caso {
        const char* id;
        const char* nome;
        const char* afastamento;   // a leave: its first day and the day back (none: still away)
        const char* retorno;
        const char* demissao;
        const char* folha;       // the payroll that pays the thirteenth
        const char* esperado;    // its 200|INSS|income tax
    };
    const Caso casos[] = {
        {"00000301", "away until the dismissal, a complementary payroll of May", "2019-04-01", nullptr, "2019-05-20",
         "14", "1025.00|82.00|0.00"},
        {"00000302", "dismissed working, a complementary payroll of May", nullptr, nullptr, "2019-05-20", "14",
         "1708.33|136.67|0.00"},
        {"00000303", "away the whole of December, the thirteenth's payroll", "2019-12-01", "2020-01-01", nullptr, "13",
         "3758.33|413.42|146.94"},
        {"00000304", "working all year, the thirteenth's payroll", nullptr, nullptr, nullptr, "13",
         "4100.00|451.00|192.55"},
    };
    periodo("01", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".444.444-44";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "01", "2019", "SFIT");
        exec(L("UPDATE MENSAL SET IDFUNCAO = '0001' WHERE IDSERVIDOR = ?"), {L(c.id)});
        if (c.afastamento)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', ?, ?)"),
                 {L(c.id), QDate::fromString(L(c.afastamento), Qt::ISODate),
                  c.retorno ? db::Value(QDate::fromString(L(c.retorno), Qt::ISODate)) : db::Value()});
    }
    meses(1, 5);
    for (const Caso& c : casos)
        if (c.demissao) demite(c.id, c.demissao);
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos)
        if (QByteArray(c.folha) == "14") lancaDecimo(c.id, "14");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    meses(6, 12);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(decimoDe(c.id, c.folha)), c.esperado)
            << T(linhas(L("SELECT N_BASEESPECIAL, N_BASE, REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                          " AND ANO = '2019' AND IDEVENTO = '200'"),
                        {L(c.id), L(c.folha)}));
    }
}

// ------------------------------------------------------------ the year of the thirteenth's payroll

// An organisation that deducts in the thirteenth's payroll what the year
// already advanced of the thirteenth (event 205, on the year's 200). Salary
// 3.000,00 since 2010. Complementary payroll 14/2019, whose SEFIP month is
// 12/2018, pays in January a difference of 500,00 of the 2018 thirteenth (200
// typed): it is 2018's, as a rescission's thirteenth already reckons it.
// Nothing of 2019's thirteenth was advanced, so 13/2019 pays 3.000,00 and
// deducts nothing: INSS 330,00, income tax 57,45, net 2.612,55. Its 205
// reads the rows of every payroll numbered 2019 and takes the 2018
// difference off: 500,00, net 2.112,55.
TEST_F(AuditoriaDecimo2, TheThirteenthsPayrollDeductsNoAdvanceOfLastYear) {
    adiantamento();
    plano("3000");
    const char* id = "00000501";
    servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    periodo("12", "2018");
    mensal(id, "12", "2018", "SIT");
    ASSERT_EQ(roda("12", "2018").desfecho, Desfecho::Concluido);
    periodo("14", "2019", "ABERTA", "12", "2018", "12", "2018");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    decimoDigitado(id, "14", "500");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(soma(L("'14'"), "'200'", id)), "500.00");
    periodo("11", "2019");
    mensal(id, "11", "2019", "SIT");
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    lancamento(id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(decimoDe(id, "13") + L("|") + soma(L("'13'"), "'205'", id)), "3000.00|330.00|57.45|0.00");
    EXPECT_EQ(T(totais(id, "13", "2019")), "3000.00|387.45|2612.55|ATIVO");
}

}  // namespace test_AuditoriaDecimo2

