// A rescission's thirteenth: posted as the posting dialog posts event 200 (an
// automatic row at 0,00), the run calculates it for an employee dismissed in
// the month the payroll stands for, as the thirteenth's own payroll would,
// for the months served up to the dismissal, and pays it once a year; the
// thirteenth's payroll pays a December rescission only what it did not; and
// no payroll withholds more than its net can bear. The 2019 tables: INSS 8/9/11 %
// up to 1.751,81/2.919,72/5.839,45; IRRF 7,5/15 % above 1.903,98/2.826,65 less
// 142,80/354,80.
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

    // Typed by hand, the amount is the clerk's.
    exec(L("UPDATE FINANCEIRO SET N_VALOR = 800, AUTOMATICA = 'N' WHERE MES = '05' AND IDEVENTO = '200'"));
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'05'", "'200'")), T(L("800.00")));
    EXPECT_EQ(T(soma("'05'", "'995'")), T(L("64.00")));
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
