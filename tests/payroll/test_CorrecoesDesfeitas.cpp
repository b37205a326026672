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

#include "payroll/Procedimentos.h"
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

namespace test_CorrecoesDesfeitas {

namespace {

// A month made not worked by a correction typed late (a dismissal, a leave),
// and then corrected again or run as it stands, April to July generated and
// run. Each case is judged by what every month paid him, and by what the
// runs told the clerk, followed to the letter: a posting of one month paid
// once at most, each instalment charged once or named as charged by no
// month, and a month put back as it was once the correction is undone.
class MesNaoTrabalhadoCorrigido : public ReposicaoFixture {
public:
    // The corrections of a table of cases type through these.
    using ReposicaoFixture::calculaMes;
    using ReposicaoFixture::demissao;
    using ReposicaoFixture::fecha;
    using ReposicaoFixture::licenca;
    using FolhaFixture::exec;
    using FolhaFixture::lancamento;

    void admissao(const char* data) {
        exec(L("UPDATE SERVIDORES SET D_ADMISSAO = ? WHERE IDSERVIDOR = ?"),
             {QDate::fromString(L(data), Qt::ISODate), L(kId)});
    }
    // The runs that told the clerk to pay `item` ("300 500,00") by a complementary payroll.
    static QStringList mandamPagar(const Ditos& ditos, const QString& item) {
        QStringList meses;
        for (const auto& [m, r] : ditos)
            for (const QString& x : r.naoPagos)
                if (x.contains(L("(") + item) || x.contains(L("; ") + item)) meses << m;
        return meses;
    }
};

// June pays him, beside kMaio and kJulho: 751 4/10.
const std::string kJunho = "06: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO";

struct CasoOutro {
    const char* nome;
    std::function<void(MesNaoTrabalhadoCorrigido*)> errado, certo;
    bool correr;                 // June and July run before the mistake was typed
    const char* primeiro;        // the month the clerk runs after each change
    std::string depois;          // May to July once corrected
};

// Corrections a clerk meets besides a dismissal removed: a dismissal moved
// into June or July, a leave over May to July shortened or removed (typed
// before June and July were generated, so they carried May's rows at the same
// instalment), and an admission typed after the months by mistake. Each time
// the clerk runs the month corrected and then every month named; every month
// worked pays again with its instalment at its step, and 300 is paid once.
// A dismissal on 15/06: June pays 15 days of 30 (1.500,00 + 114,26), INSS 8 %
// of 1.500,00 = 120,00, deductions 370,00; July stays "DEMITIDO". On 15/07:
// July pays 15 of 31 days (1.451,61 + 114,26), INSS 8 % = 116,13, deductions
// 366,13. The leave cut to May: May pays nothing, June pays 300 and 751 3/10,
// July 751 4/10.
TEST_F(MesNaoTrabalhadoCorrigido, OtherCorrectionsThatMakeLaterMonthsPayAgain) {
    using A = MesNaoTrabalhadoCorrigido;
    const CasoOutro casos[] = {
        {"dismissal on 20/05 moved to 15/06", [](A* a) { a->demissao("2019-05-20"); },
         [](A* a) { a->demissao("2019-06-15"); }, true, "05",
         kMaio + "\n06: 114|114.26|999|999; 751|250.00|4|10 | 1614.26|370.00|1244.26|ATIVO"
                 "\n07: 114|114.26|999|999; 751|250.00|5|10 | 0.00|0.00|0.00|DEMITIDO"},
        {"dismissal on 20/05 moved to 15/07", [](A* a) { a->demissao("2019-05-20"); },
         [](A* a) { a->demissao("2019-07-15"); }, true, "05",
         kMaio + "\n" + kJunho + "\n07: 114|114.26|999|999; 751|250.00|5|10 | 1565.87|366.13|1199.74|ATIVO"},
        {"leave over May to July shortened to May", [](A* a) { a->licenca("2019-05-01", "2019-08-01"); },
         [](A* a) { a->exec(L("UPDATE SUSTADO SET D_RETORNO = '2019-06-01'")); }, false, "05",
         "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|SUSTADO"
         "\n06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO"
         "\n07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO"},
        {"leave over May to July removed", [](A* a) { a->licenca("2019-05-01", "2019-08-01"); },
         [](A* a) { a->exec(L("DELETE FROM SUSTADO")); }, false, "05", kMaio + "\n" + kJunho + "\n" + kJulho},
        {"leave from 01/05 with no return date, its return typed as 01/06",
         [](A* a) {
             a->exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-05-01')"),
                     {L(kId)});
         },
         [](A* a) { a->exec(L("UPDATE SUSTADO SET D_RETORNO = '2019-06-01'")); }, false, "05",
         "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|SUSTADO"
         "\n06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO"
         "\n07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO"},
        {"the same, typed after June and July were run",
         [](A* a) {
             a->exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES (?, '01', '2019-05-01')"),
                     {L(kId)});
         },
         [](A* a) { a->exec(L("UPDATE SUSTADO SET D_RETORNO = '2019-06-01'")); }, true, "05",
         "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|SUSTADO"
         "\n06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO"
         "\n07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO"},
        {"admission typed as 10/07/2019, corrected", [](A* a) { a->admissao("2019-07-10"); },
         [](A* a) { a->admissao("2010-03-01"); }, true, "05", kMaio + "\n" + kJunho + "\n" + kJulho},
    };
    for (const CasoOutro& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        if (c.correr) {
            quatroMeses();
            c.errado(this);
        } else {
            abrilAte("07");
            lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
            lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
            calculaMes(L("04"));
            calculaMes(L("05"), Processamento::Mensal);
            lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
            c.errado(this);
            calculaMes(L("05"));
            for (const char* m : {"06", "07"}) calculaMes(L(m), Processamento::Mensal);
        }
        segue({L(c.primeiro)});
        c.certo(this);
        const Ditos ditos = segue({L(c.primeiro)});
        EXPECT_EQ(meses(), c.depois) << avisos(ditos);
        EXPECT_EQ(mesesQuePagam("300", "500") + mandamPagar(ditos, L("300 500,00")).size(), 1) << avisos(ditos);
    }
}

// A person with a second bond (00000006, salary 3.000,00, loan 752 80,00)
// whose main bond is dismissed on 20/05 by mistake, after June and July were
// run: June and July withhold the person's INSS and income tax on the second
// bond alone. The dismissal removed, May and the months named are run: every
// row of both bonds, May to July, is as it was before the mistake, the main
// bond withholding the person's INSS on 6.000,00 (11 % of the ceiling
// 5.839,45 = 642,34) again.
TEST_F(MesNaoTrabalhadoCorrigido, ADismissalOfTheMainBondUndoneLeavesBothBondsAsTheyWere) {
    abrilAte("07");
    servidor("00000006", "2015-01-01", "111.111.111-11", kId);
    mensal("00000006", "04", "2019", "SIT");
    exec(L("UPDATE MENSAL SET DESCONTA_IRRF = 'S' WHERE IDSERVIDOR = ?"), {L(kId)});
    lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
    lancamento("00000006", "04", "2019", "752", "N", "D", "80", 2, 10);
    calculaMes(L("04"));
    for (const char* m : {"05", "06", "07"}) calculaMes(L(m), Processamento::Mensal);
    auto vinculos = [this] {
        QStringList r;
        for (const char* m : {"05", "06", "07"})
            for (const char* id : {"00000005", "00000006"})
                r << L("%1 %2: %3 | %4").arg(L(m), L(id), eventos(id, m, "2019").join(u' '), totais(id, m, "2019"));
        return r.join(u'\n').toStdString();
    };
    const std::string antes = vinculos();
    ASSERT_NE(antes.find("06 00000005: 101|3000.00|30 751|250.00| 898|0.00| 998|642.34|"), std::string::npos) << antes;
    demissao("2019-05-20");
    segue({L("05")});
    ASSERT_EQ(totais(kId, "06", "2019"), L("0.00|0.00|0.00|DEMITIDO"));
    demissao(nullptr);
    const Ditos ditos = segue({L("05")});
    EXPECT_EQ(vinculos(), antes) << avisos(ditos);
}

struct CasoProprio {
    const char* nome;
    const char* evento;  // typed into June by the clerk: his own 300, or loan 752 renewed
    const char* tipo;
    const char* valor;
    int prazo, prazoT;
    bool fechada;        // June closed once run
};

// June holds a row of its own under an event that May's month not worked
// leaves unpaid: the clerk typed June's own 300 (200,00, or 500,00 as May's,
// 1 of 1, as he types one each month), or renewed loan 752 in June (80,00 at
// 1/5, or on the same terms at 1/4) after May charged the old one's last,
// 4/4. Then a leave over May is typed late and
// the clerk runs May and every month named. June's row is the clerk's and
// stays as he left it: no month pays May's 300 (500,00) or charges May's
// 752 4/4 (80,00). So May's run is to name 300 500,00 for a complementary
// payroll to pay, and 752 4/4 as charged by no month: over May to July,
// May's 500,00 paid once, by a month or by the complementary payroll named.
// The fault: May's run looks at June's row by its event and instalment only.
// With June open it tells the clerk "a folha 06/2019 lança na mesma parcela:
// 00000005 (300 1/1; ...). Não as lance numa folha complementar.", and June
// pays its own 200,00 alone (3.314,26 gross: 3.000,00 + 114,26 + 200,00);
// with June closed, paid, holding its own 300 or the new 752, it counts June
// as having charged May's and names nothing at all. Either way the 500,00 is
// neither paid nor named, and 752 4/4 neither charged nor named.
TEST_F(MesNaoTrabalhadoCorrigido, AMonthNotWorkedNamesWhatALaterMonthHoldsOnlyUnderTheSameEvent) {
    const CasoProprio casos[] = {
        {"June open, its own 300", "300", "C", "200", 1, 1, false},
        {"June closed, its own 300", "300", "C", "200", 1, 1, true},
        {"June closed, 752 renewed", "752", "D", "80", 1, 5, true},
        // Alike in all the advice compares: the same amount, the same terms.
        {"June open, its own 300 of 500,00", "300", "C", "500", 1, 1, false},
        {"June closed, its own 300 of 500,00", "300", "C", "500", 1, 1, true},
        {"June closed, 752 renewed at 1/4 of 80,00", "752", "D", "80", 1, 4, true},
    };
    for (const CasoProprio& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
        calculaMes(L("05"));
        calculaMes(L("06"), Processamento::Mensal);
        lancamento(kId, "06", "2019", c.evento, "N", c.tipo, c.valor, c.prazo, c.prazoT);
        calculaMes(L("06"));
        calculaMes(L("07"), Processamento::Mensal);
        if (c.fechada) fecha("06");
        ASSERT_EQ(digitados("05"), "114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10; 752|80.00|4|4");

        licenca("2019-05-01", "2019-06-01");
        const Ditos ditos = segue({L("05")});
        ASSERT_EQ(totais(kId, "05", "2019"), L("0.00|0.00|0.00|SUSTADO"));
        // May's 500,00 is paid by a month or named for a complementary payroll to pay; June's own, when it
        // is of 500,00 too, is paid besides.
        const qsizetype devidos = QByteArray(c.evento) == "300" && QByteArray(c.valor) == "500" ? 2 : 1;
        EXPECT_EQ(mesesQuePagam("300", "500") + mandamPagar(ditos, L("300 500,00")).size(), devidos)
            << meses() << '\n' << avisos(ditos);
        // The old loan's last instalment is charged by a month or named as charged by none, never both, never neither.
        const qsizetype cobrada = linhas(L("SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR"
                                           " AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = '752'"
                                           " AND F.I_PRAZO = 4 AND F.I_PRAZOT = 4 AND F.MES BETWEEN '06' AND '07'"
                                           " AND M.SITUACAO = 'ATIVO'"),
                                         {L(kId)})
                                      .value(0)
                                      .toLongLong();
        EXPECT_EQ(cobrada + dizem(ditos, L("752 4/4"), &folha::RelatorioFolha::naoCobrados).size(), 1)
            << meses() << '\n' << avisos(ditos);
    }
}

struct CasoComplementar {
    const char* nome;
    std::function<void(MesNaoTrabalhadoCorrigido*)> erra, desfaz;
    const char* primeiro;  // the month the clerk runs after each change
    bool fechada;          // the complementary payroll closed once it paid
};

// The run of a month not worked tells the clerk to pay 300 (500,00) by a
// complementary payroll ("Para pagá-los, use uma folha complementar."): a
// dismissal on 30/04 typed after May to July were run, or a leave over May
// when June was generated before the record of what a generation carried
// existed. The clerk does so: 14/2019, SEFIP month 05/2019, pays 300 1/1
// 500,00. Then the mistake is undone and May pays him again: its run is to
// leave 300 out, or at least not pay it unseen, as it leaves out what a
// later closed month paid in its place. May's run names the posting that
// 14/2019 pays too, and what to do if 14/2019 paid it in May's place:
// followed, 300 is paid once over the year: 500,00.
// The fault: May paid 300 again beside 14/2019 and said nothing of it: the
// clerk paid 1.000,00 by following the advice to the letter.
TEST_F(MesNaoTrabalhadoCorrigido, AdviceToPayByAComplementaryPayrollFollowedThenUndonePaysOnce) {
    using A = MesNaoTrabalhadoCorrigido;
    const CasoComplementar casos[] = {
        {"dismissal on 30/04 removed", [](A* a) { a->demissao("2019-04-30"); }, [](A* a) { a->demissao(nullptr); },
         "04", false},
        {"the same, the complementary payroll closed", [](A* a) { a->demissao("2019-04-30"); },
         [](A* a) { a->demissao(nullptr); }, "04", true},
        {"leave over May, months generated before the record existed, removed",
         [](A* a) {
             a->exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
             a->licenca("2019-05-01", "2019-06-01");
         },
         [](A* a) { a->exec(L("DELETE FROM SUSTADO")); }, "05", false},
    };
    for (const CasoComplementar& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
        c.erra(this);
        const Ditos ditos = segue({L(c.primeiro)});
        ASSERT_EQ(mandamPagar(ditos, L("300 500,00")), QStringList{L("05")}) << avisos(ditos);
        calculaMes(L("14"), Processamento::Complementar);
        lancamento(kId, "14", "2019", "300", "N", "C", "500", 1, 1);
        calculaMes(L("14"));
        ASSERT_EQ(pagoEmTudo("300"), "1|500.00");
        if (c.fechada) exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '14' AND ANO = '2019'"));

        c.desfaz(this);
        const Ditos depois = segue({L(c.primeiro)});
        ASSERT_EQ(totais(kId, "05", "2019").section(u'|', 3), L("ATIVO"));
        const bool nomeado = std::any_of(depois.begin(), depois.end(), [](const auto& x) {
            return x.second.pagosEmComplementar.contains(L("14/2019 00000005 (300 500,00)"));
        });
        EXPECT_TRUE(nomeado) << avisos(depois);
        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '05' AND ANO = '2019' AND IDEVENTO = '300'"),
             {L(kId)});
        calculaMes(L("05"));
        EXPECT_EQ(pagoEmTudo("300"), "1|500.00") << meses() << '\n' << avisos(depois);
    }
}

// ---------------------------------------------------------------- "this very posting"

// The lender renegotiates loan 751 from June on: the clerk types June's
// instalment as 300,00 instead of 250,00, at the same number, 4/10, and runs
// June. A leave over May is then typed late, and the clerk runs May and
// every month named. Whatever the runs make of June's row, what they say
// must agree with what the months charge: May's 751 3/10 is charged by one
// month, or named as charged by none, never both; and named as charged by
// none, no month charges it.
// The fault: June's run takes June's row back to 3/10 (its number is as the
// generation left it), and charges it, 300,00; May's run, comparing the
// amount, tells the clerk "parcelas ... não lançadas na folha 05/2019 nem
// por uma folha seguinte: 00000005 (751 3/10)". A clerk who has it charged
// elsewhere, as told, charges 3/10 twice.
TEST_F(MesNaoTrabalhadoCorrigido, ALoanRenegotiatedInTheNextMonthIsNamedAsThatMonthCharges) {
    quatroMeses();
    exec(L("UPDATE FINANCEIRO SET N_VALOR = 300 WHERE IDSERVIDOR = ? AND MES IN ('06', '07') AND IDEVENTO = '751'"),
         {L(kId)});
    for (const char* m : {"06", "07"}) calculaMes(L(m));

    licenca("2019-05-01", "2019-06-01");
    const Ditos ditos = segue({L("05")});
    ASSERT_EQ(totais(kId, "05", "2019"), L("0.00|0.00|0.00|SUSTADO"));
    const qsizetype naoCobrada = dizem(ditos, L("751 3/10"), &folha::RelatorioFolha::naoCobrados).size();
    const qsizetype levada = dizem(ditos, L("751 3/10"), &folha::RelatorioFolha::levados).size();
    EXPECT_EQ(mesesQueCobram("751", 3, 10) + naoCobrada, 1) << meses() << '\n' << avisos(ditos);
    EXPECT_EQ(mesesQueCobram("751", 3, 10), levada) << meses() << '\n' << avisos(ditos);
}

// ---------------------------------------------------------------- a dismissal undone, the months in other shapes

// The same employee from November 2019: salary 3.000,00 with INSS, loan 751
// (250,00) at 2/10 and 114 in November; December and January 2020 generated
// each from the month before and run. A dismissal on 20/12 is typed late:
// December and the months named are run, and January stays "DEMITIDO". It
// was a mistake: removed, the clerk runs December and the months named.
// December's run is to name 01/2020, and January pays him again as before
// the mistake, charging 751 4/10: 3.114,26 gross, 580,00 of deductions.
TEST_F(MesNaoTrabalhadoCorrigido, ADismissalUndoneReachesTheMonthAcrossTheYearEnd) {
    plano("3000");
    periodo("11", "2019");
    periodo("12", "2019", "ABERTA", "11", "2019");
    periodo("01", "2020", "ABERTA", "12", "2019");
    servidor(kId, "2010-03-01");
    mensal(kId, "11", "2019", "SI");
    lancamento(kId, "11", "2019", "751", "N", "D", "250", 2, 10);
    lancamento(kId, "11", "2019", "114", "N", "C", "114.26");
    auto roda = [this](const char* mes, const char* ano, Processamento tipo = Processamento::Atualizar) {
        const folha::RelatorioFolha r = FolhaFixture::roda(mes, ano, tipo);
        EXPECT_EQ(r.desfecho, folha::Desfecho::Concluido) << mes << ' ' << qPrintable(r.mensagem);
        return r;
    };
    roda("11", "2019");
    roda("12", "2019", Processamento::Mensal);
    roda("01", "2020", Processamento::Mensal);
    auto janeiro = [this] {
        QStringList l = linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                                 " AND MES = '01' AND ANO = '2020' AND AUTOMATICA = 'N' ORDER BY IDEVENTO"),
                               {L(kId)});
        return (l.join(L("; ")) + L(" | ") + totais(kId, "01", "2020")).toStdString();
    };
    const std::string antes = janeiro();
    ASSERT_EQ(antes, "114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO");

    demissao("2019-12-20");
    const folha::RelatorioFolha dezembro = roda("12", "2019");
    ASSERT_EQ(dezembro.posteriores, QStringList{L("01/2020 (00000005)")}) << qPrintable(dezembro.avisos());
    roda("01", "2020");
    ASSERT_TRUE(totais(kId, "01", "2020").endsWith(L("|DEMITIDO")));

    demissao(nullptr);
    const folha::RelatorioFolha r = roda("12", "2019");
    EXPECT_EQ(r.posteriores, QStringList{L("01/2020 (00000005)")}) << qPrintable(r.avisos());
    roda("01", "2020");
    EXPECT_EQ(janeiro(), antes);
}

struct CasoFechadaPendente {
    const char* nome;
    bool junhoAntes;   // June generated before the dismissal was typed, holding his rows
    bool julhoAntes;   // July generated from closed June before the dismissal was removed, holding nothing of his
};

// A dismissal on 20/05 typed late: June, generated before it (holding 114
// and 751 4/10) or after it (holding nothing of his), is run "DEMITIDO" and
// closed. The dismissal was a mistake: removed, the clerk runs May, which
// names closed June as unpaid. July is generated from June only now. June
// never charged 751 4/10: July takes it, at 4/10, with 114, and pays him:
// 3.114,26 gross, 580,00 of deductions (751 250,00 and INSS 330,00). So
// too when July was generated from closed June before the dismissal was
// removed, and holds nothing of his: May's run names it, and its run brings
// his rows back.
TEST_F(MesNaoTrabalhadoCorrigido, AMonthAfterAClosedUnpaidMonthPaysAndChargesWhatItDidNotOnceTheDismissalIsUndone) {
    const CasoFechadaPendente casos[] = {
        {"June generated before the dismissal", true, false},
        {"June generated after it", false, false},
        {"June generated before it, July from closed June while he was dismissed", true, true},
    };
    for (const CasoFechadaPendente& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        abrilAte("07");
        exec(L("DELETE FROM PARAMETROS WHERE MES = '07'"));
        periodo("07", "2019", "ABERTA", "06", "2019");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        if (c.junhoAntes) calculaMes(L("06"), Processamento::Mensal);
        demissao("2019-05-20");
        segue({L("05")});
        if (!c.junhoAntes) calculaMes(L("06"), Processamento::Mensal);
        calculaMes(L("06"));
        ASSERT_TRUE(totais(kId, "06", "2019").endsWith(L("|DEMITIDO")));
        fecha("06");
        if (c.julhoAntes) {
            calculaMes(L("07"), Processamento::Mensal);
            ASSERT_EQ(digitados("07"), "");
        }

        demissao(nullptr);
        Ditos ditos = segue({L("05")});
        ASSERT_TRUE(ditos.count(L("05")));
        EXPECT_EQ(ditos.at(L("05")).fechadasSemPagar, QStringList{L("06/2019 (00000005)")})
            << qPrintable(ditos.at(L("05")).avisos());
        if (!c.julhoAntes) ditos[L("07")] = calculaMes(L("07"), Processamento::Mensal);
        ASSERT_TRUE(ditos.count(L("07"))) << avisos(ditos);
        const folha::RelatorioFolha& julho = ditos.at(L("07"));
        EXPECT_EQ(digitados("07") + " | " + totais(kId, "07", "2019").toStdString(),
                  "114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO")
            << qPrintable(julho.avisos());
    }
}

// A dismissal on 20/05 typed late; May and the months named run, June and
// July "DEMITIDO". The clerk deletes July ("Exclui Folha Atual") and
// generates it again from June, still with the dismissal: July holds nothing
// of his. The dismissal is then removed, and May and the months named are
// run: every month pays him as before the mistake, July 751 5/10.
TEST_F(MesNaoTrabalhadoCorrigido, AMonthDeletedAndGeneratedAgainWhileDismissedPaysOnceTheDismissalIsUndone) {
    quatroMeses();
    demissao("2019-05-20");
    segue({L("05")});
    ASSERT_EQ(procedimentos::ExcluiFolha(conexao(), L("07"), L("2019"), eventosSistema(), false, 1).desfecho, procedimentos::Desfecho::Concluido);
    calculaMes(L("07"), Processamento::Mensal);
    ASSERT_EQ(digitados("07"), "");

    demissao(nullptr);
    const Ditos ditos = segue({L("05")});
    EXPECT_EQ(meses(), kPagoDeNovo) << avisos(ditos);
}

// A leave over May typed late: May pays nothing, June charges 751 3/10 and
// pays 300, July charges 751 4/10. The leave was of June, not May: its dates
// are moved a month on, and the clerk runs May and every month named. May
// pays and charges its own again (751 3/10 and 300); June, not worked,
// charges nothing and gives 300 up, keeping 751 at 4/10 for July, whose run
// charges 4/10: over May to July 751 twice, 300 once, 114 twice.
TEST_F(MesNaoTrabalhadoCorrigido, ALeaveMovedToTheNextMonthPaysEachPostingOnce) {
    quatroMeses();
    licenca("2019-05-01", "2019-06-01");
    segue({L("05")});
    ASSERT_EQ(pagoDeMaioAJulho(), "114|228.52; 300|500.00; 751|500.00");
    exec(L("UPDATE SUSTADO SET D_AFASTAMENTO = '2019-06-01', D_RETORNO = '2019-07-01'"));
    const Ditos ditos = segue({L("05")});
    EXPECT_EQ(meses(), kMaio + "\n06: 114|114.26|999|999; 751|250.00|4|10 | 0.00|0.00|0.00|SUSTADO\n" +
                           "07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO")
        << avisos(ditos);
    EXPECT_EQ(pagoDeMaioAJulho(), "114|228.52; 300|500.00; 751|500.00");
}

// ---------------------------------------------------------------- a later month generated before the record existed

struct CasoSemRegistro {
    const char* nome;
    bool licencaRemovida;  // the leave removed afterwards, May and the months named run
    bool junhoFechado = false;  // June closed before the leave was removed
};

// A leave over May was typed before June and July were generated, by a
// version that kept no record of what a generation carried (a database
// brought from it: the records deleted). June's generation carried what May
// did not pay or charge, 300 1/1 (500,00) and 751 3/10, and June, run,
// pays and charges them; July charges 751 4/10. Then, under this version:
//  - the clerk runs May again. Its run is to name 300 and 751 3/10 as
//    June's, which holds them as its generation carried them (or say nothing
//    of them): followed, 300 is paid once (by June) and 3/10 charged once.
//    The fault: May's run tells him "… não pagos nesta folha: 00000005 (300
//    500,00). Para pagá-los, use uma folha complementar." and "… não
//    lançadas na folha 05/2019 nem por uma folha seguinte: 00000005 (751
//    3/10).", while June pays 300 (3.614,26 gross) and charges 3/10: the
//    advice followed pays 300 twice, 1.000,00, and charges 3/10 twice.
//  - the leave is removed, and the clerk runs May and the months named. May
//    pays 300 and charges 751 3/10 again (3.614,26 gross); June, which
//    holds them only as May's in its place, and which no record tells from
//    postings of its own, is named to the clerk, and July after it once
//    June is mended: followed, 300 is paid once and each instalment charged
//    once (May 3/10, June 4/10, July 5/10).
//    The fault: May's run names nothing ("Servidores calculados: 1."), and
//    June still pays 300 and charges 751 3/10 (3.614,26 gross): 300 paid
//    twice, 1.000,00, 3/10 charged twice, 500,00, without a word.
//  - the same with June closed before the leave is removed: June has paid
//    300 and charged 3/10 for good, so May's run names them as June's, a
//    closed month's, to be taken out of May; followed, May pays 114 alone,
//    July charges 4/10, each once.
//    The fault: May's run told him to take them out of June, which is closed.
TEST_F(MesNaoTrabalhadoCorrigido, ALaterMonthGeneratedBeforeTheRecordPaysWhatItsGenerationCarriedOnce) {
    const CasoSemRegistro casos[] = {
        {"leave kept, May run again", false},
        {"leave removed", true},
        {"leave removed, June closed", true, true},
    };
    for (const CasoSemRegistro& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        ateMaio();
        licenca("2019-05-01", "2019-06-01");
        calculaMes(L("05"));
        geraJunhoEJulho();
        exec(L("DELETE FROM LANCAMENTOS_DEIXADOS"));
        Ditos ditos = segue({L("06"), L("07")});
        ASSERT_EQ(meses(), "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 0.00|0.00|0.00|SUSTADO\n"
                           "06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO\n"
                           "07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO");

        if (c.junhoFechado) fecha("06");
        if (c.licencaRemovida) exec(L("DELETE FROM SUSTADO"));
        junta(ditos, segue({L("05")}));
        // May's run names what June, generated before the record, holds at
        // the same instalment, and June's run, followed, what July holds; the
        // clerk follows each: the month's one-month postings out, the others
        // on to their next instalment, the month run again with the months
        // it names.
        QStringList seguidos;
        for (bool mais = true; mais;) {
            mais = false;
            for (const auto& [m, r] : Ditos(ditos))
                for (const QString& x : r.tambemNoSeguinte) {
                    if (seguidos.contains(m + x)) continue;
                    seguidos << m + x;
                    // A closed month keeps what it paid: what it holds comes out of this one.
                    if (r.seguinteFechado) {
                        for (const QString& item : x.section(u'(', 1).chopped(1).split(L("; ")))
                            exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"
                                   " AND IDEVENTO = ?"),
                                 {L(kId), m, item.section(u' ', 0, 0)});
                        junta(ditos, segue({m}));
                        mais = true;
                        continue;
                    }
                    const QString mes = x.left(2);
                    const QString itens = x.section(u'(', 1).chopped(1);
                    for (const QString& item : itens.split(L("; "))) {
                        const QString evento = item.section(u' ', 0, 0);
                        const int prazo = item.section(u' ', 1).section(u'/', 0, 0).toInt();
                        const int prazoT = item.section(u'/', 1).toInt();
                        if (prazoT == 1)
                            exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"
                                   " AND IDEVENTO = ?"),
                                 {L(kId), mes, evento});
                        else
                            exec(L("UPDATE FINANCEIRO SET I_PRAZO = ? WHERE IDSERVIDOR = ? AND MES = ?"
                                   " AND ANO = '2019' AND IDEVENTO = ?"),
                                 {qint64(prazo + 1), L(kId), mes, evento});
                    }
                    junta(ditos, segue({mes}));
                    mais = true;
                }
        }
        if (c.junhoFechado)
            EXPECT_EQ(meses(), "05: 114|114.26|999|999 | 3114.26|330.00|2784.26|ATIVO\n"
                               "06: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO\n"
                               "07: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO")
                << avisos(ditos);
        else if (c.licencaRemovida)
            EXPECT_EQ(meses(), "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO\n"
                               "06: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO\n"
                               "07: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO")
                << avisos(ditos);
        else
            EXPECT_TRUE(seguidos.isEmpty()) << avisos(ditos);
        EXPECT_EQ(mesesQuePagam("300", "500") + dizem(ditos, L("300 500,00"), &folha::RelatorioFolha::naoPagos).size(), 1)
            << meses() << '\n' << avisos(ditos);
        EXPECT_EQ(mesesQueCobram("751", 3, 10) + dizem(ditos, L("751 3/10"), &folha::RelatorioFolha::naoCobrados).size(), 1)
            << meses() << '\n' << avisos(ditos);
        EXPECT_EQ(mesesQueCobram("751", 4, 10) + dizem(ditos, L("751 4/10"), &folha::RelatorioFolha::naoCobrados).size(), 1)
            << meses() << '\n' << avisos(ditos);
    }
}

}  // namespace

}  // namespace test_CorrecoesDesfeitas
