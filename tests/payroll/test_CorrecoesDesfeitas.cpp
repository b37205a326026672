// Corrections that make the months after them pay again, and what the runs
// tell the clerk of a month not worked. One employee: salary 3.000,00 with
// INSS, loan 751 (250,00) at 2/10 in April, a permanent earning 114
// (114,26, 999 of 999) and 300 (500,00), typed into May as a posting of
// that month alone (1 of 1); April to July generated and run. So May charges
// 751 3/10 and pays 300, June 751 4/10, July 751 5/10.
// Each case follows the clerk: he types the correction, runs a month and
// then every month each run names, in the order of the months, and is judged
// by what May to July paid (each month's rows and totals) and by what the
// runs told him to pay: an instalment charged once, a posting paid once at
// most, and nothing written into a closed month.
#include <functional>
#include <string>

#include "payroll/ReposicaoFixture.h"

namespace test_CorrecoesDesfeitas {

using folha::Processamento;

namespace {

class CorrecoesDesfeitas : public ReposicaoFixture {
protected:
    // `julho`: June and July generated too; otherwise only April and May.
    void quatroMeses(bool julho = true) {
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
        calculaMes(L("05"));
        if (julho) geraJunhoEJulho();
    }
    void geraJunhoEJulho() {
        for (const char* m : {"06", "07"}) calculaMes(L(m), Processamento::Mensal);
    }
    // Everything of his a month holds: rows, period row and records.
    QStringList doMes(const char* mes) {
        QStringList r = linhas(L("SELECT IDEVENTO, AUTOMATICA, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                                 " AND MES = ? AND ANO = '2019' ORDER BY IDEVENTO"),
                               {L(kId), L(mes)});
        r << totais(kId, mes, "2019");
        r << linhas(L("SELECT IDEVENTO, MES_INFORMACAO, I_PRAZO FROM LANCAMENTOS_DEIXADOS WHERE IDSERVIDOR = ? AND MES = ?"
                      " AND ANO = '2019' ORDER BY IDEVENTO"),
                    {L(kId), L(mes)});
        return r;
    }
    // The months May to July that paid him a row of the event.
    qsizetype mesesQuePagam(const char* evento) {
        return linhas(L("SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                        " AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = ? AND F.ANO = '2019'"
                        " AND F.MES BETWEEN '05' AND '07' AND M.SITUACAO = 'ATIVO'"),
                      {L(kId), L(evento)})
            .value(0)
            .toLongLong();
    }
    // What the months told the clerk of a posting of his: the months whose
    // run named it to pay by a complementary payroll, and those that said a
    // later month charges it.
    static QStringList dizem(const Ditos& ditos, const QString& evento, QStringList folha::RelatorioFolha::*lista) {
        QStringList meses;
        for (const auto& [m, r] : ditos)
            for (const QString& x : r.*lista)
                if (x.contains(L("(") + evento + L(" ")) || x.contains(L("; ") + evento + L(" "))) meses << m;
        return meses;
    }
};

// Every month pays him: May charges 751 3/10 and pays 300, June 751 4/10, July 751 5/10.
const std::string kMaio = "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO";
const std::string kJulho = "07: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO";
const std::string kPagoDeNovo = kMaio + "\n06: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO\n" + kJulho;
const char* const kPagoDeMaioAJulho = "114|342.78; 300|500.00; 751|750.00";

struct CasoDesfeito {
    const char* nome;
    const char* demissao;        // typed late
    const char* corrigida;       // the date it is moved to; none: removed
    bool geradosDepois;          // June and July generated after the dismissal was typed
    QStringList antes, depois;   // the months the clerk runs first, after typing it and after correcting it
};

// A dismissal typed late leaves June and July unpaid ("DEMITIDO" at 0,00).
// It was a mistake: removed, or moved past July, the clerk runs the month of
// the dismissal, or a later one first, and then the months each run names. June
// and July pay him again, the loan at 4/10 and 5/10, 300 paid once in May,
// in every order; and typed again and corrected once more, the same.
// The fault: May's run named no later month, and June and July stayed
// unpaid, out of the payroll and its bank files, 751 4/10 and 5/10 never
// charged.
TEST_F(CorrecoesDesfeitas, ADismissalUndoneReachesTheMonthsRunWithoutHim) {
    const CasoDesfeito casos[] = {
        {"dismissal on 20/05 removed, May run", "2019-05-20", nullptr, false, {L("05")}, {L("05")}},
        {"dismissal on 20/05 removed, July run first", "2019-05-20", nullptr, false, {L("05")}, {L("07"), L("05")}},
        {"dismissal on 20/05 removed, June run first", "2019-05-20", nullptr, false, {L("05")}, {L("06"), L("05")}},
        {"dismissal on 20/05 moved to 15/08", "2019-05-20", "2019-08-15", false, {L("05")}, {L("05")}},
        {"dismissal on 20/06 removed, June run", "2019-06-20", nullptr, false, {L("06")}, {L("06")}},
        {"dismissal on 20/06 removed, July run first", "2019-06-20", nullptr, false, {L("07"), L("06")},
         {L("07"), L("06")}},
        {"dismissal on 20/05 before June and July were generated, removed", "2019-05-20", nullptr, true, {L("05")},
         {L("05")}},
        {"the same, July run first", "2019-05-20", nullptr, true, {L("05")}, {L("07"), L("05")}},
    };
    for (const CasoDesfeito& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses(!c.geradosDepois);
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez == 1 ? "typed and corrected" : "typed and corrected again");
            demissao(c.demissao);
            segue(c.antes);
            if (c.geradosDepois && vez == 1) geraJunhoEJulho();
            ASSERT_TRUE(totais(kId, "07", "2019").endsWith(L("|DEMITIDO"))) << meses();

            demissao(c.corrigida);
            const Ditos ditos = segue(c.depois);
            EXPECT_EQ(meses(), kPagoDeNovo);
            EXPECT_EQ(pagoDeMaioAJulho(), kPagoDeMaioAJulho);
            for (const auto& [m, r] : ditos)
                EXPECT_TRUE(r.naoPagos.isEmpty() && r.levados.isEmpty() && r.naoCobrados.isEmpty())
                    << qPrintable(m) << ' ' << qPrintable(r.avisos());
        }
    }
}

// The run of the corrected month names each later month that does not pay
// him and would now, in the message that names the months to run next.
TEST_F(CorrecoesDesfeitas, TheCorrectedMonthNamesTheMonthsThatWouldPayHimNow) {
    quatroMeses();
    demissao("2019-05-20");
    segue({L("05")});
    demissao(nullptr);
    const folha::RelatorioFolha maio = calculaMes(L("05"));
    EXPECT_EQ(maio.posteriores, (QStringList{L("06/2019 (00000005)"), L("07/2019 (00000005)")}));
    EXPECT_TRUE(maio.avisos().contains(L("Folhas seguintes com lançamentos que a sua geração deixou para trás: 06/2019"
                                         " (00000005); 07/2019 (00000005).")))
        << qPrintable(maio.avisos());
}

// June closed while he was not paid: it stays so, named, and is left as it
// is, records and all. July pays him again and charges 751 4/10, which June
// never charged: over May to July 751 twice (3/10 and 4/10), 114 twice, 300
// once.
// The fault: May's run named neither month, and July stayed unpaid.
TEST_F(CorrecoesDesfeitas, AClosedMonthBetweenStaysUnpaidAndTheNextPaysAgain) {
    quatroMeses();
    demissao("2019-05-20");
    segue({L("05")});
    fecha("06");
    const QStringList junho = doMes("06");
    demissao(nullptr);
    const Ditos ditos = segue({L("05")});
    ASSERT_TRUE(ditos.count(L("05")));
    EXPECT_EQ(ditos.at(L("05")).fechadasSemPagar, QStringList{L("06/2019 (00000005)")});
    EXPECT_TRUE(ditos.at(L("05")).avisos().contains(L("Atenção, folhas fechadas que não pagaram servidores que agora"
                                                      " pagariam, e que ficam como estão: 06/2019 (00000005).")))
        << qPrintable(ditos.at(L("05")).avisos());
    EXPECT_EQ(doMes("06"), junho);
    EXPECT_EQ(meses(), kMaio + "\n06: 114|114.26|999|999; 751|250.00|4|10 | 0.00|0.00|0.00|DEMITIDO"
                               "\n07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO");
    EXPECT_EQ(pagoDeMaioAJulho(), "114|228.52; 300|500.00; 751|500.00");
}

struct CasoDemitido {
    const char* nome;
    QStringList ordem;   // the months the clerk runs, each followed by the months its runs name
    bool geradosDepois;  // June and July generated after the dismissal was typed
};

// A dismissal on 30/04 typed late: May, June and July began after it. Nothing
// comes into them, whatever the order of the runs: each keeps what its
// generation carried (or, generated after the dismissal, nothing of his),
// and pays nothing. 300, typed into May, is put to the clerk once, by May's
// run; the instalments are never put to him to pay, nor 114. Removed and
// typed again, the months come back to the same.
// The fault: June and July brought back "300 1/1; 751 3/10", and May, June
// and July each told the clerk to pay 300 (and 114, and 751) by a
// complementary payroll: 500,00 paid three times.
TEST_F(CorrecoesDesfeitas, NothingComesIntoAMonthAfterTheDismissalAndEachPostingIsNamedOnce) {
    const std::string maio = "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|DEMITIDO";
    const std::string gerados = maio + "\n06: 114|114.26|999|999; 751|250.00|4|10 | 0.00|0.00|0.00|DEMITIDO"
                                       "\n07: 114|114.26|999|999; 751|250.00|5|10 | 0.00|0.00|0.00|DEMITIDO";
    const CasoDemitido casos[] = {
        {"April run", {L("04")}, false},
        {"May run first", {L("05"), L("04")}, false},
        {"July, June and May run first", {L("07"), L("06"), L("05"), L("04")}, false},
        {"June and July generated after the dismissal", {L("04")}, true},
    };
    for (const CasoDemitido& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses(!c.geradosDepois);
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez == 1 ? "typed" : "removed and typed again");
            demissao("2019-04-30");
            Ditos ditos = segue(c.ordem);
            if (c.geradosDepois && vez == 1) {
                geraJunhoEJulho();
                for (auto& [m, r] : segue({L("06"), L("07")})) ditos[m] = std::move(r);
            }
            // Generated after it, June and July hold nothing of his until the dismissal is removed.
            const bool deixados = c.geradosDepois && vez == 1;
            EXPECT_EQ(meses(), deixados ? maio + "\n06:  | 0.00|0.00|0.00|DEMITIDO\n07:  | 0.00|0.00|0.00|DEMITIDO"
                                        : gerados);
            EXPECT_EQ(pagoDeMaioAJulho(), "");
            EXPECT_EQ(dizem(ditos, L("300"), &folha::RelatorioFolha::naoPagos), QStringList{L("05")});
            for (const auto& [m, r] : ditos) {
                EXPECT_TRUE(r.trazidos.isEmpty()) << qPrintable(m) << ' ' << qPrintable(r.avisos());
                EXPECT_TRUE(r.levados.isEmpty()) << qPrintable(m) << ' ' << qPrintable(r.avisos());
                for (const QString& x : r.naoPagos) EXPECT_EQ(x, L("00000005 (300 500,00)")) << qPrintable(m);
            }
            if (!deixados) {
                EXPECT_TRUE(ditos.at(L("07")).avisos().contains(
                    L("Atenção, parcelas de servidores sem dias trabalhados, não lançadas na folha 07/2019 nem por uma"
                      " folha seguinte: 00000005 (751 5/10).")))
                    << qPrintable(ditos.at(L("07")).avisos());
            }

            demissao(nullptr);
            segue({L("04")});
            EXPECT_EQ(meses(), kPagoDeNovo);
        }
    }
}

struct CasoConselho {
    const char* nome;
    std::function<void()> corrige;                     // after April and May (and June and July) were run
    bool julho;                                        // June and July generated before the correction
    QStringList naoPagos, levados, naoCobrados;        // what May's run tells the clerk
    const char* pago;                                  // what May to July paid
};

// A month not worked, in the ways a clerk meets it: what May's run tells
// him of each typed row, and that, followed to the letter, it pays 300 once
// (by a payroll of May to July, or by the complementary payroll it names,
// never both) and puts neither 114, a permanent earning not owed for a
// month not worked, nor an instalment to him to pay. An instalment is the
// next month's to charge only when that month will.
// The faults: 114 named as an amount to pay by a complementary payroll
// (459,58 of gratifications in the demonstration); June, generated before
// the record of what a generation carried existed, promised "300 1/1; 751
// 3/10" and never charged or paid them.
TEST_F(CorrecoesDesfeitas, WhatTheRunSaysOfAMonthNotWorkedPaysWhatIsOwedOnce) {
    auto licencaEmMaio = [this] { licenca("2019-05-01", "2019-06-01"); };
    const CasoConselho casos[] = {
        {"leave over May typed late", licencaEmMaio, true, {}, {L("00000005 (300 1/1; 751 3/10)")}, {},
         "114|228.52; 300|500.00; 751|500.00"},
        {"leave over May typed before June was generated", licencaEmMaio, false, {},
         {L("00000005 (300 1/1; 751 3/10)")}, {}, "114|228.52; 300|500.00; 751|500.00"},
        {"leave over May and June", [this] { licenca("2019-05-01", "2019-07-01"); }, true, {},
         {L("00000005 (300 1/1; 751 3/10)")}, {}, "114|114.26; 300|500.00; 751|250.00"},
        {"June and July generated before the record existed",
         [this] {
             exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
             licenca("2019-05-01", "2019-06-01");
         },
         true, {L("00000005 (300 500,00)")}, {}, {L("00000005 (751 3/10)")}, "114|228.52; 751|500.00"},
        {"leave over May, dismissed on its last day",
         [this] {
             licenca("2019-05-01", "2019-06-01");
             demissao("2019-05-31");
         },
         true, {L("00000005 (300 500,00)")}, {}, {L("00000005 (751 3/10)")}, ""},
    };
    for (const CasoConselho& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses(c.julho);
        c.corrige();
        Ditos ditos = segue({L("05")});
        if (!c.julho) {
            geraJunhoEJulho();
            for (auto& [m, r] : segue({L("06"), L("07")})) ditos[m] = std::move(r);
        }
        ASSERT_TRUE(ditos.count(L("05")));
        const folha::RelatorioFolha& maio = ditos.at(L("05"));
        EXPECT_EQ(maio.naoPagos, c.naoPagos) << qPrintable(maio.avisos());
        EXPECT_EQ(maio.levados, c.levados) << qPrintable(maio.avisos());
        EXPECT_EQ(maio.naoCobrados, c.naoCobrados) << qPrintable(maio.avisos());
        if (!c.levados.isEmpty()) {
            EXPECT_EQ(maio.mesLevados, L("06/2019"));
        }
        EXPECT_EQ(pagoDeMaioAJulho(), c.pago);
        // 300 is paid once: by a month, or by the complementary payroll one run names.
        EXPECT_EQ(mesesQuePagam("300") + dizem(ditos, L("300"), &folha::RelatorioFolha::naoPagos).size(), 1);
        EXPECT_TRUE(dizem(ditos, L("114"), &folha::RelatorioFolha::naoPagos).isEmpty());
        EXPECT_TRUE(dizem(ditos, L("114"), &folha::RelatorioFolha::levados).isEmpty());
        EXPECT_TRUE(dizem(ditos, L("751"), &folha::RelatorioFolha::naoPagos).isEmpty());
    }
}

// A leave over May typed late, with July closed and June open: June takes
// back 300 1/1 and 751 3/10, and July, closed, keeps what it holds, its
// records included, whether the clerk runs May first or June; so too once
// the leave is removed again and the months run again.
// The fault: June's run wrote into closed July a record of 300 as not
// carried.
TEST_F(CorrecoesDesfeitas, NothingIsWrittenIntoAClosedMonth) {
    for (const QStringList& ordem : {QStringList{L("05")}, QStringList{L("06"), L("05")}}) {
        SCOPED_TRACE(ordem.join(u' ').toStdString());
        limpa();
        quatroMeses();
        fecha("07");
        const QStringList julho = doMes("07");
        licenca("2019-05-01", "2019-06-01");
        segue(ordem);
        EXPECT_EQ(doMes("07"), julho);
        EXPECT_EQ(meses(), "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|SUSTADO\n"
                           "06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO\n" +
                               kJulho);
        EXPECT_EQ(pagoDeMaioAJulho(), "114|228.52; 300|500.00; 751|500.00");

        exec(L("DELETE FROM SUSTADO"));
        segue(ordem);
        EXPECT_EQ(doMes("07"), julho);
        EXPECT_EQ(meses(), kPagoDeNovo);
        EXPECT_EQ(pagoDeMaioAJulho(), kPagoDeMaioAJulho);
    }
}

}  // namespace

}  // namespace test_CorrecoesDesfeitas
