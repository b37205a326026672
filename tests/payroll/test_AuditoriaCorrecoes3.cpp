// An auditor's cases, third round, of what a month not worked names as a
// later month's, and of a posting of one month that a complementary payroll
// of the month pays as well. One employee: salary 3.000,00 with INSS (8 % to
// 1.751,81, 9 % to 2.919,72, 11 % to 5.839,45 on the whole base), loan 751
// (250,00) at 2/10 in April, a permanent earning 114 (114,26, 999 of 999)
// and 300 (500,00), typed into May as a posting of that month alone (1 of
// 1); April to July generated. A month worked pays 3.114,26 with 580,00 of
// deductions (751 250,00 and INSS 330,00, 11 % of 3.000,00), 500,00 more
// with 300. Each case is judged by what every payroll paid him and by what
// the runs told the clerk, followed to the letter: May's 300 paid once by a
// monthly payroll or named once for a complementary payroll to pay, each
// instalment charged once or named as charged by no month.
#include <functional>
#include <string>

#include "payroll/ReposicaoFixture.h"

namespace test_AuditoriaCorrecoes3 {

using folha::Processamento;

namespace {

class AuditoriaCorrecoes3 : public ReposicaoFixture {
public:
    using ReposicaoFixture::calculaMes;
    using ReposicaoFixture::demissao;
    using ReposicaoFixture::licenca;
    using FolhaFixture::exec;
    using FolhaFixture::lancamento;

    void geraJunhoEJulho() {
        for (const char* m : {"06", "07"}) calculaMes(L(m), Processamento::Mensal);
    }
    // A complementary payroll of May (SEFIP month 05/2019), generated, that
    // pays him 300 at `valor`, run.
    folha::RelatorioFolha complementarDeMaio(const char* mes, const char* valor) {
        periodo(mes, "2019", "ABERTA", "05", "2019", "05", "2019");
        calculaMes(L(mes), Processamento::Complementar);
        lancamento(kId, mes, "2019", "300", "N", "C", valor, 1, 1);
        return calculaMes(L(mes));
    }
};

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
TEST_F(AuditoriaCorrecoes3, ALaterMonthGeneratedBeforeTheRecordPaysWhatItsGenerationCarriedOnce) {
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

// ---------------------------------------------------------------- a complementary payroll of the month pays the event too

struct CasoOutroPagamento {
    const char* nome;
    const char* valor;      // what 14/2019 pays him under 300, in its own right
    bool junhoDepois;       // June generated only after 14/2019 was run
    bool junhoRodado;       // June run (bringing May's 300 back) before 14/2019 was
    // 14/2019 pays it at May's own terms: the run cannot tell a second
    // payment from May's posting paid by a complementary payroll, the path
    // a month not worked puts to the clerk, and takes it as May's, paid once
    // and named as settled by the month that held it.
    bool comoODoMes = false;
};

// A leave over May: May pays nothing, and June pays May's 300 (500,00) 1/1
// in its place, as May's run tells the clerk ("… que a folha 06/2019 lança
// na mesma parcela: 00000005 (300 1/1; 751 3/10). Não as lance numa folha
// complementar."). Afterwards a complementary payroll of May, 14/2019, pays
// him 300 in its own right (200,00, another payment under the same event):
// no run ever told the clerk to pay May's 300 by a complementary payroll. He runs 14/2019 and the months
// it names (June generated after it, he generates and runs June and July).
// May's 300 is still owed: June pays it, once, beside 14/2019's own (alike
// in amount, a posting a complementary payroll pays too is named, never
// taken out), or a run names it for a complementary payroll to pay.
// The fault: June takes 14/2019's 300 as May's posting paid, by its event
// alone: it drops May's 300 ("trazidos de volta: 00000005 (300 1/1
// quitada)"), or, generated after, never carries it, though May's run said
// it would. June pays 3.114,26 gross instead of 3.614,26; over the year 300
// is paid 200,00 instead of 700,00, and no run names May's 500,00 for the
// clerk to pay.
TEST_F(AuditoriaCorrecoes3, AComplementaryPayrollsOwnPostingOfTheEventLeavesTheMonthsPostingToTheNextMonth) {
    const CasoOutroPagamento casos[] = {
        {"June ran and paid it, 14/2019 pays 200,00", "200", false, true},
        {"June ran and paid it, 14/2019 pays 500,00", "500", false, true, true},
        {"June generated, not run, 14/2019 pays 200,00", "200", false, false},
        {"June generated after 14/2019, which pays 200,00", "200", true, false},
    };
    for (const CasoOutroPagamento& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        ateMaio();
        licenca("2019-05-01", "2019-06-01");
        Ditos ditos;
        ditos[L("05")] = calculaMes(L("05"));
        if (!c.junhoDepois) geraJunhoEJulho();
        if (c.junhoRodado) junta(ditos, segue({L("06"), L("07")}));
        ASSERT_EQ(dizem(ditos, L("300 1/1"), &folha::RelatorioFolha::levados), QStringList{L("05")}) << avisos(ditos);

        const folha::RelatorioFolha complementar = complementarDeMaio("14", c.valor);
        if (c.junhoDepois) geraJunhoEJulho();
        QStringList fila{L("06"), L("07")};
        for (const QStringList* nomeadas : {&complementar.anteriores, &complementar.posteriores})
            for (const QString& x : *nomeadas) fila << x.left(2);
        fila.removeDuplicates();
        junta(ditos, segueOsNomes(fila));
        const std::string todos = "14: " + complementar.avisos().toStdString() + '\n' + avisos(ditos);
        if (c.comoODoMes) {
            EXPECT_EQ(pagoEmTudo("300"), "1|500.00") << meses() << '\n' << todos;
            EXPECT_EQ(dizem(ditos, L("300 1/1 quitada"), &folha::RelatorioFolha::trazidos), QStringList{L("06")})
                << todos;
            continue;
        }
        EXPECT_EQ(mesesQuePagam("300", "500") + dizem(ditos, L("300 500,00"), &folha::RelatorioFolha::naoPagos).size(), 1)
            << meses() << '\n' << todos;
        EXPECT_EQ(pagoEmTudo("300"), QStringLiteral("2|%1.00").arg(500 + QString::fromLatin1(c.valor).toInt()).toStdString())
            << meses() << '\n' << todos;
    }
}

// 14/2019, a complementary payroll of May, pays him 300 (500,00) in its own
// right while May is worked and pays its own 300: two payments due. A
// dismissal on 30/04 is then typed late; the clerk runs April and the months
// named. May's run says "… não pagos nesta folha, que uma folha
// complementar dela já paga: 14/2019 00000005 (300 500,00). Se ela os paga
// no lugar desta, não os pague outra vez.": 14/2019 pays its own, not May's,
// so he pays May's by another complementary payroll, 15/2019. The dismissal
// was a mistake: removed, he runs April and the months named. May pays its
// 300 again, and its run is to name every complementary payroll that pays it
// too, 15/2019 among them; he deletes May's 300 as told, for 15/2019 paid it
// in May's place, and runs May: 300 paid twice over the year, 1.000,00
// (14/2019's own and May's once, by 15/2019).
// The fault: May's run names 14/2019 alone ("… também paga: 14/2019
// 00000005 (300 500,00). Se ela os pagou no lugar desta, enquanto esta não
// foi trabalhada, exclua-os …"), which paid its own: 15/2019, which paid
// May's, is never named. Followed, May keeps 300 (3.614,26 gross): paid
// three times, 1.500,00.
TEST_F(AuditoriaCorrecoes3, AMonthWorkedAgainNamesEachComplementaryPayrollThatPaysItsPosting) {
    ateMaio();
    calculaMes(L("05"));
    geraJunhoEJulho();
    segue({L("06"), L("07")});
    complementarDeMaio("14", "500");
    ASSERT_EQ(pagoEmTudo("300"), "2|1000.00");

    demissao("2019-04-30");
    const Ditos demitido = segue({L("04")});
    ASSERT_TRUE(demitido.count(L("05"))) << avisos(demitido);
    ASSERT_EQ(demitido.at(L("05")).naoPagosNaComplementar, QStringList{L("14/2019 00000005 (300 500,00)")})
        << avisos(demitido);
    complementarDeMaio("15", "500");
    ASSERT_EQ(pagoEmTudo("300"), "2|1000.00");

    demissao(nullptr);
    const Ditos ditos = segue({L("04")});
    ASSERT_TRUE(totais(kId, "05", "2019").endsWith(L("|ATIVO")));
    const bool nomeada = std::any_of(ditos.begin(), ditos.end(), [](const auto& x) {
        return x.second.pagosEmComplementar.contains(L("15/2019 00000005 (300 500,00)"));
    });
    EXPECT_TRUE(nomeada) << avisos(ditos);
    if (nomeada) {
        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '05' AND ANO = '2019' AND IDEVENTO = '300'"),
             {L(kId)});
        calculaMes(L("05"));
    }
    EXPECT_EQ(pagoEmTudo("300"), "2|1000.00") << meses() << '\n' << avisos(ditos);
}

}  // namespace

}  // namespace test_AuditoriaCorrecoes3
