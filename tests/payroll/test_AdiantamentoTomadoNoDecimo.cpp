// The thirteenth's payroll takes back by 205 what the year advanced of the
// thirteenth, whichever way the clerk posted 205 there: typed at 0,00, or as
// the posting dialog posts an automatic event.
#include "payroll/DecimoFixture.h"

namespace test_AdiantamentoTomadoNoDecimo {

namespace {

class AdiantamentoTomadoNoDecimo : public DecimoFixture {};

}  // namespace

// Salary 3.100,00 since 2010, INSS and income tax; April run, 13/2019
// generated from it. With nothing advanced in the year, 13/2019 pays the
// whole 3.100,00, INSS 341,00 and income tax 64,13; with 1.000,00 typed into
// April's 200, 205 takes back the 1.000,00.
// The fault: 205 posted as an automatic event (0,00, 999 of 999) was
// calculated as any event on its base, 200: it took back the whole
// thirteenth, 3.100,00, and the payroll paid nothing, with no tax, though
// nothing had been advanced.
TEST_F(AdiantamentoTomadoNoDecimo, TheAdvanceTakenBackIsTheYearsWhicheverWay205WasPosted) {
    struct Caso {
        const char* nome;
        const char* automatica;
        int prazo;
        const char* adiantado;   // typed into April's 200, or nothing
        const char* decimo;      // 13/2019's 200, 205, 998, 999
    };
    const Caso casos[] = {
        {"typed, nothing advanced", "N", 1, nullptr, "200|3100.00; 205|0.00; 998|341.00; 999|64.13"},
        {"automatic, nothing advanced", "S", 999, nullptr, "200|3100.00; 205|0.00; 998|341.00; 999|64.13"},
        {"typed, 1.000,00 advanced", "N", 1, "1000", "200|3100.00; 205|1000.00"},
        {"automatic, 1.000,00 advanced", "S", 999, "1000", "200|3100.00; 205|1000.00"},
    };
    const char* id = "00000005";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        adiantamento();
        plano("3100");
        servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("04", "2019");
        mensal(id, "04", "2019", "SIT");
        if (c.adiantado) decimoDigitado(id, "04", c.adiantado);
        ASSERT_EQ(roda("04", "2019").desfecho, folha::Desfecho::Concluido);
        periodo("13", "2019", "ABERTA", "04", "2019", "12", "2019");
        ASSERT_EQ(roda("13", "2019", folha::Processamento::Decimo).desfecho, folha::Desfecho::Concluido);
        lancamento(id, "13", "2019", "205", c.automatica, "D", "0", c.prazo, c.prazo, 2);
        ASSERT_EQ(roda("13", "2019").desfecho, folha::Desfecho::Concluido);
        QStringList r;
        for (const char* e : {"200", "205", "998", "999"})
            if (const QString v = valor(id, "13", e); !v.isEmpty() && (c.adiantado == nullptr || QByteArray(e) < "998"))
                r << L(e) + L("|") + v;
        EXPECT_EQ(T(r), c.decimo) << T(eventos(id, "13", "2019"));
    }
}

}  // namespace test_AdiantamentoTomadoNoDecimo

namespace test_AdiantamentoTomadoNoDecimo {

using folha::Desfecho;
using folha::Processamento;

// What the thirteenth's payroll deducts of the year (event 205), tried the
// ways a clerk can reach it. Each case is judged by what the payrolls paid.
// The 2019 tables: INSS 8/9/11 % up to 1.751,81/2.919,72/5.839,45 (on the
// whole base); IRRF 7,5/15/22,5/27,5 % above
// 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.

// An organisation that deducts in the thirteenth's payroll what the year
// already paid of the thirteenth (event 205, a deduction on the year's 200).
// Salary 3.000,00, dismissed on 15/12/2019, the thirteenth 3.000,00:
// - 2.750,00 typed into December: the thirteenth's payroll owes 250,00;
// - an advance of 1.500,00 paid in July (200 typed), and 200 posted without
//   an amount in December (1.500,00, the rest): it owes nothing.
// A colleague not dismissed, with the same advance, is paid 3.000,00 less
// 1.500,00 there, as before. Over the year each is paid 3.000,00 of
// thirteenth, and no payslip of the thirteenth's payroll nets below zero.
TEST_F(AdiantamentoTomadoNoDecimo, WhatTheThirteenthsPayrollDeductsOfTheYearIsNotTakenOffTwice) {
    adiantamento();
    struct Caso {
        const char* id;
        const char* nome;
        const char* adiantamento;   // typed into July
        const char* dezembro;       // typed into December; posted without an amount when empty
        bool demitido;
    };
    const Caso casos[] = {
        {"00000031", "2.750,00 typed into December", nullptr, "2750", true},
        {"00000032", "an advance in July, posted in December", "1500", nullptr, true},
        {"00000033", "an advance in July, not dismissed", "1500", nullptr, false},
    };
    plano("3000");
    periodo("07", "2019");
    periodo("11", "2019", "ABERTA", "07", "2019");
    periodo("12", "2019", "ABERTA", "11", "2019");
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".555.555-55";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "07", "2019", "SIT");
        if (c.adiantamento) decimoDigitado(c.id, "07", c.adiantamento);
    }
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        if (!c.demitido) continue;
        rescindeEmDezembro(c.id, c.dezembro);
    }
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) lancamento(c.id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Decimal ano = Decimal::parse(soma("'07', '12', '13'", "'200'", c.id)) -
                            Decimal::parse(soma("'13'", "'205'", c.id));
        EXPECT_EQ(T(ano.rescaled(2).toString()), "3000.00")
            << "200 in July, December and 13/2019: " << T(soma("'07'", "'200'", c.id)) << ", "
            << T(soma("'12'", "'200'", c.id)) << ", " << T(soma("'13'", "'200'", c.id))
            << "; 205: " << T(soma("'13'", "'205'", c.id));
        EXPECT_FALSE(liquido(c.id, "13").startsWith(QLatin1Char('-'))) << T(liquido(c.id, "13"));
    }
}

// An organisation that deducts in the thirteenth's payroll what the year
// already advanced of the thirteenth (event 205, on the year's 200). Salary
// 3.000,00 since 2010. Complementary payroll 14/2019, whose SEFIP month is
// 12/2018, pays in January a difference of 500,00 of the 2018 thirteenth (200
// typed): it is 2018's, as a rescission's thirteenth already reckons it.
// Nothing of 2019's thirteenth was advanced, so 13/2019 pays 3.000,00 and
// deducts nothing: INSS 330,00, income tax 57,45, net 2.612,55. Its 205
// reads the rows of every payroll numbered 2019 and takes the 2018
// difference off: 500,00, net 2.112,55.
TEST_F(AdiantamentoTomadoNoDecimo, TheThirteenthsPayrollDeductsNoAdvanceOfLastYear) {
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

// Salary 3.000,00 since 2010; the thirteenth's payroll 13/2019, generated
// from November, paid him his thirteenth, 3.000,00, and was closed. A raise
// to 3.600,00 from 01/12/2019 follows, and he is dismissed on 20/12/2019,
// with 200 posted in December without an amount: the year's thirteenth is
// 3.600,00 (12/12, December's pay made whole), less what the year paid him.
// - Nothing advanced: 13/2019 paid 3.000,00, so December pays 600,00.
// - An organisation that advances the thirteenth and deducts the advance in
//   13/2019 (event 205): 1.500,00 typed into July, 13/2019 paid 200 of
//   3.000,00 less 205 of 1.500,00. He was paid 1.500,00 + 1.500,00 =
//   3.000,00, so December pays 600,00 as well. Counting the closed payroll's
//   200 without its 205 takes 4.500,00 as paid, and December pays 0,00.
TEST_F(AdiantamentoTomadoNoDecimo, AClosedThirteenthsPayrollCountsWhatItPaidLessTheAdvanceItDeducted) {
    adiantamento();
    plano("3000");
    exec(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA)"
           " VALUES ('0001', '0001', '0002', 3600, '2019-12-01')"));
    struct Caso {
        const char* id;
        const char* nome;
        const char* julho;   // the advance typed into July
    };
    const Caso casos[] = {
        {"00000401", "nothing advanced", nullptr},
        {"00000402", "1.500,00 advanced in July, deducted by 205", "1500"},
    };
    periodo("07", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".444.444-44";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "07", "2019", "SIT");
        if (c.julho) decimoDigitado(c.id, "07", c.julho);
    }
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "07", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "11", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) lancamento(c.id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Decimal pago = Decimal::parse(soma("'07', '13'", "'200'", c.id)) - Decimal::parse(soma("'13'", "'205'", c.id));
        ASSERT_EQ(T(pago.rescaled(2).toString()), "3000.00");
    }
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '13'"));
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        demite(c.id, "2019-12-20");
        lancaDecimo(c.id, "12");
    }
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(soma("'12'", "'200'", c.id)), "600.00")
            << "July " << T(soma("'07'", "'200'", c.id)) << "; 13/2019 200 " << T(soma("'13'", "'200'", c.id))
            << ", 205 " << T(soma("'13'", "'205'", c.id));
    }
}

// An organisation that advances the whole thirteenth during the year and
// deducts it in the thirteenth's payroll (205), typed into July. There the
// pay less 205 is 0,00, so no contribution or tax can be withheld: each row
// withholds what the pay allows, and the run names the rest that is owed.
// - One bond, salary 3.000,00: 200 3.000,00, 205 3.000,00. INSS 330,00 and
//   income tax 7,5 % of (3.000,00 - 330,00) less 142,80 = 57,45 are left
//   out; the net is 0,00. July withheld the same apart on the advance, so
//   none of it is named as owed (the income tax reckoned is the one on the
//   thirteenth less its INSS: 57,45, not the 95,20 of 3.000,00).
// - A person with a main bond (3.000,00) and a second bond (2.000,00), both
//   advanced whole: neither bond's net can bear the person's INSS (11 % of
//   5.000,00 = 550,00) or income tax (22,5 % of 4.450,00 less 636,13 =
//   365,12); no payslip nets below zero, and the employee form agrees.
TEST_F(AdiantamentoTomadoNoDecimo, NoPayslipOfTheThirteenthsPayrollNetsBelowZeroForItsTaxes) {
    adiantamento();
    plano("3000", "0002");
    plano("2000", "0003");
    servidor("00000421", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    servidor("00000422", "2010-03-01", "222.222.222-22", nullptr, "1", "S");
    servidor("00000423", "2010-03-01", "222.222.222-22", "00000422", "1", "S");
    const std::pair<const char*, const char*> vinculos[] = {
        {"00000421", "0002"}, {"00000422", "0002"}, {"00000423", "0003"}};
    periodo("07", "2019");
    for (const auto& [id, pccs] : vinculos) {
        mensal(id, "07", "2019", "SIT", pccs);
        decimoDigitado(id, "07", QByteArray(pccs) == "0002" ? "3000" : "2000");
    }
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "07", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const auto& [id, pccs] : vinculos) lancamento(id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    const folha::RelatorioFolha r = roda("13", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    for (const auto& [id, pccs] : vinculos) {
        SCOPED_TRACE(id);
        EXPECT_EQ(T(soma("'13'", "'200'", id)), T(soma("'13'", "'205'", id)));
        EXPECT_FALSE(liquido(id, "13").startsWith(QLatin1Char('-'))) << T(pelaFolha(id, "13")) << "; " << T(r.avisos());
        EXPECT_EQ(T(peloFormulario(id, "13")), T(pelaFolha(id, "13"))) << "the employee form";
    }
    // July withheld them apart on the advance: no debt of his, and nothing
    // named for the clerk to charge again.
    EXPECT_EQ(T(decimoDe("00000421", "07")), "3000.00|330.00|57.45");
    EXPECT_FALSE(r.naoRetidos.join(L(" ")).contains(L("00000421"))) << T(r.naoRetidos);
}

namespace {

// The advance typed into the thirteenth's payroll by the clerk.
using AdiantamentoDigitadoNoDecimo = NovembroEDezembro;

}  // namespace

// An organisation whose advance of the thirteenth is paid outside the year's
// rows (by the body the employee came from, or before the system): event 205
// exists with no link, and the clerk types what to take back, 1.500,00, into
// 13/2019. Salary 3.000,00 since 2010: 200 3.000,00, INSS 330,00, income tax
// 7,5 % of 2.670,00 less 142,80 = 57,45, 205 1.500,00 as typed, net
// 3.000,00 - 330,00 - 57,45 - 1.500,00 = 1.112,55. The run leaves a 205
// with nothing of the year to take back at 0,00: a row it calculated earlier
// holds the base it was taken on, while one typed by hand holds none, and is
// the clerk's.
TEST_F(AdiantamentoDigitadoNoDecimo, ADeductionOfTheAdvanceTypedIntoTheThirteenthsPayrollStays) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('205', 'ADIANTAMENTO DO DÉCIMO', 'D', 2)"));
    const char* id = "00000701";
    novembro(id);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    lancamento(id, "13", "2019", "205", "N", "D", "1500", 1, 1, 2);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'13'", "'205'", id)), "1500.00");
    EXPECT_EQ(T(totais(id, "13", "2019")), "3000.00|1887.45|1112.55|ATIVO");
}

namespace {

// Salary 3.100,00 since 2010, born in March with the birth month's
// thirteenth (March paid 3.100,00); 205 registered. March to December
// generated, the thirteenth's payroll 13/2019 generated from December with
// 205 posted, as the organisation posts it for everyone; dismissed on
// 10/12/2019. December has ten days served: the year's thirteenth is 11/12,
// 2.841,67, and March paid 258,33 over it.
class AdiantamentoEmDezembro : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000010";
    void SetUp() override {
        DecimoFixture::SetUp();
        adiantamento();
        plano("3100");
        aniversarianteAte(kId, 12);
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        demite(kId, "2019-12-10");
    }
};

}  // namespace

// The thirteenth's payroll pays him 200 of 2.841,67 and takes back by 205 no
// more than it pays: it nets 0,00, never below. The 258,33 over is December's
// to take back or is named. The clerk runs 13/2019 before December (the
// thirteenth is paid before the month's pay), then December, then 13/2019
// again:
// - December's 200 not posted (no run names it missing: December's is the
//   thirteenth's payroll's);
// - December's 200 posted: December pays ten days, 1.000,00 less INSS 80,00,
//   and bears the 258,33;
// - away from 01/12 until the dismissal, December's 200 posted: December
//   pays nothing and names the 258,33 for a complementary payroll of the
//   month to take back; the clerk types it as a 205 into 14/2019, which pays
//   the rescission's indemnity (300, 1.000,00), and runs it.
// Over the year he nets 2.841,67 of the thirteenth (March's 3.100,00 and
// 13/2019's 2.841,67 less every 205), or 3.100,00 with the 258,33 named.
// The fault: 13/2019 deducts the whole 3.100,00 March paid: 200 2.841,67,
// 205 3.100,00, net -258,33 when run first and whenever December takes
// nothing back; beside 14/2019's 205, the 258,33 is taken back twice, and the
// year nets 2.583,34.
TEST_F(AdiantamentoEmDezembro, TheThirteenthsPayrollOfADecemberDismissalNetsNoLessThanZero) {
    struct Caso {
        const char* nome;
        bool emDezembro;   // 200 posted in December
        bool afastado;     // away from 01/12 until the dismissal, the rest typed into 14/2019
    };
    const Caso casos[] = {
        {"200 not posted in December", false, false},
        {"200 posted in December", true, false},
        {"December not worked, the rest taken back by 14/2019", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '12' AND IDEVENTO IN ('200', '205')"));
        exec(L("DELETE FROM SUSTADO"));
        if (c.emDezembro) lancaDecimo(kId, "12");
        if (c.afastado)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-12-01')"), {L(kId)});
        QStringList ditos;
        auto calcula = [&](const char* mes) {
            const folha::RelatorioFolha r = roda(mes, "2019");
            EXPECT_EQ(r.desfecho, Desfecho::Concluido);
            ditos << r.avisos();
        };
        calcula("13");
        const QString primeiro = liquido(kId, "13");
        calcula("12");
        if (c.afastado) {
            ASSERT_TRUE(ditos.last().contains(L("00000010 (258,33)"))) << T(ditos.last());
            periodo("14", "2019", "ABERTA", "12", "2019", "12", "2019");
            ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            lancamento(kId, "14", "2019", "300", "N", "C", "1000", 1, 1);
            lancamento(kId, "14", "2019", "205", "N", "D", "258.33", 1, 1, 2);
            calcula("14");
            ASSERT_EQ(T(valor(kId, "14", "205")), "258.33");
        }
        calcula("13");

        EXPECT_FALSE(primeiro.startsWith(L("-"))) << "13/2019 run first nets " << T(primeiro);
        EXPECT_FALSE(liquido(kId, "13").startsWith(L("-"))) << T(pelaFolha(kId, "13"));
        EXPECT_EQ(T(valor(kId, "13", "200")), "2841.67");
        const Decimal liquidoDoDecimo = Decimal::parse(soma("'03', '12', '13', '14'", "'200'", kId)) -
                                        Decimal::parse(soma("'12', '13', '14'", "'205'", kId));
        const QString noAno = liquidoDoDecimo.rescaled(2).toString();
        const bool nomeado = ditos.last().contains(L("258,33"));
        EXPECT_TRUE(noAno == L("2841.67") || (noAno == L("3100.00") && nomeado))
            << T(noAno) << "\n" << T(ditos);
        // The year's thirteenth taxes come to the tables on 2.841,67 (INSS
        // 255,75, income tax 51,14): what March withheld above them is named
        // once, by the first payroll that holds the rescission's thirteenth,
        // and none is named as owed by him.
        const QString todos = ditos.join(L("\n"));
        EXPECT_FALSE(todos.contains(L("não comporta, não descontados: 00000010"))) << T(todos);
        const QString ultimo13 = ditos.last();
        EXPECT_EQ(ultimo13.contains(L("00000010 (998 85,25; 999 12,99)")), !c.emDezembro) << T(ultimo13);
        exec(L("DELETE FROM FINANCEIRO WHERE MES = '14'"));
        exec(L("DELETE FROM MENSAL WHERE MES = '14'"));
        exec(L("DELETE FROM PARAMETROS WHERE MES = '14'"));
    }
}

// Not dismissed after all, he is as every colleague with a birth month's
// thirteenth: 13/2019 pays 200 of 3.100,00 and takes the advance back by
// 205, netting 0,00; its INSS and income tax on the whole thirteenth, 341,00
// and 64,13, are left out for the net. March withheld them already, apart:
// no debt of his, nothing named for the clerk to charge. Where March
// withheld none (no INSS there), the INSS is his to pay, and named.
// The fault: 13/2019 named 998 341,00 and 999 64,13 as "devidos pelo
// servidor": charged as told, twice.
TEST_F(AdiantamentoEmDezembro, TheThirteenthsPayrollNamesNoTaxTheAdvanceWithheld) {
    demite(kId, nullptr);
    const struct {
        const char* nome;
        bool inssEmMarco;
        const char* naoRetidos;
    } casos[] = {
        {"March withheld both", true, ""},
        {"March withheld no INSS", false, "00000010 (998 341,00)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.inssEmMarco)
            exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '03' AND IDEVENTO = '995'"), {L(kId)});
        const folha::RelatorioFolha r = roda("13", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(pelaFolha(kId, "13")), "200|3100.00; 205|3100.00; líquido 0.00");
        EXPECT_EQ(T(r.naoRetidos), c.naoRetidos) << T(r.avisos());
    }
}

namespace {

// An organisation that pays an advance of the thirteenth during the year
// (200) and takes it back in the thirteenth's payroll (205, posted there as
// it posts it for everyone).
class AdiantamentoDoAno : public DecimoFixture {
protected:
    static constexpr const char* kId = "00000010";
    void SetUp() override {
        DecimoFixture::SetUp();
        adiantamento();
    }
    // 13/2019 generated from December, 205 posted and run.
    folha::RelatorioFolha rodaODecimo() {
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        EXPECT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        return roda("13", "2019");
    }
};

}  // namespace

// Salary 3.100,00 since 2010; the whole thirteenth advanced in December,
// with its INSS 341,00 and income tax 64,13 withheld apart (995, 996):
// - born in December, the birth month's thirteenth paid by December's payroll;
// - paid by a complementary payroll of December (14/2019, SEFIP 12/2019).
// The thirteenth's payroll pays 200 3.100,00 and takes it back by 205: the
// net is 0,00 and its INSS and income tax are left out. December withheld
// them already: no debt of his, nothing named, as for an advance in March.
// The fault: 13/2019 names 998 341,00 and 999 64,13 as "devidos pelo
// servidor": charged as told, twice. What the year's advance withheld is
// read over the year's payrolls but those of December, the thirteenth's own
// SEFIP month, which hold it only for a bond dismissed in December.
TEST_F(AdiantamentoDoAno, TheThirteenthsPayrollNamesNoTaxADecemberAdvanceWithheld) {
    struct Caso {
        const char* nome;
        bool complementar;
    };
    const Caso casos[] = {
        {"born in December", false},
        {"paid by a complementary payroll of December", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        plano("3100");
        servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S", c.complementar ? "1985-03-15" : "1985-12-15");
        periodo("11", "2019");
        mensal(kId, "11", "2019", "SIT");
        exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S'"));
        ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
        periodo("12", "2019", "ABERTA", "11", "2019");
        ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        const char* adiantou = "12";
        if (c.complementar) {
            periodo("14", "2019", "ABERTA", "12", "2019", "12", "2019");
            ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            decimoDigitado(kId, "14", "3100");
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
            adiantou = "14";
        }
        ASSERT_EQ(T(decimoDe(kId, adiantou)), "3100.00|341.00|64.13");
        const folha::RelatorioFolha r = rodaODecimo();
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(pelaFolha(kId, "13")), "200|3100.00; 205|3100.00; líquido 0.00");
        EXPECT_EQ(T(r.naoRetidos), "") << T(r.avisos());
    }
}

// Salary 1.761,81 since 2010. July pays an advance of 1.751,81 (INSS 8 % =
// 140,14 apart), and a complementary payroll of July (14/2019) the 10,00
// left: the month's thirteenth, 1.761,81, falls in the 9 % band, 158,56, a
// share of 18,42 of which 14/2019's pay bears 10,00. 14/2019 withholds 10,00
// and names 8,42 as owed by him. The thirteenth's payroll pays 200 1.761,81,
// takes it all back by 205 and nets 0,00: its INSS, 158,56 on the same
// thirteenth, is left out. Of it, 150,14 was withheld and 8,42 named
// already: nothing more is owed, and nothing is named again.
// The fault: 13/2019 names 998 8,42 as "devidos pelo servidor" too; the
// clerk, doing as both runs tell him, charges the 8,42 twice. Only what the
// advance's payrolls withheld is taken off what 13/2019 names, not what they
// named themselves.
TEST_F(AdiantamentoDoAno, WhatTheAdvancesPayrollNamedAsOwedIsNotNamedAgain) {
    plano("1761.81");
    servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    periodo("07", "2019");
    mensal(kId, "07", "2019", "SIT");
    decimoDigitado(kId, "07", "1751.81");
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    decimoDigitado(kId, "14", "10");
    const folha::RelatorioFolha complementar = roda("14", "2019");
    ASSERT_EQ(complementar.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(decimoDe(kId, "07") + L(" ") + decimoDe(kId, "14")), "1751.81|140.14|0.00 10.00|10.00|0.00");
    ASSERT_EQ(T(complementar.naoRetidos), "00000010 (995 8,42)");
    periodo("11", "2019", "ABERTA", "07", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    const folha::RelatorioFolha r = rodaODecimo();
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(pelaFolha(kId, "13")), "200|1761.81; 205|1761.81; líquido 0.00");
    EXPECT_EQ(T(r.naoRetidos), "") << T(r.avisos());
}

}  // namespace test_AdiantamentoTomadoNoDecimo
