// What a complementary payroll pays him of a month. A posting of a month not
// worked that the run names for a complementary payroll to pay, and that one
// pays in the month's place, is paid once: the month worked again (by the
// run or by the employee form's save) leaves it out, or names every
// complementary payroll that pays it, and no run puts it to the clerk again.
// A posting a complementary payroll pays in its own right is no payment of
// the month's: the month keeps its own, or leaves it to the next month. One
// employee: salary 3.000,00 with INSS (8 % to 1.751,81, 9 % to 2.919,72,
// 11 % to 5.839,45 on the whole base), loan 751 (250,00) at 2/10 in April,
// a permanent earning 114 (114,26, 999 of 999) and 300 (500,00), typed into
// May as a posting of that month alone (1 of 1); April to July generated. A
// month worked pays 3.114,26 with 580,00 of deductions (751 250,00 and INSS
// 330,00, 11 % of 3.000,00), May 500,00 more. Each case is judged by what
// every payroll paid him and by what the runs told the clerk, followed to
// the letter.
#include <functional>
#include <string>

#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_PagoEmComplementar {

using folha::Processamento;

namespace {

class PagoEmComplementar : public ReposicaoFixture {
public:
    using ReposicaoFixture::calculaMes;
    using ReposicaoFixture::demissao;
    using ReposicaoFixture::fecha;
    using ReposicaoFixture::licenca;
    using FolhaFixture::exec;
    using FolhaFixture::lancamento;

    // A complementary payroll of May (SEFIP month 05/2019), generated.
    void complementarDeMaio() {
        periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
        calculaMes(L("14"), Processamento::Complementar);
    }
    // April to July run, 300 (500,00) typed into May at `prazo` of
    // `prazoT`, 14/2019 generated; `erra` leaves May not worked, the clerk
    // runs `primeiro` and the months named, and pays May's 300 by 14/2019,
    // as May's run tells him.
    void pagaMaioNa14(int prazo, int prazoT, const std::function<void(PagoEmComplementar*)>& erra,
                      const char* primeiro) {
        limpa();
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        lancamento(kId, "05", "2019", "300", "N", "C", "500", prazo, prazoT);
        calculaMes(L("05"));
        for (const char* m : {"06", "07"}) calculaMes(L(m), Processamento::Mensal);
        complementarDeMaio();
        erra(this);
        const Ditos ditos = segue({L(primeiro)});
        ASSERT_EQ(dizem(ditos, L("300 500,00"), &folha::RelatorioFolha::naoPagos), QStringList{L("05")}) << avisos(ditos);
        lancamento(kId, "14", "2019", "300", "N", "C", "500", prazo, prazoT);
        calculaMes(L("14"));
        ASSERT_EQ(pagoEmTudo("300"), "1|500.00");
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

// Every month pays him: May 751 3/10 and 300, June 751 4/10, July 751 5/10.
const std::string kMaio = "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO";
const std::string kJunho = "06: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO";
const std::string kJulho = "07: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO";
const std::string kPagoDeNovo = kMaio + "\n" + kJunho + "\n" + kJulho;

// ---------------------------------------------------------------- a month worked again and its complementary payroll

struct CasoComplementar {
    const char* nome;
    std::function<void(PagoEmComplementar*)> erra, desfaz;
    const char* primeiro;  // the month the clerk runs after each change
};

// A complementary payroll of May, 14/2019, pays him 300 (500,00) in its own
// right while May is worked and pays its own 300 (500,00): the clerk typed
// it into both, as two payments due, 1.000,00. Only then is a mistake typed
// over May (a leave over the month, or a dismissal on 30/04), and May and
// the months named are run. The clerk sees the mistake at once and undoes
// it before doing anything the runs told him, and runs May (April for the
// dismissal) and the months named again. Nothing was paid while May was not
// worked: undone, every month is as it was before the mistake, May paying
// its 300 beside 14/2019's, 1.000,00 over the year.
// The fault: May, worked again, takes its 300 out as paid by 14/2019 "enquanto
// ele não foi trabalhado", because the complementary payroll holds the same
// event and amount, whenever it paid it. May pays 3.114,26 gross and
// 2.534,26 net instead of 3.614,26 and 3.034,26, and over the year 300 is
// paid 500,00 instead of 1.000,00, though no complementary payroll paid
// anything while May was not worked.
TEST_F(PagoEmComplementar, APostingTheComplementaryPayrollPaidBeforeTheMistakeStaysInTheMonth) {
    using A = PagoEmComplementar;
    const CasoComplementar casos[] = {
        {"leave over May", [](A* a) { a->licenca("2019-05-01", "2019-06-01"); },
         [](A* a) { a->exec(L("DELETE FROM SUSTADO")); }, "05"},
        {"dismissal on 30/04", [](A* a) { a->demissao("2019-04-30"); }, [](A* a) { a->demissao(nullptr); }, "04"},
    };
    for (const CasoComplementar& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        quatroMeses();
        complementarDeMaio();
        lancamento(kId, "14", "2019", "300", "N", "C", "500", 0, 0);
        calculaMes(L("14"));
        ASSERT_EQ(pagoEmTudo("300"), "2|1000.00");
        const std::string antes = meses();
        ASSERT_EQ(antes, kPagoDeNovo);

        c.erra(this);
        const Ditos errado = segue({L(c.primeiro)});
        c.desfaz(this);
        const Ditos ditos = segue({L(c.primeiro)});
        EXPECT_EQ(meses(), antes) << avisos(errado) << '\n' << avisos(ditos);
        EXPECT_EQ(pagoEmTudo("300"), "2|1000.00") << avisos(ditos);
    }
}

struct CasoCadastro {
    const char* nome;
    int prazo, prazoT;  // of May's 300
    std::function<void(PagoEmComplementar*)> erra, desfaz;
    const char* primeiro;  // the month the clerk runs once the mistake is typed
    // What the clerk types into the employee form to undo it and save; none: the run alone finds it undone.
    std::function<void(TdmServidores&)> noCadastro;
    QStringList depois;  // the months he runs after the form's save, each followed by the months named
};

// A month not worked whose run tells the clerk to pay 300 (500,00) by a
// complementary payroll: a leave over May typed late, with 300 typed into
// May as a posting with no instalments (0 of 0, which no generation carries
// on), or a dismissal on 30/04 typed late. He does: 14/2019 pays it. The
// mistake is then undone the way a clerk is taught: logged into May, "&Alterar"
// on the employee, the leave deleted (or "Dt. Demissão" cleared), "&Salvar"
// (the save calculates him for May at once), then "Atualizar Folha de
// Pagamento" of May (for the dismissal, of April and May) and of each month
// named. May's run names the posting 14/2019 pays too, with what to do when
// it paid it in May's place, whether the run or the form's save found May
// worked again; followed, 300 is paid once over the year, 500,00.
// The fault: the form's save made May "ATIVO" paying 300 and May's run
// said nothing: 300 paid twice, 1.000,00 (May 3.614,26 gross beside
// 14/2019's 500,00).
TEST_F(PagoEmComplementar, AMonthWorkedAgainThroughTheEmployeeFormStillLeavesOutWhatTheComplementaryPaid) {
    using A = PagoEmComplementar;
    const CasoCadastro casos[] = {
        {"leave over May removed, no save in the form, 300 typed with no instalments", 0, 0,
         [](A* a) { a->licenca("2019-05-01", "2019-06-01"); }, [](A* a) { a->exec(L("DELETE FROM SUSTADO")); },
         "05", nullptr, {L("05")}},
        {"leave over May removed, 300 typed with no instalments", 0, 0,
         [](A* a) { a->licenca("2019-05-01", "2019-06-01"); }, [](A* a) { a->exec(L("DELETE FROM SUSTADO")); },
         "05", [](TdmServidores&) {}, {L("05")}},
        {"dismissal on 30/04 cleared", 1, 1, [](A* a) { a->demissao("2019-04-30"); }, [](A*) {}, "04",
         [](TdmServidores& dm) { dm.cdsServidores().fieldByName(L("D_DEMISSAO")).clear(); }, {L("04"), L("05")}},
    };
    for (const CasoCadastro& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(pagaMaioNa14(c.prazo, c.prazoT, c.erra, c.primeiro));

        c.desfaz(this);
        if (c.noCadastro) SalvaNoCadastro(conexao(), L(kId), L("05"), c.noCadastro);
        ASSERT_TRUE(linhas(L("SELECT D_DEMISSAO FROM SERVIDORES WHERE IDSERVIDOR = ?"), {L(kId)}).value(0).isEmpty());
        const Ditos depois = segue(c.depois);
        ASSERT_TRUE(totais(kId, "05", "2019").endsWith(L("|ATIVO")));
        EXPECT_EQ(dizem(depois, L("300 500,00"), &folha::RelatorioFolha::pagosEmComplementar), QStringList{L("05")})
            << avisos(depois);
        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '05' AND ANO = '2019' AND IDEVENTO = '300'"),
             {L(kId)});
        calculaMes(L("05"));
        EXPECT_EQ(pagoEmTudo("300"), "1|500.00") << meses() << '\n' << avisos(depois);
    }
}

// What a complementary payroll of the month pays too is read from his rows
// before his calculation, and named whether the month pays him or not, by
// the run and by the employee form's save alike. May not worked (a leave over
// May), its run names 300 (500,00) for a complementary payroll to pay, and
// 14/2019 pays it. The clerk then saves him in the form, logged into May,
// the leave kept or deleted first. The form names 14/2019's 300 as May's
// run then names it: "Lançamentos digitados de servidores sem dias
// trabalhados, não pagos nesta folha, que uma folha complementar dela já
// paga: …" for May not worked, "Atenção, lançamentos desta folha que uma
// folha complementar dela também paga: …" for May worked.
// The fault: the form read it only once he was calculated, and only for a
// month that pays him ("ATIVO"): saved with the leave kept, it named nothing.
TEST_F(PagoEmComplementar, PaidTooByAComplementaryPayrollIsNamedByTheFormAsByTheRunPaidOrNot) {
    using A = PagoEmComplementar;
    const struct {
        const char* nome;
        std::function<void(A*)> antes;   // what the clerk does before he opens the form
        QStringList folha::RelatorioFolha::*lista;
        QString (*mensagem)(const QStringList&);
    } casos[] = {
        {"leave kept: May not worked", [](A*) {}, &folha::RelatorioFolha::naoPagosNaComplementar,
         folha::MensagemNaoPagosNaComplementar},
        {"leave deleted: May worked", [](A* a) { a->exec(L("DELETE FROM SUSTADO")); },
         &folha::RelatorioFolha::pagosEmComplementar, folha::MensagemPagosEmComplementar},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(
            pagaMaioNa14(0, 0, [](A* a) { a->licenca("2019-05-01", "2019-06-01"); }, "05"));
        c.antes(this);
        const QStringList disse = SalvaNoCadastro(conexao(), L(kId), L("05"), [](TdmServidores&) {});
        const folha::RelatorioFolha maio = calculaMes(L("05"));
        const QStringList nomeados{L("14/2019 00000005 (300 500,00)")};
        ASSERT_EQ(maio.*c.lista, nomeados) << qPrintable(maio.avisos());
        EXPECT_TRUE(disse.contains(c.mensagem(nomeados))) << qPrintable(disse.join(L("\n")));
    }
}

// A month not worked whose run tells the clerk to pay 300 (500,00) by a
// complementary payroll (a dismissal on 30/04 typed late; a leave over May,
// 300 typed with no instalments, 0 of 0): he does, 14/2019 pays it. Later he
// runs the months again, as he may at any time (April or May and the months
// named). 300 is owed no more: 14/2019 paid it for May. A run that names it
// again for a complementary payroll to pay makes the advice, followed to the
// letter, pay it twice; it is to be named once, before it was paid.
// The fault: every run of May names it again, "Lançamentos digitados de
// servidores sem dias trabalhados, não pagos nesta folha: 00000005 (300
// 500,00). Para pagá-los, use uma folha complementar.", though a
// complementary payroll of May holds it paid: followed, 1.000,00.
TEST_F(PagoEmComplementar, APostingTheComplementaryPayrollPaidIsNotPutToTheClerkAgain) {
    using A = PagoEmComplementar;
    const struct {
        const char* nome;
        int prazo, prazoT;
        std::function<void(A*)> erra;
        const char* primeiro;
    } casos[] = {
        {"dismissal on 30/04", 1, 1, [](A* a) { a->demissao("2019-04-30"); }, "04"},
        {"leave over May, 300 with no instalments", 0, 0, [](A* a) { a->licenca("2019-05-01", "2019-06-01"); }, "05"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(pagaMaioNa14(c.prazo, c.prazoT, c.erra, c.primeiro));

        const Ditos depois = segue({L(c.primeiro), L("05")});
        EXPECT_TRUE(dizem(depois, L("300 500,00"), &folha::RelatorioFolha::naoPagos).isEmpty()) << avisos(depois);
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
TEST_F(PagoEmComplementar, AComplementaryPayrollsOwnPostingOfTheEventLeavesTheMonthsPostingToTheNextMonth) {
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
TEST_F(PagoEmComplementar, AMonthWorkedAgainNamesEachComplementaryPayrollThatPaysItsPosting) {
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

}  // namespace test_PagoEmComplementar
