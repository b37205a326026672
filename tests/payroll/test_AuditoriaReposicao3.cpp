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
    folha::RelatorioFolha roda(const QString& mes, Processamento tipo = Processamento::Atualizar) {
        const folha::RelatorioFolha r = FolhaFixture::roda(qPrintable(mes), "2019", tipo);
        EXPECT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(mes) << ' ' << qPrintable(r.mensagem);
        return r;
    }
    // Runs April, then every month each run names, in the order of the months.
    void segueOsNomesDeAbril() {
        QStringList fila{L("04")};
        for (int voltas = 0; !fila.isEmpty() && voltas < 10; ++voltas) {
            fila.sort();
            const folha::RelatorioFolha r = roda(fila.takeFirst());
            for (const QString& x : r.posteriores)
                if (!fila.contains(x.left(2))) fila << x.left(2);
        }
    }
    void licenca(const char* movimento, const char* de, const char* ate) {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, ?, ?, ?)"),
             {L(kId), L(movimento), QDate::fromString(L(de), Qt::ISODate), QDate::fromString(L(ate), Qt::ISODate)});
    }
    // His rows typed by hand in a month: "event instalment/total; ...".
    std::string parcelas(const char* mes) {
        QStringList l = linhas(L("SELECT IDEVENTO, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                                 " AND ANO = '2019' AND AUTOMATICA = 'N' ORDER BY IDEVENTO"),
                               {L(kId), L(mes)});
        for (QString& x : l) {
            const QStringList c = x.split(QLatin1Char('|'));
            x = c.value(0) + QLatin1Char(' ') + c.value(1) + QLatin1Char('/') + c.value(2);
        }
        return l.join(QStringLiteral("; ")).toStdString();
    }
    // What the months from April on that paid charged of each typed posting:
    // "event|times|sum; ...".
    std::string pagoDesdeAbril() {
        return linhas(L("SELECT F.IDEVENTO, COUNT(*), SUM(F.N_VALOR) FROM FINANCEIRO F JOIN MENSAL M ON"
                        " M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ?"
                        " AND F.ANO = '2019' AND F.MES BETWEEN '04' AND '12' AND M.SITUACAO = 'ATIVO'"
                        " AND F.AUTOMATICA = 'N' GROUP BY F.IDEVENTO ORDER BY F.IDEVENTO"),
                      {L(kId)})
            .join(QStringLiteral("; "))
            .toStdString();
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
        roda(L("04"));
        roda(L("05"), Processamento::Mensal);
        roda(L("06"), Processamento::Mensal);
        lancamento(kId, "06", "2019", "752", "N", "D", "80", 1, 5);
        roda(L("06"));
        roda(L("07"), Processamento::Mensal);
        ASSERT_EQ(parcelas("07"), "114 999/999; 751 5/10; 752 2/5");

        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '06' AND ANO = '2019' AND IDEVENTO = '752'"),
             {L(kId)});
        if (junhoDeNovo) roda(L("06"));
        fecha("05");
        fecha("06");
        roda(L("07"));
        EXPECT_EQ(parcelas("07"), "114 999/999; 751 5/10; 752 2/5");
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
        roda(L("04"));
        roda(L("05"), Processamento::Mensal);
        roda(L("06"), Processamento::Mensal);
        roda(L("07"), Processamento::Mensal);
        if (agostoAntes) roda(L("08"), Processamento::Mensal);
        ASSERT_EQ(parcelas("07"), "114 999/999; 751 3/10; 752 4/4");
        ASSERT_EQ(pagoDesdeAbril(), agostoAntes ? "114|3|342.78; 751|3|750.00; 752|2|160.00"
                                                : "114|2|228.52; 751|2|500.00; 752|2|160.00");
        fecha("05");
        fecha("06");
        fecha("07");

        exec(L("DELETE FROM SUSTADO WHERE D_AFASTAMENTO = ?"), {QDate(2019, 4, 1)});
        segueOsNomesDeAbril();
        if (!agostoAntes) roda(L("08"), Processamento::Mensal);
        EXPECT_EQ(parcelas("08"), "114 999/999; 751 5/10");
        EXPECT_EQ(pagoDesdeAbril(), "114|4|457.04; 751|4|1000.00; 752|2|160.00");
    }
}

}  // namespace

}  // namespace test_AuditoriaReposicao3
