// An auditor's cases of the corrections that reach later months: a month
// made not worked after the next ones were generated, a later month closed
// in between, and the correction undone. Each is checked by what the months
// that paid (period row "ATIVO") charged and paid of each posting over May
// to July, and by the rows and totals of the month that is to make up for
// it: a posting is paid once, whatever the order of the runs.
#include <functional>
#include <string>

#include "payroll/ReposicaoFixture.h"

namespace test_AuditoriaReposicao {

using folha::Desfecho;
using folha::Processamento;

namespace {

class AuditoriaReposicao : public ReposicaoFixture {
protected:
    void roda(const char* mes, Processamento tipo = Processamento::Atualizar) {
        const folha::RelatorioFolha r = FolhaFixture::roda(mes, "2019", tipo);
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << mes << ' ' << qPrintable(r.mensagem);
    }
    // Salary 3.000,00 with INSS. April charges loan 751 (250,00) at 2/10 and
    // loan 752 (80,00) at 3/4; May also pays 300 (500,00), typed as a posting
    // of that month alone (1 of 1), and `extraDeMaio` when given. May is
    // generated from April and run; June from May, and July from June when
    // `comJulho`. So May charges 751 3/10 and 752 4/4, its last, and pays
    // 300; June charges 751 4/10; July 751 5/10.
    void quatroMeses(bool comJulho, const std::function<void()>& extraDeMaio = {}) {
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        roda("04");
        roda("05", Processamento::Mensal);
        lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
        if (extraDeMaio) extraDeMaio();
        roda("05");
        roda("06", Processamento::Mensal);
        if (comJulho) roda("07", Processamento::Mensal);
    }
    std::string totaisDe(const char* mes) { return totais(kId, mes, "2019").toStdString(); }
};

// June is closed, and then a leave over May is typed and May run again: May
// charges and pays nothing. Closed June charged 250,00 of 751 (as 4/10) but
// held neither 752 4/4 nor 300 1/1, which its generation did not carry
// because May had charged and paid them. Nothing pays them but July: over
// May to July, 751 is charged twice (June and July, July at 4/10), 752 once
// (80,00, at 4/4 in July) and 300 is paid once (500,00 in July). July:
// 3.500,00 gross, 660,00 of deductions (250,00 + 80,00 + INSS 330,00),
// 2.840,00 net.
// The fault this guards against: July takes June as charging everything June
// would hold had it been calculated again: it holds 751 4/10 alone, the
// lender is never paid 752's last 80,00 and the employee never gets his
// 500,00, though May's run told the clerk that June charges them and not to
// use a complementary payroll.
TEST_F(AuditoriaReposicao, AClosedMonthDoesNotStandForRowsItNeverHeld) {
    for (const bool julhoAntes : {true, false}) {
        SCOPED_TRACE(julhoAntes ? "July generated before the leave" : "July generated after it");
        limpa();
        quatroMeses(julhoAntes);
        fecha("06");
        licencaEmMaio();
        roda("05");
        roda("07", julhoAntes ? Processamento::Atualizar : Processamento::Mensal);
        roda("07");
        EXPECT_EQ(digitados("07"), "300|500.00|1|1; 751|250.00|4|10; 752|80.00|4|4");
        EXPECT_EQ(totaisDe("07"), "3500.00|660.00|2840.00|ATIVO");
        EXPECT_EQ(pagoDeMaioAJulho(), "300|500.00; 751|500.00; 752|80.00");
    }
}

// A posting of one month of a system event typed by hand (the thirteenth,
// 200, 1.000,00, 1 of 1) is carried like any other: June generated after a
// leave over May was typed holds it and pays it. Typed after June was
// generated, June's run must give it back as well, with 300, 751 3/10 and
// 752 4/4: June 4.500,00 gross (salary, 300 and the thirteenth), 740,00 of
// deductions (751 250,00, 752 80,00, INSS 330,00 and the thirteenth's own
// INSS 80,00), 3.760,00 net, both ways.
// The fault this guards against: the generation records nothing of a system
// event it did not carry after May paid it, so June never gives the 1.000,00
// back, though May's run named "200 1/1" among what June pays.
TEST_F(AuditoriaReposicao, ATypedPostingOfASystemEventComesBackInEitherOrder) {
    const auto decimo = [this] { lancamento(kId, "05", "2019", "200", "N", "C", "1000", 1, 1); };
    for (const bool tarde : {false, true}) {
        SCOPED_TRACE(tarde ? "the leave typed after June was generated" : "June generated after the leave");
        limpa();
        if (tarde) {
            quatroMeses(false, decimo);
            licencaEmMaio();
            roda("05");
            roda("06");
        } else {
            quatroMeses(false, [&] {
                decimo();
                licencaEmMaio();
            });
        }
        EXPECT_EQ(totaisDe("05"), "0.00|0.00|0.00|SUSTADO");
        EXPECT_EQ(digitados("06"), "200|1000.00|1|1; 300|500.00|1|1; 751|250.00|3|10; 752|80.00|4|4");
        EXPECT_EQ(totaisDe("06"), "4500.00|740.00|3760.00|ATIVO");
    }
}

// The leave over May is typed, May, June and July run (June charges 751
// 3/10 and 752 4/4 and pays 300; July 751 4/10), and June is closed. The
// leave was a mistake: it is removed, and May and July are run again. May
// pays and charges its own rows once more. Over May to July, 300 is to be
// paid once (500,00) and 752 charged once (80,00), as before the leave; 751
// three times, July at 5/10.
// The fault this guards against: May pays 300 and charges 752 4/4 again
// beside closed June: 1.000,00 paid and 160,00 charged, and the runs only
// name June as keeping "300 1/1 quitada; 752 4/4 quitada".
TEST_F(AuditoriaReposicao, UndoneAfterTheLaterMonthWasClosedTheRowsGivenBackArePaidOnce) {
    quatroMeses(true);
    licencaEmMaio();
    for (const char* m : {"05", "06", "07"}) roda(m);
    ASSERT_EQ(digitados("06"), "300|500.00|1|1; 751|250.00|3|10; 752|80.00|4|4");
    ASSERT_EQ(totaisDe("06"), "3500.00|660.00|2840.00|ATIVO");
    fecha("06");
    exec(L("DELETE FROM SUSTADO"));
    roda("05");
    roda("07");
    EXPECT_EQ(digitados("07"), "751|250.00|5|10");
    EXPECT_EQ(pagoDeMaioAJulho(), "300|500.00; 751|750.00; 752|80.00");
}

// The clerk renumbers July's 751 to 6/10 (the lender was paid one
// instalment directly). A leave over May typed and removed again, each time
// followed by the runs of May, June and July in order, leaves July's row as
// he left it: 6/10, as it is after the leave.
// The fault this guards against: the leave drops July's record of 751 (a row
// changed since), and its removal makes June write a new one from July's row
// as it stands; July's run then takes 751 back to 5/10, one instalment more
// for the lender, and names it as brought back.
TEST_F(AuditoriaReposicao, AnInstalmentTheClerkRenumberedInALaterMonthStaysAsHeLeftIt) {
    quatroMeses(true);
    exec(L("UPDATE FINANCEIRO SET I_PRAZO = 6 WHERE IDSERVIDOR = ? AND MES = '07' AND IDEVENTO = '751'"), {L(kId)});
    licencaEmMaio();
    for (const char* m : {"05", "06", "07"}) roda(m);
    ASSERT_EQ(digitados("06"), "300|500.00|1|1; 751|250.00|3|10; 752|80.00|4|4");
    ASSERT_EQ(digitados("07"), "751|250.00|6|10");
    exec(L("DELETE FROM SUSTADO"));
    roda("05");
    roda("06");
    const folha::RelatorioFolha julho = FolhaFixture::roda("07", "2019");
    EXPECT_TRUE(julho.trazidos.isEmpty()) << qPrintable(julho.avisos());
    EXPECT_EQ(digitados("06"), "751|250.00|4|10");
    EXPECT_EQ(digitados("07"), "751|250.00|6|10");
}

// Loan 752 (80,00) stands at 3/4 in April beside a permanent row 114, and
// nothing else of his goes in instalments; May charges 752 4/4, its last, so
// June and July are generated without it. A leave over May and June is
// typed late: May's run names June, and June's run gives 752 4/4 back. June
// not worked either, July is to charge it, so June's run must name July
// among the months to calculate next, as the clerk runs only those.
// The fault this guards against: July held no record of him when June's run
// began, so June's run names no later month (only that July charges 752 4/4):
// a clerk who closes July without running it again leaves the lender's last
// 80,00 uncharged.
TEST_F(AuditoriaReposicao, TheRunNamesALaterMonthWhoseOnlyRowToTakeBackIsALastInstalment) {
    abrilAte("07");
    lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
    lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
    roda("04");
    for (const char* m : {"05", "06", "07"}) roda(m, Processamento::Mensal);
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
           " (?, '01', '2019-05-01', '2019-07-01')"),
         {L(kId)});
    roda("05");
    const folha::RelatorioFolha junho = FolhaFixture::roda("06", "2019");
    ASSERT_EQ(junho.trazidos.join(u';').toStdString(), "00000005 (752 4/4)") << qPrintable(junho.avisos());
    EXPECT_EQ(junho.posteriores.join(u';').toStdString(), "07/2019 (00000005)") << qPrintable(junho.avisos());
    roda("07");
    EXPECT_EQ(digitados("07"), "114|114.26|999|999; 752|80.00|4|4");
}

}  // namespace

}  // namespace test_AuditoriaReposicao
