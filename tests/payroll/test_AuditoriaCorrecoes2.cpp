// An auditor's cases, second round, of the corrections that make later
// months pay an employee again and of what a run tells the clerk of a month
// not worked. One employee: salary 3.000,00 with INSS (8 % to 1.751,81, 9 %
// to 2.919,72, 11 % to 5.839,45 on the whole base), loan 751 (250,00) at
// 2/10 in April, a permanent earning 114 (114,26, 999 of 999) and 300
// (500,00), typed into May as a posting of that month alone (1 of 1); April
// to July generated and run. So a month worked pays 3.114,26 with 580,00 of
// deductions (751 250,00 and INSS 330,00, 11 % of 3.000,00), May 500,00
// more. Each case is judged by what every month paid him, and by what the
// runs told the clerk, followed to the letter: a posting paid once, each
// instalment charged once or named as charged by no month, and a month put
// back as it was once the correction is undone.
#include <functional>
#include <string>

#include "payroll/Procedimentos.h"
#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_AuditoriaCorrecoes2 {

using folha::Processamento;

namespace {

class AuditoriaCorrecoes2 : public ReposicaoFixture {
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
    void pagaMaioNa14(int prazo, int prazoT, const std::function<void(AuditoriaCorrecoes2*)>& erra,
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
};

// Every month pays him: May 751 3/10 and 300, June 751 4/10, July 751 5/10.
const std::string kMaio = "05: 114|114.26|999|999; 300|500.00|1|1; 751|250.00|3|10 | 3614.26|580.00|3034.26|ATIVO";
const std::string kJunho = "06: 114|114.26|999|999; 751|250.00|4|10 | 3114.26|580.00|2534.26|ATIVO";
const std::string kJulho = "07: 114|114.26|999|999; 751|250.00|5|10 | 3114.26|580.00|2534.26|ATIVO";
const std::string kPagoDeNovo = kMaio + "\n" + kJunho + "\n" + kJulho;

// ---------------------------------------------------------------- a month worked again and its complementary payroll

struct CasoComplementar {
    const char* nome;
    std::function<void(AuditoriaCorrecoes2*)> erra, desfaz;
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
TEST_F(AuditoriaCorrecoes2, APostingTheComplementaryPayrollPaidBeforeTheMistakeStaysInTheMonth) {
    using A = AuditoriaCorrecoes2;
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
    std::function<void(AuditoriaCorrecoes2*)> erra, desfaz;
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
TEST_F(AuditoriaCorrecoes2, AMonthWorkedAgainThroughTheEmployeeFormStillLeavesOutWhatTheComplementaryPaid) {
    using A = AuditoriaCorrecoes2;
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
TEST_F(AuditoriaCorrecoes2, APostingTheComplementaryPayrollPaidIsNotPutToTheClerkAgain) {
    using A = AuditoriaCorrecoes2;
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
TEST_F(AuditoriaCorrecoes2, ALoanRenegotiatedInTheNextMonthIsNamedAsThatMonthCharges) {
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
TEST_F(AuditoriaCorrecoes2, ADismissalUndoneReachesTheMonthAcrossTheYearEnd) {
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
TEST_F(AuditoriaCorrecoes2, AMonthAfterAClosedUnpaidMonthPaysAndChargesWhatItDidNotOnceTheDismissalIsUndone) {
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
TEST_F(AuditoriaCorrecoes2, AMonthDeletedAndGeneratedAgainWhileDismissedPaysOnceTheDismissalIsUndone) {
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
TEST_F(AuditoriaCorrecoes2, ALeaveMovedToTheNextMonthPaysEachPostingOnce) {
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

}  // namespace

}  // namespace test_AuditoriaCorrecoes2
