// An auditor's cases of a correction that reaches past closed months in a
// row: April made not worked (a leave typed late) or worked again (the leave
// removed) once May, June and perhaps July were closed. The clerk runs April
// and then each month its run names; each case is checked by what the months
// that paid (period row "ATIVO") charged and paid of each posting from April
// on, and by the open month's rows: each instalment charged once, a posting
// of one month paid once, the permanent row in every month that pays.
#include <string>

#include "payroll/ReposicaoFixture.h"

namespace test_AuditoriaReposicao2 {

using folha::Desfecho;
using folha::Processamento;

namespace {

class AuditoriaReposicao2 : public ReposicaoFixture {
protected:
    void licencaEmAbril() {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
               " (?, '01', '2019-04-01', '2019-05-01')"),
             {L(kId)});
    }
    // Salary 3.000,00 with INSS. April holds loan 751 (250,00) at 2/10, loan
    // 752 (80,00) at 3/4, the permanent row 114 (114,26) and, with
    // `comPostagem`, 300 (500,00) typed as a posting of April alone (1 of 1).
    // Periods May to `ultimo` are each generated from the month before.
    void abril(const char* ultimo, bool comPostagem) {
        abrilAte(ultimo);
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        if (comPostagem) lancamento(kId, "04", "2019", "300", "N", "C", "500", 1, 1);
    }
};

struct CasoDesfeito {
    const char* nome;
    const char* aberto;        // the open month after the closed ones
    bool abertoAntes;          // generated before the leave was typed, or after April's run
    std::string corrigido;     // the open month's rows with the leave
    std::string desfeito;      // and once it is removed: as before the leave
    std::string pagoDesfeito;  // from April on, once it is removed
};

// A leave over April typed late, with May and June (and July) closed: the
// open month after them takes what the closed months never held in April's
// place, 752 4/4 and 300 1/1, and one step less of 751. The leave was a
// mistake: removed, April charges 751 2/10 and 752 3/4 and pays 300 again,
// and closed May charged 752 4/4, so the open month must give 752 and 300 up
// and take 751 one step on. Over April to the open month, 300 is paid once
// (500,00), 752 charged twice (3/4 and 4/4, 160,00), 751 once a month.
// The fault this guards against: the open month keeps what it took: with two
// closed months 300 1/1 (paid again, 1.000,00 in all); with three, 300 1/1
// and 752 4/4 (240,00 of a loan of which 160,00 was left). Its records reach
// back one month only, and the month before it, generated from a closed month
// that held neither, recorded nothing of them.
TEST_F(AuditoriaReposicao2, UndonePastClosedMonthsInARowTheOpenMonthGivesUpWhatItTookInTheirPlace) {
    const CasoDesfeito casos[] = {
        {"two closed, July generated before", "07", true, "114 999/999; 300 1/1; 751 4/10; 752 4/4",
         "114 999/999; 751 5/10", "114|4|457.04; 300|1|500.00; 751|4|1000.00; 752|2|160.00"},
        {"two closed, July generated after", "07", false, "114 999/999; 300 1/1; 751 4/10; 752 4/4",
         "114 999/999; 751 5/10", "114|4|457.04; 300|1|500.00; 751|4|1000.00; 752|2|160.00"},
        {"three closed, August generated before", "08", true, "114 999/999; 300 1/1; 751 5/10; 752 4/4",
         "114 999/999; 751 6/10", "114|5|571.30; 300|1|500.00; 751|5|1250.00; 752|2|160.00"},
        {"three closed, August generated after", "08", false, "114 999/999; 300 1/1; 751 5/10; 752 4/4",
         "114 999/999; 751 6/10", "114|5|571.30; 300|1|500.00; 751|5|1250.00; 752|2|160.00"},
    };
    for (const CasoDesfeito& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        const QString aberto = L(c.aberto);
        abril(c.aberto, true);
        calculaMes(L("04"));
        QStringList fechados;
        for (const char* m : {"05", "06", "07"})
            if (QLatin1String(m) < QLatin1String(c.aberto)) fechados << L(m);
        for (const QString& m : fechados) calculaMes(m, Processamento::Mensal);
        if (c.abertoAntes) calculaMes(aberto, Processamento::Mensal);
        for (const QString& m : fechados) fecha(qPrintable(m));

        licencaEmAbril();
        segueOsNomesDeAbril();
        if (!c.abertoAntes) calculaMes(aberto, Processamento::Mensal);
        ASSERT_EQ(parcelasDe(aberto), c.corrigido);

        exec(L("DELETE FROM SUSTADO"));
        segueOsNomesDeAbril();
        EXPECT_EQ(parcelasDe(aberto), c.desfeito);
        EXPECT_EQ(pagoDesdeAbril(), c.pagoDesfeito);
    }
}

// A leave over April typed before May was generated: April charges nothing,
// May carries 751 2/10 and 752 3/4 and charges them, June 751 3/10 and 752
// 4/4, its last; July 751 4/10. May and June are closed. The leave was a
// mistake: removed, April is worked after all. Closed May and June have
// charged 752's two instalments left (3/4 and 4/4), so April must leave 752
// out, as it leaves out what one closed month paid in its place: over April
// to July, 752 charged twice (160,00), 751 four times, July at 5/10, 114
// paid every month, whether July was generated before the correction or
// after it.
// The fault this guards against: April charges 752 3/4 again: 240,00 over
// April to June, one instalment more than the lender is owed. Only a closed
// month holding the row at April's own instalment is looked at, and June
// charged its last at 4/4.
TEST_F(AuditoriaReposicao2, WorkedAgainPastClosedMonthsInARowAnInstalmentIsChargedOnce) {
    for (const bool julhoAntes : {true, false}) {
        SCOPED_TRACE(julhoAntes ? "July generated before the correction" : "July generated after it");
        limpa();
        abril("07", false);
        licencaEmAbril();
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        calculaMes(L("06"), Processamento::Mensal);
        if (julhoAntes) calculaMes(L("07"), Processamento::Mensal);
        ASSERT_EQ(parcelasDe(L("06")), "114 999/999; 751 3/10; 752 4/4");
        fecha("05");
        fecha("06");

        exec(L("DELETE FROM SUSTADO"));
        segueOsNomesDeAbril();
        if (!julhoAntes) calculaMes(L("07"), Processamento::Mensal);
        EXPECT_EQ(parcelasDe(L("07")), "114 999/999; 751 5/10");
        EXPECT_EQ(pagoDesdeAbril(), "114|4|457.04; 751|4|1000.00; 752|2|160.00");
    }
}

}  // namespace

// A leave over April typed late with May (and June) closed: the open month
// after them takes 300 1/1 and 752 4/4 in their place. The employee settles
// both with the lender and the payer himself, so the clerk deletes the two
// rows from the open month. Every later run of it leaves them deleted, and
// once the leave is removed again April pays and charges its own, the open
// month takes 751 one step on and nothing else: over April on, 300 paid
// once, 752 charged twice (3/4 and 4/4), 751 once a month.
// The fault this guards against: the first run after the deletion dropped
// the month's record of the two rows, and the next run, finding the closed
// month standing corrected with rows this month held no record of, brought
// them back unnamed.
TEST_F(AuditoriaReposicao2, RowsTheClerkDeletedFromTheOpenMonthStayDeleted) {
    const struct {
        const char* aberto;
        std::string desfeito, pago;
    } casos[] = {
        {"06", "751 4/10", "300|1|500.00; 751|3|750.00; 752|2|160.00"},
        {"07", "751 5/10", "300|1|500.00; 751|4|1000.00; 752|2|160.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aberto);
        limpa();
        abrilAte(c.aberto);
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        lancamento(kId, "04", "2019", "300", "N", "C", "500", 1, 1);
        calculaMes(L("04"));
        for (const char* m : {"05", "06", "07"})
            if (QByteArray(m) <= QByteArray(c.aberto)) calculaMes(L(m), Processamento::Mensal);
        for (const char* m : {"05", "06"})
            if (QByteArray(m) < QByteArray(c.aberto)) fecha(m);
        licencaEmAbril();
        segueOsNomesDeAbril();
        ASSERT_NE(parcelasDe(c.aberto).find("300 1/1"), std::string::npos);

        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND IDEVENTO IN ('300', '752')"),
             {L(kId), L(c.aberto)});
        for (int vez = 0; vez < 2; ++vez) {
            const folha::RelatorioFolha r = calculaMes(L(c.aberto));
            EXPECT_TRUE(r.trazidos.isEmpty()) << vez << ' ' << qPrintable(r.trazidos.join(L("; ")));
            EXPECT_EQ(parcelasDe(c.aberto).find("300"), std::string::npos) << vez;
            EXPECT_EQ(parcelasDe(c.aberto).find("752"), std::string::npos) << vez;
        }

        exec(L("DELETE FROM SUSTADO"));
        segueOsNomesDeAbril();
        EXPECT_EQ(parcelasDe(c.aberto), c.desfeito);
        EXPECT_EQ(pagoDesdeAbril(), c.pago);
    }
}

}  // namespace test_AuditoriaReposicao2
