// A rescission's thirteenth: posted as the posting dialog posts event 200 (an
// automatic row at 0,00), the run calculates it for an employee dismissed in
// the month the payroll stands for, as the thirteenth's own payroll would,
// for the months served up to the dismissal, and pays it once a year; the
// thirteenth's payroll pays a December rescission only what it did not; and
// no payroll withholds more than its net can bear. The 2019 tables: INSS 8/9/11 %
// up to 1.751,81/2.919,72/5.839,45; IRRF 7,5/15 % above 1.903,98/2.826,65 less
// 142,80/354,80.
#include <algorithm>

#include "payroll/DecimoFixture.h"

namespace test_DecimoDaRescisao {

using folha::Desfecho;
using folha::Processamento;

namespace {

class DecimoDaRescisao : public DecimoFixture {
protected:
    // "thirteenth|its INSS|its income tax" over the payrolls given.
    QString decimo(const char* meses) {
        return soma(meses, "'200'") + L("|") + soma(meses, "'995'") + L("|") + soma(meses, "'996'");
    }
    QString referencia(const char* id, const char* mes) {
        return linhas(L("SELECT REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"
                        " AND IDEVENTO = '200'"),
                      {L(id), L(mes)})
            .value(0);
    }
    void limpa(const char* meses) {
        exec(L("DELETE FROM FINANCEIRO WHERE ANO = '2019' AND MES IN (%1)").arg(L(meses)));
        exec(L("DELETE FROM MENSAL WHERE ANO = '2019' AND MES IN (%1)").arg(L(meses)));
    }
};

// Salary 3.100,00 since 2010, dismissed on 20/05/2019: May pays 20 days.
// Complementary payroll 14/2019 stands for May.
class RescisaoEmMaio : public DecimoDaRescisao {
protected:
    void SetUp() override {
        DecimoDaRescisao::SetUp();
        plano("3100");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        servidor("00000007", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        mensal("00000007", "04", "2019", "SIT");
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
        demite("00000007", "2019-05-20");
    }
};

// Salary 3.000,00 since 2010, dismissed on 15/12/2019; 13/2019 stands for December.
class RescisaoEmDezembro : public DecimoDaRescisao {
protected:
    void SetUp() override {
        DecimoDaRescisao::SetUp();
        plano("3000");
        periodo("11", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        servidor("00000009", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        mensal("00000009", "11", "2019", "SIT");
        ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
        demite("00000009", "2019-12-15");
    }
};

}  // namespace

// The thirteenth is 5/12 of 3.100,00, 1.291,67, taxed apart: INSS 103,33 (8 %)
// and no income tax. The same posted in May's payroll or in 14/2019, in
// either order of the runs, and posted in both it is paid once.
TEST_F(RescisaoEmMaio, TheRunCalculatesTheThirteenthPostedWithoutAnAmount) {
    struct Caso {
        const char* nome;
        bool complementarAntes;   // 14/2019 generated and run before May is generated
        bool emMaio, naComplementar;   // where 200 is posted
    };
    const Caso casos[] = {
        {"in May", false, true, false},
        {"in 14/2019, May first", false, false, true},
        {"in 14/2019, 14/2019 first", true, false, true},
        {"in both, May first", false, true, true},
        {"in both, 14/2019 first", true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa("'05', '14'");
        auto geraMaio = [&] {
            ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
            if (c.emMaio) lancaDecimo("00000007", "05");
        };
        auto geraComplementar = [&] {
            ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            if (c.naComplementar) lancaDecimo("00000007", "14");
        };
        if (c.complementarAntes) {
            geraComplementar();
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
            geraMaio();
        } else {
            geraMaio();
            geraComplementar();
        }
        // Whatever was run before, each payroll once more: nothing changes.
        for (int vez = 0; vez < 2; ++vez) {
            const folha::RelatorioFolha r = roda("05", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
            EXPECT_FALSE(r.avisos().contains(L("evento 200"))) << qPrintable(r.avisos());
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
            EXPECT_EQ(T(decimo("'05', '14'")), T(L("1291.67|103.33|0.00")));
        }
        const char* onde = c.emMaio ? "05" : "14";
        EXPECT_EQ(T(referencia("00000007", onde)), T(L("05 - 1/12")));
        // May's own pay keeps its taxes: 2.000,00 for 20 days.
        EXPECT_EQ(T(soma("'05', '14'", "'998'")), T(L("180.00")));
    }
}

// The employee form gives the same figure as soon as the posting is saved.
TEST_F(RescisaoEmMaio, TheEmployeeFormCalculatesItAsTheRunDoes) {
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancaDecimo("00000007", "05");
    folha::ContextoFolha c;
    c.competencia = regras::Competencia(L("05"), L("2019"));
    c.eventosSistema = opcoes("05", "2019").eventosSistema;
    const folha::Alteracoes a = folha::CalculaUmServidor(conexao(), c, instantaneo(L("00000007"), "05", "2019"));
    QStringList decimos;
    for (const folha::Lancamento& l : a.linhas)
        if (l.idevento == L("200") || l.idevento == L("995") || l.idevento == L("996"))
            decimos << l.idevento + L("|") + l.valor.rescaled(2).toString() + L("|") + l.referencia;
    EXPECT_EQ(T(decimos), T((QStringList{L("200|1291.67|05 - 1/12"), L("995|103.33|8,00%"), L("996|0.00|0,00%")})));
    EXPECT_FALSE(a.decimoNaoCalculado);
}

// A birth month's thirteenth paid earlier in the year comes off; an amount
// typed into 200 stays as typed.
TEST_F(RescisaoEmMaio, WhatTheYearAlreadyPaidComesOffAndATypedAmountStays) {
    decimoDigitado("00000007", "04", "1000");
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancaDecimo("00000007", "05");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'05'", "'200'")), T(L("291.67")));
    EXPECT_EQ(T(referencia("00000007", "05")), T(L("05 - 1/12")));

    // More paid already than is due: nothing, never below 0, and what was
    // paid above it, which no 205 of the registry can take back, is named.
    exec(L("UPDATE FINANCEIRO SET N_VALOR = 2000 WHERE MES = '04' AND IDEVENTO = '200'"));
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'05'", "'200'")), T(L("0.00")));
    EXPECT_EQ(T(r.decimosAMaior), T(L("00000007 (708,33)")));

    // Typed by hand, the amount is the clerk's; its INSS is the year's
    // thirteenth's, April's 2.000,00 and May's 800,00, 9 % of 2.800,00 =
    // 252,00, less the 80,00 April withheld when it paid 1.000,00.
    exec(L("UPDATE FINANCEIRO SET N_VALOR = 800, AUTOMATICA = 'N' WHERE MES = '05' AND IDEVENTO = '200'"));
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'05'", "'200'")), T(L("800.00")));
    EXPECT_EQ(T(soma("'05'", "'995'")), T(L("172.00")));
}

// Posted where no run calculates it, the row is neither paid nor dropped
// unseen: it stays at 0,00, the run names it, and once the dismissal is
// typed the run pays it.
TEST_F(RescisaoEmMaio, AThirteenthNoRunCalculatesStaysAndIsNamed) {
    demite("00000007", "2019-06-20");
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancaDecimo("00000007", "05");
    folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(r.decimosNaoCalculados), T(QStringList{L("00000007")}));
    EXPECT_TRUE(r.avisos().contains(L("Atenção, evento 200 (décimo terceiro) lançado sem valor, que esta folha não"
                                      " calcula, mantido em 0,00: 00000007.")))
        << qPrintable(r.avisos());
    EXPECT_EQ(T(linhas(L("SELECT N_VALOR, AUTOMATICA FROM FINANCEIRO WHERE MES = '05' AND IDEVENTO = '200'"))), T(QStringList{L("0.00|S")}));
    EXPECT_EQ(T(soma("'05'", "'995', '996'")), T(L("0.00")));
    EXPECT_EQ(T(totais("00000007", "05", "2019")), T(L("3100.00|405.13|2694.87|ATIVO")));

    // The dismissal moved into May: the same row is the rescission's thirteenth.
    demite("00000007", "2019-05-20");
    r = roda("05", "2019");
    EXPECT_TRUE(r.decimosNaoCalculados.isEmpty());
    EXPECT_EQ(T(decimo("'05'")), T(L("1291.67|103.33|0.00")));
}

// A December rescission pays the thirteenth of the months served; the
// thirteenth's payroll then pays only what it did not, taxed with it: the
// year's thirteenth 3.000,00, its INSS 330,00 (11 %) and its income tax
// 57,45 (7,5 % of 2.670,00, less 142,80), whichever is run first.
TEST_F(RescisaoEmDezembro, AThirteenthPaidByADecemberRescissionIsNotPaidAgain) {
    struct Caso {
        const char* nome;
        bool digitado;     // 2.750,00 typed; otherwise posted without an amount
        bool decimoAntes;  // 13/2019 generated and run before December is run
        const char* dezembro;  // what December pays: thirteenth|995|996
        const char* treze;     // what 13/2019 pays: 200|998|999
    };
    const Caso casos[] = {
        {"typed, December first", true, false, "2750.00|247.50|44.89", "250.00|82.50|12.56"},
        {"typed, 13/2019 first", true, true, "2750.00|247.50|44.89", "250.00|82.50|12.56"},
        {"posted, December first", false, false, "3000.00|330.00|57.45", "0.00|0.00|0.00"},
        {"posted, 13/2019 first", false, true, "3000.00|330.00|57.45", "0.00|0.00|0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa("'12', '13'");
        ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        if (c.digitado)
            decimoDigitado("00000009", "12", "2750");
        else
            lancaDecimo("00000009", "12");
        folha::RelatorioFolha r;
        if (c.decimoAntes) {
            ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
            r = roda("12", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
            EXPECT_EQ(T(r.decimosRecalculados), T(QStringList{L("13/2019")})) << qPrintable(r.avisos());
        } else {
            ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
            r = roda("13", "2019", Processamento::Decimo);
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        }
        // Run again, in the other order: nothing changes.
        ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
        r = roda("12", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        const QString dezembro = soma("'12'", "'200'") + L("|") + soma("'12'", "'995'") + L("|") + soma("'12'", "'996'");
        const QString treze = soma("'13'", "'200'") + L("|") + soma("'13'", "'998'") + L("|") + soma("'13'", "'999'");
        EXPECT_EQ(T(dezembro), T(L(c.dezembro)));
        EXPECT_EQ(T(treze), T(L(c.treze)));
        // The year's thirteenth, its INSS and its income tax, once.
        EXPECT_EQ(T(soma("'12', '13'", "'200'") + L("|") + soma("'12', '13'", "'995'") + L("+") + soma("'13'", "'998'") +
                      L("|") + soma("'12', '13'", "'996'") + L("+") + soma("'13'", "'999'")), T(L("3000.00|") + dezembro.section(L("|"), 1, 1) + L("+") + treze.section(L("|"), 1, 1) + L("|") +
                      dezembro.section(L("|"), 2, 2) + L("+") + treze.section(L("|"), 2, 2)));
        r = roda("13", "2019");
        if (c.digitado) {
            EXPECT_EQ(T(r.decimosDaRescisao), T(QStringList{L("00000009 (2.750,00)")}));
            EXPECT_TRUE(r.avisos().contains(L("Atenção, décimo terceiro pago em rescisão do ano, descontado do que"
                                              " esta folha paga: 00000009 (2.750,00).")))
                << qPrintable(r.avisos());
        }
    }
}

// The employee form, calculating him in December once period 13 holds him,
// says that period 13 is to be calculated again.
TEST_F(RescisaoEmDezembro, TheEmployeeFormNamesTheThirteenthsPayrollToRunAgain) {
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    lancaDecimo("00000009", "12");
    folha::ContextoFolha c;
    c.competencia = regras::Competencia(L("12"), L("2019"));
    c.eventosSistema = opcoes("12", "2019").eventosSistema;
    EXPECT_TRUE(folha::CalculaUmServidor(conexao(), c, instantaneo(L("00000009"), "12", "2019")).decimosACalcular.isEmpty());
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(folha::CalculaUmServidor(conexao(), c, instantaneo(L("00000009"), "12", "2019")).decimosACalcular),
              T(QStringList{L("13/2019")}));
}

// A payroll's share of the month's INSS can be more than it pays: May pays
// 2.900,00 (INSS 261,00, 9 %) and 14/2019 30,00 more, which lifts the month
// to 11 %, 322,30. 14/2019 withholds what its net allows, 30,00, names the
// 31,30 it could not, and nets 0,00, in either order of the runs; the month
// never withholds more than the tables on its whole base.
TEST_F(DecimoDaRescisao, NoPayslipNetsBelowZero) {
    plano("2900");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
    periodo("15", "2019", "ABERTA", "04", "2019", "05", "2019");
    servidor("00000032", "2010-03-01");
    mensal("00000032", "04", "2019", "SIT");
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    for (const bool complementarAntes : {false, true}) {
        SCOPED_TRACE(complementarAntes ? "14/2019 first" : "May first");
        limpa("'05', '14', '15'");
        folha::RelatorioFolha r;
        auto complementar = [&] {
            ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            lancamento("00000032", "14", "2019", "300", "N", "C", "30", 1, 1);
        };
        if (complementarAntes) {
            complementar();
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
            r = roda("05", "2019", Processamento::Mensal);
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
            EXPECT_EQ(T(r.naoRetidos), T(QStringList{L("14/2019 00000032 (998 31,30)")})) << qPrintable(r.avisos());
        } else {
            ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
            complementar();
            r = roda("14", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
            EXPECT_EQ(T(r.naoRetidos), T(QStringList{L("00000032 (998 31,30)")})) << qPrintable(r.avisos());
        }
        EXPECT_TRUE(r.avisos().contains(L("Atenção, INSS, RPPS e IRRF que o pagamento da folha não comporta, não"
                                          " descontados: ")))
            << qPrintable(r.avisos());
        EXPECT_EQ(T(totais("00000032", "05", "2019")), T(L("2900.00|316.13|2583.87|ATIVO")));
        EXPECT_EQ(T(totais("00000032", "14", "2019")), T(L("30.00|30.00|0.00|ATIVO")));
        EXPECT_EQ(T(soma("'05', '14'", "'998'")), T(L("291.00")));
        EXPECT_EQ(T(soma("'05', '14'", "'999'")), T(L("55.13")));

        // A later complementary payroll of the month that has the net takes the rest.
        ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento("00000032", "15", "2019", "300", "N", "C", "100", 1, 1);
        r = roda("15", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_TRUE(r.naoRetidos.isEmpty()) << qPrintable(r.avisos());
        // 11 % of 3.030,00.
        EXPECT_EQ(T(soma("'05', '14', '15'", "'998'")), T(L("333.30")));
        EXPECT_EQ(T(totais("00000032", "14", "2019")), T(L("30.00|30.00|0.00|ATIVO")));
    }
}

}  // namespace test_DecimoDaRescisao

namespace test_DecimoDaRescisao {

// A rescission's thirteenth tried the ways a clerk can reach it: the orders
// of the runs, changes made afterwards, the months of the year served, and
// what the person's pay is made of; and the thirteenth's payroll after a
// December rescission. Each case is judged by what the payrolls paid. The
// 2019 tables: INSS 8/9/11 % up to 1.751,81/2.919,72/5.839,45 (on the whole
// base); IRRF 7,5/15/22,5/27,5 % above 1.903,98/2.826,65/3.751,05/4.664,68
// less 142,80/354,80/636,13/869,36; 189,59 a dependant.

namespace {

class DecimoDaRescisaoNoAno : public DecimoFixture {
protected:
    // January of 2019 for the employees given, to be run by ate().
    void janeiro(const QStringList& ids, const char* chaves = "SIT") {
        periodo("01", "2019");
        for (const QString& id : ids) mensal(id.toLatin1().constData(), "01", "2019", chaves);
    }
    // January run, then each month up to `ultimo` generated from the one
    // before (and calculated by its generation); from `primeiro` on, the
    // months before it done already.
    void ate(int ultimo, int primeiro = 1) {
        if (primeiro == 1) {
            ASSERT_EQ(roda("01", "2019").desfecho, Desfecho::Concluido);
        }
        for (int m = std::max(primeiro, 2); m <= ultimo; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            const QByteArray antes = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", antes.constData(), "2019");
            ASSERT_EQ(roda(mes.constData(), "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        }
    }
    // Salary 3.000,00 since 2010 for the employees given: November run,
    // December generated from it, and the thirteenth's payroll 13/2019
    // (SEFIP month 12/2019) open, not generated yet.
    void novembro(const QStringList& ids) {
        plano("3000");
        periodo("11", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        int n = 0;
        for (const QString& id : ids) {
            const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".999.999-99";
            servidor(id.toLatin1().constData(), "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
            mensal(id.toLatin1().constData(), "11", "2019", "SIT");
        }
        ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    }
};

}  // namespace

// ------------------------------------------------------------ the year's base

// The rescission's thirteenth is the thirteenth's payroll's for the months
// served: a whole year's thirteenth is the month's pay, as the thirteenth's
// payroll pays a colleague who earns the same and stays, so five months of it
// are 5/12 of the month's pay, whatever that pay is made of. Each employee
// earns the same every month from January, and is dismissed on 20/05/2019;
// event 200 is posted without an amount in May.
// - salary 3.100,00 and a quinquênio of 5 % (155,00): the colleague's
//   thirteenth 3.255,00, 5/12 of it 1.356,25;
// - a function's commission of 1.000,00 beside the salary: 4.100,00, 1.708,33;
// - an elected official paid by subsidy (bond "6", event 102) of 3.100,00:
//   3.100,00, 1.291,67;
// - salary 3.100,00 and a salary difference of 100,00 (event 101, typed) paid
//   by complementary payroll 14/2019 for April: the month's salary is still
//   3.100,00, 1.291,67.
TEST_F(DecimoDaRescisaoNoAno, TheRescissionsThirteenthIsTheMonthsPayForTheMonthsServed) {
    plano("3100");
    funcao("0001", "1000");
    funcao("0002", "3100");
    struct Caso {
        const char* id;
        const char* colega;   // the same pay, not dismissed
        const char* nome;
        const char* doColega;   // what 13/2019 pays him
        const char* esperado;
    };
    const Caso casos[] = {
        {"00000001", "00000005", "a quinquênio", "3255.00", "1356.25"},
        {"00000002", "00000006", "a function's commission", "4100.00", "1708.33"},
        {"00000003", "00000007", "an elected official's subsidy", "3100.00", "1291.67"},
        {"00000004", "00000008", "a salary difference paid by a complementary payroll", "3100.00", "1291.67"},
    };
    QStringList ids;
    int n = 0;
    for (const Caso& c : casos) {
        for (const char* id : {c.id, c.colega}) {
            const QByteArray cpf = QByteArray::number(++n).rightJustified(3, '0') + ".222.222-22";
            servidor(id, "2010-03-01", cpf.constData(), nullptr, QByteArray(c.id) == "00000003" ? "6" : "1", "S");
            ids << L(id);
        }
    }
    janeiro(ids);
    for (const Caso& c : casos) {
        for (const char* id : {c.id, c.colega}) {
            if (QByteArray(c.id) == "00000001")
                exec(L("UPDATE MENSAL SET LANCA_QUINQUENIO = 'S' WHERE IDSERVIDOR = ?"), {L(id)});
            if (QByteArray(c.id) == "00000002")
                exec(L("UPDATE MENSAL SET LANCA_FUNCAO = 'S', IDFUNCAO = '0001' WHERE IDSERVIDOR = ?"), {L(id)});
            if (QByteArray(c.id) == "00000003")
                exec(L("UPDATE MENSAL SET IDFUNCAO = '0002', IDPCCS = NULL WHERE IDSERVIDOR = ?"), {L(id)});
        }
    }
    ate(5);
    periodo("14", "2019", "ABERTA", "04", "2019", "04", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000004", "14", "2019", "101", "N", "C", "100", 1, 1);
    lancamento("00000008", "14", "2019", "101", "N", "C", "100", 1, 1);
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        demite(c.id, "2019-05-20");
        lancaDecimo(c.id, "05");
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ate(12, 6);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(valor(c.colega, "13", "200")), c.doColega) << "the colleague's thirteenth";
        EXPECT_EQ(T(valor(c.id, "05", "200")), c.esperado);
    }
}

// What the year already paid of the thirteenth is the thirteenth of the
// year the payroll stands for. Complementary payroll 14/2019, whose SEFIP
// month is 12/2018, pays in January a difference of 500,00 of the 2018
// thirteenth (200 typed): it is 2018's. Salary 3.100,00, dismissed on
// 20/05/2019: the 2019 thirteenth is 5/12, 1.291,67, nothing of it paid yet.
TEST_F(DecimoDaRescisaoNoAno, LastYearsThirteenthPaidThisYearIsNotThisYears) {
    plano("3100");
    servidor("00000009", "2010-03-01");
    periodo("12", "2018");
    periodo("14", "2019", "ABERTA", "12", "2018", "12", "2018");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    mensal("00000009", "12", "2018", "SIT");
    mensal("00000009", "04", "2019", "SIT");
    ASSERT_EQ(roda("12", "2018").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    decimoDigitado("00000009", "14", "500");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor("00000009", "14", "200")), "500.00");
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    demite("00000009", "2019-05-20");
    lancaDecimo("00000009", "05");
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(decimoDe("00000009", "05")), "1291.67|103.33|0.00");
}

// A twelfth for every month of the year with fifteen days served or more,
// up to the dismissal, of the salary of 3.100,00: four months 1.033,33,
// three 775,00, five 1.291,67.
TEST_F(DecimoDaRescisaoNoAno, TheMonthsServedUpToTheDismissal) {
    plano("3100");
    struct Caso {
        const char* id;
        const char* nome;
        const char* admissao;
        const char* demissao;
        const char* afastamento;   // a leave: its first day and the day he came back
        const char* retorno;
        const char* esperado;
    };
    const Caso casos[] = {
        {"00000011", "dismissed on the 1st", "2010-03-01", "2019-05-01", nullptr, nullptr, "1033.33|04 - 1/12"},
        {"00000012", "dismissed on the 14th", "2010-03-01", "2019-05-14", nullptr, nullptr, "1033.33|04 - 1/12"},
        {"00000013", "dismissed on the 15th", "2010-03-01", "2019-05-15", nullptr, nullptr, "1291.67|05 - 1/12"},
        {"00000014", "dismissed on the last day", "2010-03-01", "2019-05-31", nullptr, nullptr, "1291.67|05 - 1/12"},
        {"00000015", "admitted on 10/02", "2019-02-10", "2019-05-20", nullptr, nullptr, "1033.33|04 - 1/12"},
        {"00000016", "admitted on 17/02", "2019-02-17", "2019-05-20", nullptr, nullptr, "775.00|03 - 1/12"},
        {"00000017", "away in February and March", "2010-03-01", "2019-05-20", "2019-02-01", "2019-04-01",
         "775.00|03 - 1/12"},
        {"00000018", "away 15 days of March", "2010-03-01", "2019-05-20", "2019-03-10", "2019-03-25",
         "1291.67|05 - 1/12"},
    };
    QStringList ids;
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".111.111-11";
        servidor(c.id, c.admissao, cpf.left(14).constData());
        ids << L(c.id);
        if (c.afastamento)
            exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', ?, ?)"),
                 {L(c.id), QDate::fromString(L(c.afastamento), Qt::ISODate),
                  QDate::fromString(L(c.retorno), Qt::ISODate)});
    }
    janeiro(ids);
    ate(5);
    for (const Caso& c : casos) {
        demite(c.id, c.demissao);
        lancaDecimo(c.id, "05");
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(linhas(L("SELECT N_VALOR, REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '05'"
                             " AND ANO = '2019' AND IDEVENTO = '200'"),
                           {L(c.id)})
                        .value(0)),
                  c.esperado);
    }
}

// Away from 01/04/2019 until the dismissal on 20/05/2019: May has no day
// worked, and the thirteenth is January to March's, 3/12 of 3.100,00 =
// 775,00. May's own payroll pays nothing; posted in complementary payroll
// 14/2019 of May, the thirteenth is paid there.
TEST_F(DecimoDaRescisaoNoAno, AwayUntilTheDismissalTheComplementaryPayrollPaysTheThirteenth) {
    plano("3100");
    servidor("00000051", "2010-03-01");
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES ('00000051', '01', '2019-04-01')"));
    janeiro({L("00000051")});
    ate(5);
    demite("00000051", "2019-05-20");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancaDecimo("00000051", "14");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(decimoDe("00000051", "14")), "775.00|62.00|0.00");
    EXPECT_EQ(T(linhas(L("SELECT SITUACAO, N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = '00000051' AND MES = '14'"))),
              "ATIVO|713.00");
    // Posted in May's own payroll too, May, first in the month, pays it,
    // though no day of May was worked, and 14/2019 nothing.
    lancaDecimo("00000051", "05");
    folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_TRUE(r.decimosNaoCalculados.isEmpty()) << T(r.avisos());
    EXPECT_EQ(T(decimoDe("00000051", "05")), "775.00|62.00|0.00");
    EXPECT_EQ(T(decimoDe("00000051", "14")), "0.00|0.00|0.00");
    EXPECT_EQ(T(linhas(L("SELECT SITUACAO, N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = '00000051' AND MES = '05'"))),
              "ATIVO|713.00");
}

// ------------------------------------------------------------ beside the rescission's thirteenth

// What stays as it was beside the rescission's thirteenth, salary 3.100,00
// since 2010, in May: the birth month's thirteenth (DECIMO_ANIV, born in
// May) is the whole year's, 3.100,00, INSS 11 % = 341,00, income tax 7,5 %
// of 2.759,00 less 142,80 = 64,13; born in May and dismissed on 20/05, 5/12,
// 1.291,67, INSS 8 % = 103,33; an amount typed into 200 for someone not
// dismissed stays as typed, 800,00, INSS 8 % = 64,00.
TEST_F(DecimoDaRescisaoNoAno, TheBirthMonthsAndATypedThirteenthStay) {
    plano("3100");
    struct Caso {
        const char* id;
        const char* nome;
        bool aniversario;
        const char* demissao;
        const char* digitado;
        const char* esperado;   // 200|995|996
    };
    const Caso casos[] = {
        {"00000101", "the birth month's", true, nullptr, nullptr, "3100.00|341.00|64.13"},
        {"00000102", "the birth month's, dismissed in it", true, "2019-05-20", nullptr, "1291.67|103.33|0.00"},
        {"00000103", "typed, not dismissed", false, nullptr, "800", "800.00|64.00|0.00"},
    };
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".333.333-33";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "N", "1980-05-10");
        mensal(c.id, "04", "2019", "SIT");
        if (c.aniversario) exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ?"), {L(c.id)});
    }
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        if (c.demissao) demite(c.id, c.demissao);
        if (c.digitado) decimoDigitado(c.id, "05", c.digitado);
    }
    for (int vez = 0; vez < 2; ++vez) {
        const folha::RelatorioFolha r = roda("05", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_FALSE(r.avisos().contains(L("evento 200"))) << qPrintable(r.avisos());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            EXPECT_EQ(T(decimoDe(c.id, "05")), c.esperado);
        }
    }
}

// ------------------------------------------------------------ December and the thirteenth's payroll

// A December dismissal paid the thirteenth there (posted without an amount:
// 3.000,00, INSS 330,00, income tax 57,45) and the thirteenth's payroll paid
// him nothing more. The dismissal is then taken out (typed by mistake), or
// moved to January, and December run again: December no longer pays the
// thirteenth (its 200 stays at 0,00, named), so the thirteenth's payroll owes
// him the whole 3.000,00, with INSS 330,00 (11 %) and income tax 57,45
// (7,5 % of 2.670,00 less 142,80). The year's thirteenth must stay 3.000,00
// whichever payroll pays it.
TEST_F(DecimoDaRescisaoNoAno, ADismissalTakenOutOfDecemberLeavesTheThirteenthToItsPayroll) {
    struct Caso {
        const char* id;
        const char* nome;
        const char* demissao;   // after the correction
    };
    const Caso casos[] = {
        {"00000021", "taken out", nullptr},
        {"00000022", "moved to January", "2020-01-10"},
    };
    novembro({L("00000021"), L("00000022")});
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        demite(c.id, "2019-12-15");
        lancaDecimo(c.id, "12");
    }
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(T(decimoDe(c.id, "12")), "3000.00|330.00|57.45");
        ASSERT_EQ(T(decimoDe(c.id, "13")), "0.00|0.00|0.00");
        demite(c.id, c.demissao);
    }
    const folha::RelatorioFolha r = roda("12", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(decimoDe(c.id, "12")), "0.00|0.00|0.00");
        EXPECT_EQ(T(decimoDe(c.id, "13")), "3000.00|330.00|57.45") << qPrintable(r.avisos());
    }
}

// Dismissed on 15/12/2019 and paid in January by complementary payroll
// 14/2020, whose SEFIP month is 12/2019: it stands for December, so the
// rescission's thirteenth posted there is December's, 3.000,00 (12/12), INSS
// 330,00, income tax 57,45, and the thirteenth's payroll 13/2019 pays
// nothing more. 14/2020 is paid and closed in January. Posted in December's
// payroll too, before 14/2020 or after it was closed, the thirteenth is paid
// once.
TEST_F(DecimoDaRescisaoNoAno, AComplementaryPayrollOfTheNextYearStandingForDecember) {
    struct Caso {
        const char* id;
        const char* nome;
        bool emDezembro;   // 200 posted in December as well
        bool dezembroPrimeiro;
    };
    const Caso casos[] = {
        {"00000111", "posted in 14/2020 alone", false, false},
        {"00000112", "posted in both, December first", true, true},
        {"00000113", "posted in both, December after 14/2020 closed", true, false},
    };
    QStringList ids;
    for (const Caso& c : casos) ids << L(c.id);
    novembro(ids);
    periodo("14", "2020", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) demite(c.id, "2019-12-15");
    ASSERT_EQ(roda("14", "2020", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos)
        if (c.emDezembro && c.dezembroPrimeiro) lancaDecimo(c.id, "12");
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) lancaDecimo(c.id, "14", "2020");
    ASSERT_EQ(roda("14", "2020").desfecho, Desfecho::Concluido);
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '14' AND ANO = '2020'"));
    for (const Caso& c : casos)
        if (c.emDezembro && !c.dezembroPrimeiro) lancaDecimo(c.id, "12");
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto doPeriodo = [&](const char* mes, const char* ano, const char* e1, const char* e2, const char* e3) {
            QStringList r;
            for (const char* e : {e1, e2, e3})
                r << linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                              " AND ANO = ? AND IDEVENTO = ?"),
                            {L(c.id), L(mes), L(ano), L(e)})
                         .value(0);
            return r.join(L("|"));
        };
        const QString dezembro = doPeriodo("12", "2019", "200", "995", "996");
        const QString complementar = doPeriodo("14", "2020", "200", "995", "996");
        const QString treze = doPeriodo("13", "2019", "200", "998", "999");
        const Decimal ano = Decimal::parse(dezembro.section(L("|"), 0, 0)) +
                            Decimal::parse(complementar.section(L("|"), 0, 0)) + Decimal::parse(treze.section(L("|"), 0, 0));
        EXPECT_EQ(T(ano.rescaled(2).toString()), "3000.00")
            << "12/2019 " << T(dezembro) << ", 14/2020 " << T(complementar) << ", 13/2019 " << T(treze);
    }
}

// The thirteenth's payroll paid him the whole 3.000,00 and was closed before
// the dismissal on 15/12/2019 was typed: the rescission's thirteenth posted
// in December is what is due less what it paid, 0,00, with no tax of its
// own, and the run says the closed payroll stays as it is.
TEST_F(DecimoDaRescisaoNoAno, AThirteenthsPayrollClosedBeforeTheDecemberRescission) {
    novembro({L("00000121")});
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '13'"));
    demite("00000121", "2019-12-15");
    lancaDecimo("00000121", "12");
    const folha::RelatorioFolha r = roda("12", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(decimoDe("00000121", "12")), "0.00|0.00|0.00");
    EXPECT_EQ(T(decimoDe("00000121", "13")), "3000.00|330.00|57.45");
    EXPECT_EQ(T(r.decimosFechados), "13/2019") << qPrintable(r.avisos());
    EXPECT_EQ(T(r.decimosAPagar.join(L("; "))), "") << qPrintable(r.avisos());
}

// The thirteenth's payroll already paid a December dismissal his
// thirteenth (3.000,00, 12/12: December's fifteen days count) when the clerk
// posts 200 in December on the employee form and saves. The form calculates
// him alone: December pays the rescission's thirteenth, 3.000,00, leaving
// the thirteenth's payroll to take it off at its next run, so the form must
// say that 13/2019 is to be calculated again, as it does for a complementary
// payroll of the month; saved as it stands, the two payrolls pay 6.000,00.
TEST_F(DecimoDaRescisaoNoAno, TheEmployeeFormNamesTheThirteenthsPayrollToCalculateAgain) {
    novembro({L("00000041")});
    demite("00000041", "2019-12-15");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(decimoDe("00000041", "13")), "3000.00|330.00|57.45");
    lancaDecimo("00000041", "12");
    folha::ContextoFolha c;
    c.competencia = regras::Competencia(L("12"), L("2019"));
    c.eventosSistema = opcoes("12", "2019").eventosSistema;
    const folha::Alteracoes a = folha::CalculaUmServidor(conexao(), c, instantaneo(L("00000041"), "12", "2019"));
    QString dezembro;
    for (const folha::Lancamento& l : a.linhas)
        if (l.idevento == L("200")) dezembro = l.valor.rescaled(2).toString();
    EXPECT_EQ(T(dezembro), "3000.00");
    EXPECT_TRUE(a.decimosACalcular.contains(L("13/2019"))) << T(a.decimosACalcular);
}

// ------------------------------------------------------------ the own regime

// The own regime's contribution (RPPS, 11 % of the whole pay) of a December
// rescission, salary 3.000,00 since 2010, dismissed on 15/12/2019, and the
// thirteenth's payroll after it:
// - 2.750,00 typed into December: 994 302,50, 996 7,5 % of 2.447,50 less
//   142,80 = 40,76; 13/2019 pays 250,00 with 997 330,00 - 302,50 = 27,50 and
//   999 57,45 - 40,76 = 16,69 (7,5 % of 3.000,00 - 330,00, less 142,80);
// - posted without an amount: December pays 3.000,00, 994 330,00, 996 57,45,
//   and 13/2019 nothing;
// - a colleague who stays: 13/2019 pays 3.000,00, 997 330,00, 999 57,45.
TEST_F(DecimoDaRescisaoNoAno, TheOwnRegimesThirteenthOfADecemberRescission) {
    exec(L("INSERT INTO RPPS (IDRPPS, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_INICIAL2, N_FINAL2, N_ALIQUOTA2,"
           " N_INICIAL3, N_FINAL3, N_ALIQUOTA3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4, N_RPPS_PATRONAL, D_DATA)"
           " VALUES ('0001', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9999999999999.99, 11, 22, '2019-01-01')"));
    plano("3000");
    struct Caso {
        const char* id;
        const char* nome;
        const char* dezembro;   // typed into December; nullptr: posted without an amount
        bool demitido;
        const char* esperado;   // December's 200|994|996, then 13/2019's 200|997|999
    };
    const Caso casos[] = {
        {"00000451", "2.750,00 typed into December", "2750", true, "2750.00|302.50|40.76 250.00|27.50|16.69"},
        {"00000452", "posted without an amount", nullptr, true, "3000.00|330.00|57.45 0.00|0.00|0.00"},
        {"00000453", "a colleague who stays", nullptr, false, "0.00|0.00|0.00 3000.00|330.00|57.45"},
    };
    periodo("11", "2019");
    periodo("12", "2019", "ABERTA", "11", "2019");
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".777.777-77";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "11", "2019", "SRT");
    }
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        if (!c.demitido) continue;
        rescindeEmDezembro(c.id, c.dezembro);
    }
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(soma("'12'", "'200'", c.id) + L("|") + soma("'12'", "'994'", c.id) + L("|") +
                    soma("'12'", "'996'", c.id) + L(" ") + soma("'13'", "'200'", c.id) + L("|") +
                    soma("'13'", "'997'", c.id) + L("|") + soma("'13'", "'999'", c.id)),
                  c.esperado);
        EXPECT_EQ(T(peloFormulario(c.id, "13")), T(pelaFolha(c.id, "13"))) << "the employee form";
    }
}

}  // namespace test_DecimoDaRescisao
