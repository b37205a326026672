// A thirteenth's payroll closed, then a month of its year changed: the
// closed payroll stays as it is, and the runs name, by bond, what it no
// longer pays that it would pay now, for the clerk to pay as event 200 in a
// complementary payroll. The clerk follows every message to the letter, in
// the orders he can take, by the runs or by the employee form's save; each
// case is judged only by what every payroll of the year paid against what is
// due, the closed payroll's own rows left byte for byte as they were. A
// disabled test's comment says the steps, what was paid and what is right.
#include <QRegularExpression>
#include <functional>
#include <string>

#include "payroll/DecimoFechadoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_DecimoFechadoNomeado {

using folha::Processamento;

namespace {

class DecimoFechadoNomeado : public DecimoFechadoFixture {};

}  // namespace

// 13/2019 run and closed as soon as "Parâmetros" lets him, then a month of
// the year changed and run, by the clerk who pays at once what a run names.
// Due, 3.100,00 a year (2.000,00 the main bond): a month not worked leaves
// out a twelfth; a dismissal on the 20th counts its month; a dismissal in
// the thirteenth's year cuts it at its month, the rescission's thirteenth
// taking off what 13/2019 paid (205).
// - the birth month's thirteenth switched off in June, by the run or on the
//   employee form (which names 13/2019 and June's run): June no longer pays
//   3.100,00, 13/2019 took it back (205): 3.100,00 named;
// - a leave over June of the second bond: 2.841,67 named on it; of the main
//   bond, 1.833,33 (11/12 of 2.000,00) named on the main bond; of both, each
//   on its own;
// - a dismissal on 20/07 whose rescission paid 1.808,33 (7/12), 13/2019 run
//   meanwhile (it paid him nothing), then removed (by the run, or on the
//   employee form of July, which names 13/2019 and July's run) or moved to
//   20/12: July takes back its 1.808,33, 3.100,00 named;
// - a dismissal typed only after 13/2019 closed, on 20/07 or 20/06: nothing
//   named, the rescission takes back the 1.291,67 or 1.550,00 13/2019 paid
//   above 7/12 or 6/12;
// - a leave over May typed late and followed, June and July held
//   ("SUSTADO") until run: June's birth month pays 11/12; the leave then
//   removed, whole.
// Whatever was named is paid once: once paid, every payroll of the year run
// again names nothing. The closed payroll's rows never change.
TEST_F(DecimoFechadoNomeado, WhatTheClosedThirteenthNoLongerPaysIsNamedOnceOnItsBondAndPaidAsToldTheYearIsRight) {
    struct Caso {
        const char* nome;
        NoAno x;
        bool segundo;                         // the person has the main bond 00000006
        std::function<void()> antes;          // before 13/2019 is run and closed
        std::function<QString()> muda;        // once closed: what the employee form said, if it was used
        const char* formDiz;                  // ... the form names 13/2019 closed and this month's run
        QStringList meses;                    // the months the clerk runs then
        QStringList nomeados;                 // what the runs named, paid as told
        const char* ano;                      // what the returns read of the year, by bond
    };
    auto demitidoEmJulho = [this] {
        demissao("2019-07-20");
        balconista({L("07")});
    };
    const Caso casos[] = {
        {"birth month switched off, June run", NoAno::Aniversario, false, {},
         [this] {
             exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'N' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
             return QString();
         },
         nullptr, {L("06")}, {L("13/2019 00000005 (200 3.100,00)")}, "00000005 3100.00"},
        {"birth month switched off on the employee form", NoAno::Aniversario, false, {},
         [this] {
             return SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores& dm) {
                        dm.cdsMensal().fieldByName(L("DECIMO_ANIV")).setAsString(L("N"));
                    }).join(u'\n');
         },
         "06/2019", {L("06")}, {L("13/2019 00000005 (200 3.100,00)")}, "00000005 3100.00"},
        {"a leave over June of the second bond", NoAno::Aniversario, true, {},
         [this] {
             licencaDe(kId, "2019-06-01", "2019-07-01");
             return QString();
         },
         nullptr, {L("06")}, {L("13/2019 00000005 (200 2.841,67)")}, "00000005 2841.67; 00000006 2000.00"},
        {"a leave over June of both bonds", NoAno::Aniversario, true, {},
         [this] {
             licencaDe(kId, "2019-06-01", "2019-07-01");
             licencaDe(kPrincipal, "2019-06-01", "2019-07-01");
             return QString();
         },
         nullptr, {L("06")}, {L("13/2019 00000005 (200 2.841,67)"), L("13/2019 00000006 (200 1.833,33)")},
         "00000005 2841.67; 00000006 1833.33"},
        {"a leave over June of the main bond", NoAno::Aniversario, true, {},
         [this] {
             licencaDe(kPrincipal, "2019-06-01", "2019-07-01");
             return QString();
         },
         nullptr, {L("06")}, {L("13/2019 00000006 (200 1.833,33)")}, "00000005 3100.00; 00000006 1833.33"},
        {"a dismissal on 20/07, its rescission paid, removed", NoAno::Nada, false, demitidoEmJulho,
         [this] {
             demissao(nullptr);
             return QString();
         },
         nullptr, {L("07")}, {L("13/2019 00000005 (200 3.100,00)")}, "00000005 3100.00"},
        {"the same removed on the employee form of July", NoAno::Nada, false, demitidoEmJulho,
         [this] {
             return SalvaNoCadastro(conexao(), L(kId), L("07"), [](TdmServidores& dm) {
                        dm.cdsServidores().fieldByName(L("D_DEMISSAO")).clear();
                    }).join(u'\n');
         },
         "07/2019", {L("07")}, {L("13/2019 00000005 (200 3.100,00)")}, "00000005 3100.00"},
        {"a dismissal on 20/07, its rescission paid, moved to 20/12", NoAno::Nada, false, demitidoEmJulho,
         [this] {
             demissao("2019-12-20");
             return QString();
         },
         nullptr, {L("07")}, {L("13/2019 00000005 (200 3.100,00)")}, "00000005 3100.00"},
        {"a dismissal on 20/07 typed once 13/2019 closed", NoAno::Nada, false, {},
         [this] {
             demissao("2019-07-20");
             return QString();
         },
         nullptr, {L("07")}, {}, "00000005 1808.33"},
        {"a dismissal on 20/06 typed once 13/2019 closed", NoAno::Nada, false, {},
         [this] {
             demissao("2019-06-20");
             return QString();
         },
         nullptr, {L("06")}, {}, "00000005 1550.00"},
        {"a leave over May holding June and July", NoAno::Aniversario, false, {},
         [this] {
             licenca("2019-05-01", "2019-06-01");
             return QString();
         },
         nullptr, {L("05")}, {}, "00000005 2841.67"},
        {"a leave over May holding June and July, then removed", NoAno::Aniversario, false, {},
         [this] {
             licenca("2019-05-01", "2019-06-01");
             balconista({L("05")});
             exec(L("DELETE FROM SUSTADO WHERE IDSERVIDOR = ?"), {L(kId)});
             return QString();
         },
         nullptr, {L("05")}, {}, "00000005 3100.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.x, c.segundo ? std::function<void()>([this] { segundoVinculo(); }) : std::function<void()>());
        pagos.clear();
        proxima = 14;
        if (c.segundo) {
            exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kPrincipal)});
            for (const char* m : {"06", "07"}) calculaMes(L(m));
        }
        if (c.antes) c.antes();
        decimoDaPessoa();
        fechaSePuder("13");
        ASSERT_TRUE(fechada("13"));
        const std::string fechado = decimoFechado();
        const QString form = c.muda();
        if (c.formDiz) {
            EXPECT_TRUE(form.contains(L("fechada, que fica como está: 13/2019"))) << c.formDiz << ": " << qPrintable(form);
        }
        const Ditos ditos = balconista(c.meses);
        EXPECT_EQ(T(pagos), T(c.nomeados)) << avisos(ditos);
        EXPECT_EQ(declarado(), c.ano) << doAno() << "\n" << avisos(ditos);
        EXPECT_EQ(T(nomeadosDeNovo()), "") << doAno();
        EXPECT_EQ(declarado(), c.ano) << doAno();
        EXPECT_EQ(decimoFechado(), fechado);
    }
}

// The reckoning writes nothing: the month that names the closed payroll's
// amount, run again and again before the clerk pays, names the same amount
// each time, never more, and the closed payroll's rows stay as they were.
TEST_F(DecimoFechadoNomeado, TheNamingMonthRunAgainBeforeHePaysNamesTheSameAmount) {
    prepara(NoAno::Aniversario);
    decimoDaPessoa();
    fechaSePuder("13");
    ASSERT_TRUE(fechada("13"));
    const std::string fechado = decimoFechado();
    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'N' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
    for (int vez = 0; vez < 3; ++vez) {
        const folha::RelatorioFolha junho = calculaMes(L("06"));
        EXPECT_EQ(T(junho.decimosAPagar), "13/2019 00000005 (200 3.100,00)")
            << vez << ": " << qPrintable(junho.avisos());
        EXPECT_EQ(decimoFechado(), fechado) << vez;
    }
    EXPECT_EQ(declarado(), "00000005 0.00") << doAno();
}

// Born in June with the birth month's thirteenth (June pays 3.100,00);
// 13/2019 run (200 less 205: nothing) and closed. A leave over June typed
// late and June run: June pays nothing, holds July ("SUSTADO") and says
// that what 13/2019 no longer pays "é nomeado, com o valor, quando
// calculadas as folhas do ano que os sustam". The clerk saves July on the
// employee form, which reckons 13/2019 once July is saved, then runs July
// as June named it: what 13/2019 no longer pays, 2.841,67 (11/12), is named
// whichever way July was calculated, and paid as told the year ends there.
TEST_F(DecimoFechadoNomeado, AMonthHeldByTheLeaveSavedOnTheEmployeeFormStillHasTheClosedThirteenthNamed) {
    prepara(NoAno::Aniversario);
    decimoDaPessoa();
    fechaSePuder("13");
    ASSERT_TRUE(fechada("13"));
    licenca("2019-06-01", "2019-07-01");
    const folha::RelatorioFolha junho = calculaMes(L("06"));
    ASSERT_TRUE(junho.decimoFechadoAguarda) << qPrintable(junho.avisos());
    ASSERT_TRUE(totais(kId, "07", "2019").endsWith(L("|SUSTADO")));
    const QString form = SalvaNoCadastro(conexao(), L(kId), L("07"), [](TdmServidores&) {}).join(u'\n');
    const Ditos ditos = balconista({L("07")});
    EXPECT_EQ(T(pagos), "13/2019 00000005 (200 2.841,67)") << qPrintable(form) << "\n" << avisos(ditos);
    EXPECT_EQ(declarado(), "00000005 2841.67") << doAno();
}

// An advance of the thirteenth paid in a payroll of the year, which 13/2019
// took back (205) before it closed, is deleted from that payroll and the
// payroll run again:
// - 1.550,00 typed into June, deleted there and June run: 13/2019 paid
//   1.550,00 (3.100,00 less 1.550,00), June now nothing;
// - the same deleted on June's employee form, then June run;
// - 500,00 paid by 14/2019, a complementary payroll of July, deleted there
//   and 14/2019 run: 13/2019 paid 2.600,00.
// A closed thirteenth that took back an advance (205) weighs on every
// payroll of its year, as an open one does: the run (or the form's save)
// names what 13/2019 took back and no longer may, "13/2019 00000005 (200
// 1.550,00)" or "(200 500,00)", and paid as told the year ends at 3.100,00.
TEST_F(DecimoFechadoNomeado, AnAdvanceDeletedFromAPayrollOfTheYearIsNamedWhenTheThirteenthsPayrollIsClosed) {
    struct Caso {
        const char* nome;
        bool complementar;    // the advance paid by 14/2019; else typed into June
        bool formulario;      // deleted on the employee form of June
        const char* nomeado;
    };
    const Caso casos[] = {
        {"June's advance deleted, June run", false, false, "13/2019 00000005 (200 1.550,00)"},
        {"June's advance deleted on the employee form", false, true, "13/2019 00000005 (200 1.550,00)"},
        {"14/2019's advance deleted, 14/2019 run", true, false, "13/2019 00000005 (200 500,00)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.complementar ? NoAno::Nada : NoAno::Adiantamento);
        pagos.clear();
        proxima = 15;
        if (c.complementar) {
            periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
            calculaMes(L("14"), Processamento::Complementar);
            lancamento(kId, "14", "2019", "200", "N", "C", "500", 1, 1, 2);
            calculaMes(L("14"));
        }
        decimoDaPessoa();
        ASSERT_EQ(noAno(), "3100.00") << emCadaFolha();
        fechaSePuder("13");
        ASSERT_TRUE(fechada("13"));
        const std::string fechado = decimoFechado();
        QString form;
        if (c.formulario) {
            form = SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores& dm) {
                       ASSERT_TRUE(dm.cdsFinanceiro().locate(L("IDEVENTO"), L("200")));
                       dm.cdsFinanceiro().remove();
                   }).join(u'\n');
        } else {
            exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND IDEVENTO = '200'"),
                 {L(kId), L(c.complementar ? "14" : "06")});
        }
        const Ditos ditos = balconista({L(c.complementar ? "14" : "06")});
        EXPECT_EQ(T(pagos), c.nomeado) << qPrintable(form) << "\n" << avisos(ditos);
        EXPECT_EQ(declarado(), "00000005 3100.00") << doAno();
        EXPECT_EQ(decimoFechado(), fechado);
    }
}

// 13/2019 run and closed, then a month of the year made to pay a thirteenth
// that 13/2019 already paid, and run, the clerk following every message:
// - the birth month's thirteenth switched on in June: June pays 3.100,00 on
//   top of 13/2019's 3.100,00: the year pays 6.200,00;
// - an advance of 1.550,00 typed into June: 4.650,00;
// - an advance of 500,00 paid by a complementary payroll of July: 3.600,00;
// - the birth month switched off, the 3.100,00 named paid as told in a
//   complementary payroll, then switched on again: June pays 3.100,00 once
//   more, 6.200,00;
// - a leave over June, typed before June and 13/2019 were run, removed:
//   13/2019 paid 2.841,67 (11/12), June now pays its birth month's 3.100,00:
//   5.941,67;
// The run reckons the closed payroll again and names the 200 of the open
// payrolls of the year that now pay above the year's thirteenth, with what
// is still owed of each ("06/2019 00000005 (200 3.100,00; devido 0,00)");
// the clerk corrects them as told and runs them again, and the year pays the
// thirteenth once, 3.100,00.
TEST_F(DecimoFechadoNomeado, AThirteenthAMonthPaysAfterTheClosedThirteenthPaidItIsNotPaidTwice) {
    struct Caso {
        const char* nome;
        NoAno x;
        std::function<void()> antes;   // before April is run
        std::function<void()> muda;    // once 13/2019 closed
        const char* devido;
    };
    const Caso casos[] = {
        {"birth month switched on", NoAno::Nada, {},
         [this] { exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)}); },
         "00000005 3100.00"},
        {"an advance typed into June", NoAno::Nada, {},
         [this] { lancamento(kId, "06", "2019", "200", "N", "C", "1550", 1, 1, 2); }, "00000005 3100.00"},
        {"an advance of 500,00 paid by a complementary payroll of July", NoAno::Nada, {},
         [this] {
             pagaNaComplementar(L(kId), L("500"));
             // What 14/2019's run said, he follows.
             pagaOQueManda(calculaMes(L("14")));
         },
         "00000005 3100.00"},
        {"the birth month switched off, paid as told, switched on again", NoAno::Aniversario, {},
         [this] {
             exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'N' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
             pagaOQueManda(calculaMes(L("06")));
             ASSERT_EQ(T(pagos), "13/2019 00000005 (200 3.100,00)");
             exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
         },
         "00000005 3100.00"},
        {"the birth month's leave removed", NoAno::Aniversario, [this] { licenca("2019-06-01", "2019-07-01"); },
         [this] { exec(L("DELETE FROM SUSTADO WHERE IDSERVIDOR = ?"), {L(kId)}); }, "00000005 3100.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.x, c.antes);
        pagos.clear();
        proxima = 14;
        decimoDaPessoa();
        fechaSePuder("13");
        ASSERT_TRUE(fechada("13"));
        c.muda();
        const Ditos ditos = balconista({L("06")});
        EXPECT_EQ(declarado(), c.devido) << doAno() << "\n" << avisos(ditos);
    }
}

// An advance of 1.550,00 typed into June (13/2019 paid the other 1.550,00
// and was closed), then a leave over June: June pays nothing of it. What the
// year owes is what 13/2019 reckoned again would pay more, 1.291,67 (11/12 is
// 2.841,67), which the run names; the advance typed is not put to the clerk
// to pay in a complementary payroll as well.
TEST_F(DecimoFechadoNomeado, AnAdvanceTypedIntoAMonthNotWorkedIsOwedAsTheClosedThirteenthReckonsIt) {
    prepara(NoAno::Adiantamento);
    decimoDaPessoa();
    fechaSePuder("13");
    ASSERT_TRUE(fechada("13"));
    licenca("2019-06-01", "2019-07-01");
    const Ditos ditos = balconista({L("06")});
    EXPECT_FALSE(ditos.at(L("06")).naoPagos.join(u' ').contains(L("200"))) << avisos(ditos);
    EXPECT_EQ(T(pagos), "13/2019 00000005 (200 1.291,67)") << avisos(ditos);
    EXPECT_EQ(declarado(), "00000005 2841.67") << doAno();
}

// Dismissed on 20/07, the clerk posting 200 as July told him: July's
// rescission pays 1.808,33 (7/12). The dismissal is then moved to 20/06 and
// June run, then July as June names it: June's rescission owes 1.550,00
// (6/12) and takes off what July paid, 1.808,33; July, now after the
// dismissal, pays nothing and names June to be calculated again, whose
// rescission then pays its 1.550,00. The year ends at 1.550,00 whether
// 13/2019 was run and closed meanwhile, run and left open, or not run.
TEST_F(DecimoFechadoNomeado, ADismissalMovedEarlierThanARescissionAlreadyPaidEndsTheYearAtItsThirteenth) {
    enum class Treze { Fechada, Aberta, NaoRodada };
    for (Treze x : {Treze::Fechada, Treze::Aberta, Treze::NaoRodada}) {
        SCOPED_TRACE(x == Treze::Fechada ? "13/2019 closed" : x == Treze::Aberta ? "13/2019 open" : "13/2019 not run");
        prepara(NoAno::Nada);
        pagos.clear();
        proxima = 14;
        demissao("2019-07-20");
        balconista({L("07")});
        ASSERT_EQ(declarado(), "00000005 1808.33") << doAno();
        if (x != Treze::NaoRodada) decimoDaPessoa();
        if (x == Treze::Fechada) {
            fechaSePuder("13");
            ASSERT_TRUE(fechada("13"));
        }
        demissao("2019-06-20");
        const Ditos ditos = balconista({L("06")});
        EXPECT_EQ(declarado(), "00000005 1550.00") << doAno() << "\n" << avisos(ditos);
    }
}

// The same, July saved on the employee form once June is run: the form
// names June as July's run does, and June run again pays its 1.550,00.
TEST_F(DecimoFechadoNomeado, ADismissalMovedEarlierIsNamedByTheFormOfTheMonthThatPaidTheRescission) {
    prepara(NoAno::Nada);
    demissao("2019-07-20");
    balconista({L("07")});
    demissao("2019-06-20");
    // June run as it tells: its rescission's 200 posted, June run again.
    ASSERT_EQ(calculaMes(L("06")).decimosNaoLancados, QStringList{L(kId)});
    lancamento(kId, "06", "2019", "200", "S", "C", "0", 999, 999, 2);
    calculaMes(L("06"));
    const QString form = SalvaNoCadastro(conexao(), L(kId), L("07"), [](TdmServidores&) {}).join(u'\n');
    EXPECT_TRUE(form.contains(L("folhas da rescisão, abertas")) && form.contains(L("06/2019 (00000005)")))
        << qPrintable(form);
    const Ditos ditos = balconista({L("06")});
    EXPECT_EQ(declarado(), "00000005 1550.00") << doAno() << "\n" << avisos(ditos);
}

}  // namespace test_DecimoFechadoNomeado
