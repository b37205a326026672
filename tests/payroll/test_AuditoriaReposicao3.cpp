// An auditor's cases of what a correction past closed months in a row may
// take for its own: a month made worked again that leaves out an instalment
// the closed months after it charged, and an open month that gives up a row
// because a closed month further back recorded the event as paid off. Each
// case is checked by what the months that paid (period row "ATIVO") charged
// of each posting from April on, and by the open month's rows.
#include <string>

#include "payroll/ReposicaoFixture.h"

namespace test_AuditoriaReposicao3 {

using folha::Desfecho;
using folha::Processamento;

namespace {

class AuditoriaReposicao3 : public ReposicaoFixture {
protected:
    void licenca(const char* movimento, const char* de, const char* ate) {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, ?, ?, ?)"),
             {L(kId), L(movimento), QDate::fromString(L(de), Qt::ISODate), QDate::fromString(L(ate), Qt::ISODate)});
    }
};

// Loan 752 (80,00) charges its last instalment, 4/4, in April: May records
// it as not carried. The employee renews it with the lender, and the clerk
// types the new loan into June under the same event, at 1/5; July is
// generated from June and carries 2/5. The employee then pays June's
// instalment at the lender's counter, so the clerk deletes June's row by hand
// and closes May and June. July's next run must leave 752 2/5 as generated:
// a row deleted by hand in a closed month does not reach the month after it.
// Over April to July, 752 is charged twice (4/4 of the old loan, 2/5 of the
// new one), and July holds 2/5 for August to carry on.
// The fault: July's run walks back past June, which holds no row nor record
// of 752, to May's record of the old loan paid off, takes the new loan for
// it, and deletes July's 752 as "752 2/5 quitada": instalments 2 to 5 of the
// new loan are never charged.
TEST_F(AuditoriaReposicao3, ALoanRenewedUnderTheSameEventAndDeletedByHandInAClosedMonthStaysInTheOpenOne) {
    for (const bool junhoDeNovo : {true, false}) {
        SCOPED_TRACE(junhoDeNovo ? "June run again after the deletion" : "June closed as the clerk left it");
        limpa();
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 4, 4);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        calculaMes(L("06"), Processamento::Mensal);
        lancamento(kId, "06", "2019", "752", "N", "D", "80", 1, 5);
        calculaMes(L("06"));
        calculaMes(L("07"), Processamento::Mensal);
        ASSERT_EQ(parcelasDe("07"), "114 999/999; 751 5/10; 752 2/5");

        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '06' AND ANO = '2019' AND IDEVENTO = '752'"),
             {L(kId)});
        if (junhoDeNovo) calculaMes(L("06"));
        fecha("05");
        fecha("06");
        calculaMes(L("07"));
        EXPECT_EQ(parcelasDe("07"), "114 999/999; 751 5/10; 752 2/5");
        EXPECT_EQ(pagoDesdeAbril(), "114|4|457.04; 751|4|1000.00; 752|2|160.00");
    }
}

// A leave over April typed before May was generated: May carries 751 2/10
// and 752 3/4 and charges them. A leave over June too: June charges nothing,
// so July carries 752 4/4 again and charges it, its last; August, open,
// carries on from July. May, June and July are closed. The leave over April
// was a mistake: removed, April is worked after all. Closed May and July have
// charged 752's two instalments left (3/4 and 4/4), so April must leave 752
// out, as it does when the closed months charged them in a row: over April
// to August, 752 charged twice (160,00), 751 four times with August at 5/10,
// whether August was generated before the correction or after it.
// The fault: the closed months are followed only through months that paid
// him, and June did not; April charges 752 3/4 again: 240,00 of a loan of
// which 160,00 was left.
TEST_F(AuditoriaReposicao3, WorkedAgainPastAClosedMonthNotWorkedTheLastInstalmentsAreChargedOnce) {
    for (const bool agostoAntes : {true, false}) {
        SCOPED_TRACE(agostoAntes ? "August generated before the correction" : "August generated after it");
        limpa();
        abrilAte("08");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        licenca("01", "2019-04-01", "2019-05-01");
        licenca("02", "2019-06-01", "2019-07-01");
        calculaMes(L("04"));
        calculaMes(L("05"), Processamento::Mensal);
        calculaMes(L("06"), Processamento::Mensal);
        calculaMes(L("07"), Processamento::Mensal);
        if (agostoAntes) calculaMes(L("08"), Processamento::Mensal);
        ASSERT_EQ(parcelasDe("07"), "114 999/999; 751 3/10; 752 4/4");
        ASSERT_EQ(pagoDesdeAbril(), agostoAntes ? "114|3|342.78; 751|3|750.00; 752|2|160.00"
                                                : "114|2|228.52; 751|2|500.00; 752|2|160.00");
        fecha("05");
        fecha("06");
        fecha("07");

        exec(L("DELETE FROM SUSTADO WHERE D_AFASTAMENTO = ?"), {QDate(2019, 4, 1)});
        segueOsNomesDeAbril();
        if (!agostoAntes) calculaMes(L("08"), Processamento::Mensal);
        EXPECT_EQ(parcelasDe("08"), "114 999/999; 751 5/10");
        EXPECT_EQ(pagoDesdeAbril(), "114|4|457.04; 751|4|1000.00; 752|2|160.00");
    }
}

}  // namespace

}  // namespace test_AuditoriaReposicao3
