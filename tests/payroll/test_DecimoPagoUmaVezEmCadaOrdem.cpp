// The thirteenth paid once in every order a clerk can take: the thirteenth's
// payroll waiting for a held month, the run's report passed on whole and a
// deduction never called pay. Payrolls run in those orders, following what
// each says, judged by what every payroll of the year paid after each step.
// Each comment says what was paid or said before it was mended, and what is
// right.
#include <string>

#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoDoAnoFixture.h"
#include "payroll/SalvaNoCadastro.h"
#include "statutory/AnoBase.h"

namespace test_DecimoPagoUmaVezEmCadaOrdem {

using folha::Processamento;

namespace {

// The thirteenth of the year's fixture, with a complementary payroll of
// July and what it pays of an event.
class DecimoPagoUmaVezEmCadaOrdem : public DecimoDoAnoFixture {
protected:
    // A complementary payroll 14/2019 standing for `mesSefip`, generated
    // from July, with an advance of the thirteenth of 500,00 typed into it
    // (and `mais` more, 310).
    void complementar(const char* mesSefip, const char* mais = nullptr) {
        periodo("14", "2019", "ABERTA", "07", "2019", mesSefip, "2019");
        calculaMes(L("14"), Processamento::Complementar);
        lancamento(kId, "14", "2019", "200", "N", "C", "500", 1, 1, 2);
        if (mais) lancamento(kId, "14", "2019", "310", "N", "C", mais, 1, 1);
    }
    // What the payrolls of 2019 that paid him paid of an event.
    std::string pagoNoAno(const char* evento) {
        return linhas(L("SELECT COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR ="
                        " F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.ANO = '2019'"
                        " AND F.IDEVENTO = ? AND M.SITUACAO = 'ATIVO'"),
                      {L(kId), L(evento)})
            .value(0)
            .toStdString();
    }
    // Runs the payroll unless it was closed: what it said.
    folha::RelatorioFolha rodaSeAberta(const char* mes) {
        return fechada(mes) ? folha::RelatorioFolha{} : calculaMes(L(mes));
    }
};

}  // namespace

// June's advance of 1.550,00 held by May's run; 14/2019, a complementary
// payroll of July, pays an advance of 500,00 of the thirteenth and waits for
// June too ("SUSTADO", nothing paid). June, run as named, calculates 13/2019
// again (or the clerk runs 13/2019 only now) and names 14/2019 to be run
// again. The clerk closes 13/2019 as soon as "Parâmetros" lets him, and
// follows every message.
// The fault: the hold of the thirteenth looks only at the monthly payrolls.
// Once June is run, 13/2019 reads the year's payrolls that paid, 14/2019
// held "SUSTADO" among none of them: it pays 3.100,00 less June's 1.550,00,
// nothing taken back of the 500,00 that 14/2019 will pay once run, and
// "Parâmetros" lets it close. 14/2019, run as June named it, then pays its
// 500,00: the year pays 3.600,00 for 3.100,00 (13/2019 left open, a bank file
// of it sent before 14/2019 is run pays the same 500,00 twice).
// Right: 13/2019 holds him while a payroll of the year whose thirteenth it
// reckons holds him so (or reckons what that payroll will pay), cannot be
// closed meanwhile, and the year ends at 3.100,00.
TEST_F(DecimoPagoUmaVezEmCadaOrdem, TheThirteenthsPayrollDoesNotPayWhatAHeldComplementaryPayrollWillPayOnceRun) {
    struct Caso {
        const char* nome;
        bool decimoAntes;   // 13/2019 run while June is held; else only after June
    };
    for (const Caso& c : {Caso{"13/2019 run while June is held", true}, Caso{"13/2019 run after June", false}}) {
        SCOPED_TRACE(c.nome);
        prepara(false);
        complementar("07");
        seguraJunho();
        calculaMes(L("14"));
        ASSERT_TRUE(totais(kId, "14", "2019").endsWith(L("|SUSTADO"))) << emCadaFolha();
        if (c.decimoAntes) decimo();
        const folha::RelatorioFolha junho = calculaMes(L("06"));
        ASSERT_EQ(junho.folhasQueAguardavam, QStringList{L("14/2019 (00000005)")}) << qPrintable(junho.avisos());
        if (!c.decimoAntes) decimo();
        // 14/2019 still holds him, and will pay its 500,00 once run.
        EXPECT_FALSE(recusa("13").isEmpty()) << emCadaFolha();
        fechaSePuder("13");
        // As June told: 14/2019, then July, then 13/2019 if it may still be run.
        for (const char* m : {"14", "07", "13"}) {
            rodaSeAberta(m);
            EXPECT_LE(QString::fromStdString(noAno()).toDouble(), 3100.0) << m << ": " << emCadaFolha();
        }
        EXPECT_EQ(noAno(), "3100.00") << emCadaFolha();
    }
}

// A month the thirteenth's payroll, or a complementary payroll paying a
// thirteenth, waited for is calculated by the employee form's save instead
// of a run. The payroll keeps him "SUSTADO", nothing paid, until it is run
// again. The clerk closes it as soon as "Parâmetros" lets him, then does
// what the form told him (it names July, held too, for the run; of 13/2019
// it says to calculate it again, of 14/2019 nothing).
// The fault: "Parâmetros" refuses to close such a payroll only while a month
// still holds him, not while the payroll itself still holds him "SUSTADO"
// for a month since calculated: right after the save both close as they
// stand. Closed so, 13/2019 never pays the 1.550,00 left of his thirteenth
// (the year pays 1.550,00 of 3.100,00), and 14/2019 never pays its 500,00
// advance nor the 310 of 100,00 typed with it; nothing names them again.
// Right: "Parâmetros" refuses to close a payroll that holds someone
// "SUSTADO" until it is run again (and the form names 14/2019 as the run
// does, "folhas que sustaram servidores desta folha"), so that the year ends
// at 3.100,00 with 14/2019's 100,00 paid.
TEST_F(DecimoPagoUmaVezEmCadaOrdem, APayrollStillHoldingHimOnceTheFormCalculatedTheMonthCannotBeClosed) {
    {
        SCOPED_TRACE("13/2019");
        prepara(false);
        seguraJunho();
        decimo();
        ASSERT_TRUE(totais(kId, "13", "2019").endsWith(L("|SUSTADO")));
        SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores&) {});
        EXPECT_TRUE(totais(kId, "13", "2019").endsWith(L("|SUSTADO")));
        EXPECT_FALSE(recusa("13").isEmpty());
        fechaSePuder("13");
        for (const char* m : {"07", "13"}) rodaSeAberta(m);
        EXPECT_EQ(noAno(), "3100.00") << emCadaFolha();
    }
    {
        SCOPED_TRACE("14/2019");
        prepara(false);
        complementar("07", "100");
        seguraJunho();
        calculaMes(L("14"));
        ASSERT_TRUE(totais(kId, "14", "2019").endsWith(L("|SUSTADO")));
        const QStringList avisos = SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores&) {});
        EXPECT_EQ(avisos.filter(L("14/2019")).size(), 1) << qPrintable(avisos.join(u'\n'));
        EXPECT_FALSE(recusa("14").isEmpty());
        fechaSePuder("14");
        for (const char* m : {"07", "14"}) rodaSeAberta(m);
        EXPECT_EQ(noAno(), "2050.00") << emCadaFolha();
        EXPECT_EQ(pagoNoAno("310"), "100.00") << emCadaFolha();
    }
}

// A fee 752 of 500,00 typed into May as a posting of that month (1 of 1), for
// someone found dismissed on 30/04 or away the whole of May: May pays
// nothing. The run names the fee with the deductions not charged and marks
// the row so (0,00 charged, 500,00 left out, named 'S').
// The fault: the employee form's save of him in May, the same calculation,
// says nothing of it and leaves the row at 500,00, unmarked: a deduction
// nobody charges and nobody names ("Parâmetros" closes May as it stands).
// Without instalments (no "1 of 1") the form names it as the run does.
// Right: the form names it with the deductions not charged and marks it, as
// the run does.
TEST_F(DecimoPagoUmaVezEmCadaOrdem, TheEmployeeFormNamesAOneMonthFeeAMonthPayingNothingLeavesOut) {
    struct Caso {
        const char* nome;
        bool demitido;   // else away the whole of May
    };
    for (const Caso& c : {Caso{"dismissed on 30/04", true}, Caso{"away the whole of May", false}}) {
        SCOPED_TRACE(c.nome);
        limpa();
        plano("3100");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("06", "2019", "ABERTA", "05", "2019");
        servidor(kId, "2010-03-01");
        mensal(kId, "04", "2019", "SI");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        calculaMes(L("06"), Processamento::Mensal);
        lancamento(kId, "05", "2019", "752", "N", "D", "500", 1, 1);
        if (c.demitido)
            demissao("2019-04-30");
        else
            licenca("2019-05-01", "2019-06-01");
        const QStringList avisos = SalvaNoCadastro(conexao(), L(kId), L("05"), [](TdmServidores&) {});
        EXPECT_EQ(avisos.filter(L("752 1/1 500,00")).size(), 1) << qPrintable(avisos.join(u'\n'));
        EXPECT_EQ(linhas(L("SELECT N_VALOR, COALESCE(N_NAOCOBRADO, 0), AVISO_NAOCOBRADO FROM FINANCEIRO"
                           " WHERE IDSERVIDOR = ? AND MES = '05' AND ANO = '2019' AND IDEVENTO = '752'"),
                         {L(kId)})
                      .value(0)
                      .toStdString(),
                  "0.00|500.00|S");
    }
}

// 13/2019 run: 200 of 3.100,00, INSS 341,00 and income tax 64,13, with
// nothing advanced in the year; with June's advance of 1.550,00 and 205
// posted at 0,00 (typed, or as an automatic event), 200 of 3.100,00 and 205
// of 1.550,00. The clerk opens him in the employee form logged into 13/2019
// and saves him as he is, changing nothing.
// The fault (as on the code before this change; the form's save in 13/2019
// that this change holds "SUSTADO" is this same calculation): the form's
// calculation of the thirteenth's payroll does not reckon the year's
// thirteenth. It writes 200, 205, INSS and income tax at 0,00 and a net of
// 0,00, without a word: the whole thirteenth is gone. With 205 typed it
// also says "décimo terceiro pago no ano acima do devido ...
// (1.550,00). É devido pelo servidor: desconte-o com o evento 205": there is
// no rescission, and following it takes back the 1.550,00 June advanced.
// The year pays 0,00 (1.550,00 with the advance) of 3.100,00.
// Right: the form's save pays what the run pays, rows unchanged, and names
// no debt.
TEST_F(DecimoPagoUmaVezEmCadaOrdem, TheEmployeeFormsSaveInTheThirteenthsPayrollPaysWhatTheRunPays) {
    struct Caso {
        const char* nome;
        NoAno noAno;
        const char* automatica;   // 205 posted so, or none
        int prazo;
    };
    const Caso casos[] = {
        {"nothing advanced", NoAno::Nada, nullptr, 0},
        {"an advance, 205 typed", NoAno::Adiantamento, "N", 1},
        {"an advance, 205 as an automatic event", NoAno::Adiantamento, "S", 999},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.noAno);
        calculaMes(L("13"), Processamento::Decimo);
        if (c.automatica) lancamento(kId, "13", "2019", "205", c.automatica, "D", "0", c.prazo, c.prazo, 2);
        calculaMes(L("13"));
        ASSERT_EQ(noAno(), "3100.00") << emCadaFolha();
        const std::string antes = eventos(kId, "13", "2019").join(L("; ")).toStdString();
        const QStringList avisos = SalvaNoCadastro(conexao(), L(kId), L("13"), [](TdmServidores&) {});
        EXPECT_TRUE(avisos.filter(L("rescisão")).isEmpty()) << qPrintable(avisos.join(u'\n'));
        EXPECT_EQ(eventos(kId, "13", "2019").join(L("; ")).toStdString(), antes);
        EXPECT_EQ(noAno(), "3100.00") << emCadaFolha();
    }
}

// June's advance of 1.550,00 typed into June; 13/2019 run: the year pays
// 3.100,00. A leave over June is then typed late and June run: June, not
// worked, pays nothing, and calculates 13/2019 again, which now pays the
// whole 2.841,67 (11/12), nothing advanced to take back. The clerk closes
// 13/2019 as soon as "Parâmetros" lets him and does what June's run says.
// The fault (as on the code before this change): June names the advance
// among "Lançamentos digitados de servidores sem dias trabalhados, não pagos
// nesta folha: 00000005 (200 1.550,00). Para pagá-los, use uma folha
// complementar." while 13/2019 already pays the whole thirteenth; paid as
// told in a complementary payroll, the year pays 4.391,67 for 2.841,67
// (13/2019 left open, a bank file of it sent before the complementary payroll
// is run pays the 1.550,00 twice all the same).
// Right: an advance of the thirteenth a month not worked leaves out is not
// put to the clerk to pay while the thirteenth's payroll pays the thirteenth
// whole; the year ends at 2.841,67.
TEST_F(DecimoPagoUmaVezEmCadaOrdem, AnAdvanceAMonthNotWorkedLeavesOutIsNotPutToTheClerkToPayAgain) {
    prepara(false);
    decimo();
    ASSERT_EQ(noAno(), "3100.00") << emCadaFolha();
    licenca("2019-06-01", "2019-07-01");
    const Ditos ditos = segue({L("06")});
    ASSERT_EQ(noAno(), "2841.67") << emCadaFolha();
    fechaSePuder("13");
    // What the runs told him to pay in a complementary payroll, he pays there.
    int folha = 14;
    for (const auto& [mes, r] : ditos)
        for (const QString& x : r.naoPagos)
            if (x.contains(L("(200 "))) {
                const QByteArray f = QByteArray::number(folha++);
                periodo(f.constData(), "2019", "ABERTA", "07", "2019", "07", "2019");
                calculaMes(L(f.constData()), Processamento::Complementar);
                lancamento(kId, f.constData(), "2019", "200", "N", "C", "1550", 1, 1, 2);
                calculaMes(L(f.constData()));
            }
    EXPECT_EQ(noAno(), "2841.67") << emCadaFolha() << "\n" << avisos(ditos);
}

// Born in June with the birth month's thirteenth; an advance of 500,00 of
// it typed into July too. June and July held by May's run; 13/2019
// run meanwhile waits for June. June, run as named, calculates 13/2019 again,
// which now waits for July.
// The fault: June's message passes on 13/2019's own words as June's:
// "Atenção, servidores sustados nesta folha, sem nada pago, até que se
// calculem as folhas do ano ...: 07/2019 (00000005). ... depois, esta outra
// vez." June paid him (ATIVO); it is 13/2019 that holds him, and "esta outra
// vez" sends the clerk to run June again, not 13/2019. A list by month
// merged from another payroll's report loses the payroll it came from.
// Right: the entry is said as 13/2019's ("13/2019 07/2019 (00000005)", or a
// sentence naming 13/2019), never as a hold of the month's own payroll.
TEST_F(DecimoPagoUmaVezEmCadaOrdem, AMonthlyRunDoesNotSayAsItsOwnTheHoldOfTheThirteenthsPayrollItCalculatedAgain) {
    prepara(true);
    lancamento(kId, "07", "2019", "200", "N", "C", "500", 1, 1, 2);
    calculaMes(L("07"));
    seguraJunho();
    decimo();
    const folha::RelatorioFolha junho = calculaMes(L("06"));
    ASSERT_TRUE(totais(kId, "06", "2019").endsWith(L("|ATIVO")));
    ASSERT_TRUE(totais(kId, "13", "2019").endsWith(L("|SUSTADO")));
    EXPECT_FALSE(junho.avisos().contains(L("servidores sustados nesta folha"))) << qPrintable(junho.avisos());
    for (const QString& x : junho.sustadosAteAnteriores) EXPECT_TRUE(x.startsWith(L("13/2019 "))) << qPrintable(x);
}

// 14/2019, a complementary payroll of August, holds him "SUSTADO" until
// June is run (an advance of 500,00 of the thirteenth and 310 of 100,00 in
// it); June and July run as named, each naming 14/2019 to be run again.
// Before it is, the clerk writes the year's returns.
// The fault: the returns read the payrolls that paid; 14/2019 holds his
// 600,00 at 0,00, no monthly payroll holds him any more, and the forms'
// notice, which looks only at the monthly payrolls, says nothing (so too
// while 13/2019 holds him after the employee form calculated June): DIRF
// and RAIS leave him out of 14/2019 without a word.
// Right: the notice names the payrolls of the year that hold someone
// "SUSTADO" until they are run again, as it names the months.
TEST_F(DecimoPagoUmaVezEmCadaOrdem, AReturnWrittenWhileAPayrollOfTheYearHoldsHimNamesIt) {
    prepara(false);
    complementar("08", "100");
    seguraJunho();
    calculaMes(L("14"));
    ASSERT_TRUE(totais(kId, "14", "2019").endsWith(L("|SUSTADO")));
    calculaMes(L("06"));
    const folha::RelatorioFolha julho = calculaMes(L("07"));
    ASSERT_EQ(julho.folhasQueAguardavam, QStringList{L("14/2019 (00000005)")}) << qPrintable(julho.avisos());
    ASSERT_TRUE(totais(kId, "14", "2019").endsWith(L("|SUSTADO")));
    const QString aviso = anobase::AvisoDeOutroModo(conexao(), 2019, 2019, false);
    EXPECT_TRUE(aviso.contains(L("14/2019"))) << qPrintable(aviso);
}

// A person with a main bond and a second bond, the birth month's thirteenth
// on the second bond's June, which May's run holds: 13/2019 holds the whole
// person, both bonds "SUSTADO", refuses to close, and June's run calculates
// both again: each bond's thirteenth is paid once.
TEST_F(DecimoPagoUmaVezEmCadaOrdem, TheHoldOfTheThirteenthCoversEveryBondOfThePerson) {
    limpa();
    meses();
    servidor(kPrincipal, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1985-06-15");
    servidor(kId, "2010-03-01", "111.111.111-11", kPrincipal, "1", "S", "1985-06-15");
    mensal(kPrincipal, "04", "2019", "SIT");
    mensal(kId, "04", "2019", "SIT");
    lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
    calculaMes(L("04"));
    for (const char* m : {"05", "06", "07"}) calculaMes(L(m), Processamento::Mensal);
    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
    for (const char* m : {"05", "06", "07"}) calculaMes(L(m));
    seguraJunho();
    const folha::RelatorioFolha treze = decimo();
    EXPECT_EQ(treze.sustadosAteAnteriores, QStringList{L("06/2019 (00000005, 00000006)")}) << qPrintable(treze.avisos());
    for (const char* id : {kId, kPrincipal})
        EXPECT_EQ(totais(id, "13", "2019"), L("0.00|0.00|0.00|SUSTADO")) << id;
    EXPECT_FALSE(recusa("13").isEmpty());
    const folha::RelatorioFolha junho = calculaMes(L("06"));
    EXPECT_TRUE(junho.decimosRecalculados.contains(L("13/2019"))) << qPrintable(junho.avisos());
    // July, held by May too, as June's run names it.
    calculaMes(L("07"));
    EXPECT_EQ(recusa("13"), QString());
    for (const char* id : {kId, kPrincipal}) {
        EXPECT_TRUE(totais(id, "13", "2019").endsWith(L("|ATIVO"))) << id;
        EXPECT_EQ(noAno(id), "3100.00") << id << ": " << emCadaFolha(id);
    }
}

// Dismissed on 20/07, the rescission's thirteenth posted (200 as an
// automatic event) into 14/2019, a complementary payroll of July; June's
// advance of 1.550,00 held by May's run. 14/2019 waits for June, in every
// order the clerk runs June, July and 14/2019: the year pays 7/12, 1.808,33,
// 258,33 of it in 14/2019.
TEST_F(DecimoPagoUmaVezEmCadaOrdem, ARescissionsThirteenthInAComplementaryPayrollWaitsForTheHeldMonthInEveryOrder) {
    const std::vector<std::vector<const char*>> ordens = {
        {"14", "06", "07", "14"}, {"14", "06", "14", "07"}, {"06", "07", "14"}, {"06", "14", "07"}};
    for (const auto& ordem : ordens) {
        SCOPED_TRACE(ordem.front());
        prepara(false);
        periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
        calculaMes(L("14"), Processamento::Complementar);
        seguraJunho();
        demissao("2019-07-20");
        lancamento(kId, "14", "2019", "200", "S", "C", "0", 999, 999, 2);
        for (const char* m : ordem) {
            calculaMes(L(m));
            EXPECT_LE(QString::fromStdString(noAno()).toDouble(), 1808.33) << m << ": " << emCadaFolha();
        }
        EXPECT_EQ(noAno(), "1808.33") << emCadaFolha();
        EXPECT_EQ(linhas(L("SELECT N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '14' AND IDEVENTO = '200'"),
                         {L(kId)}),
                  QStringList{L("258.33")});
    }
}

}  // namespace test_DecimoPagoUmaVezEmCadaOrdem
