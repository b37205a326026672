// Corrections typed late, after the months that follow were generated: a
// dismissal that leaves the month it falls in worked, a complementary
// payroll that charges an instalment of its month or no longer charges it,
// and a leave removed after the later month that made up for it was closed.
// The clerk calculates the corrected month and then only the months each run
// names; each case follows those names and checks what every month charged
// and paid.
#include <string>

#include "payroll/ReposicaoFixture.h"

namespace test_CorrecoesTardias {

using folha::Desfecho;
using folha::Processamento;

namespace {

class CorrecoesTardias : public ReposicaoFixture {
protected:
    folha::RelatorioFolha calcula(const char* mes, Processamento tipo = Processamento::Atualizar) {
        folha::RelatorioFolha r = FolhaFixture::roda(mes, "2019", tipo);
        EXPECT_EQ(r.desfecho, Desfecho::Concluido) << mes << ' ' << qPrintable(r.mensagem);
        return r;
    }
    // Runs `primeiro`, then every month each run names, in the order of the
    // months, as the clerk does, up to where no run names another. What the
    // runs took out of their month, as named.
    QStringList segueOsNomes(const char* primeiro) {
        QStringList fila{L(primeiro)}, retirados;
        for (int voltas = 0; !fila.isEmpty() && voltas < 10; ++voltas) {
            fila.sort();
            const QString mes = fila.takeFirst();
            const folha::RelatorioFolha r = calcula(qPrintable(mes));
            retirados << r.retirados;
            for (const QStringList* nomeadas : {&r.anteriores, &r.posteriores})
                for (const QString& x : *nomeadas) {
                    const QString m = x.left(2);
                    if (!fila.contains(m)) fila << m;
                }
        }
        return retirados;
    }
    // His instalments and totals of a month: "751 4/10 | gross|deductions|net|situation".
    std::string mes(const char* m) {
        QStringList l = linhas(L("SELECT IDEVENTO, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                                 " AND ANO = '2019' AND AUTOMATICA = 'N' AND I_PRAZO <> 999 ORDER BY IDEVENTO"),
                               {L(kId), L(m)});
        for (QString& x : l) {
            const QStringList c = x.split(QLatin1Char('|'));
            x = c.value(0) + QLatin1Char(' ') + c.value(1) + QLatin1Char('/') + c.value(2);
        }
        return (l.join(QStringLiteral("; ")) + QStringLiteral(" | ") + totais(kId, m, "2019")).toStdString();
    }
    // Salary 3.000,00 with INSS; April charges loan 751 (250,00) at 2/10;
    // May, June and July are generated each from the month before. With
    // `ultimas`, April also charges loan 752 (80,00) at 3/4, and May pays
    // 300 (500,00), typed as a posting of that month alone (1 of 1): May
    // charges 752's last instalment.
    void quatroMeses(bool ultimas = false) {
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        if (ultimas) lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        calcula("04");
        calcula("05", Processamento::Mensal);
        if (ultimas) {
            lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
            calcula("05");
        }
        for (const char* m : {"06", "07"}) calcula(m, Processamento::Mensal);
    }
};

// A dismissal on 15/05 typed after June and July were generated: May still
// charges 751 3/10 and pays its fifteen days; June and July, which began
// after the dismissal, pay and charge nothing, and nothing comes into them:
// each keeps 751 as its generation carried it, June at 4/10, where the loan
// stopped, July at 5/10. The clerk runs May, or a later month first, and
// then the months each run names.
TEST_F(CorrecoesTardias, ADismissalTypedLateInsideAMonthReachesTheMonthsAfterIt) {
    const QStringList ordens[] = {{L("05")}, {L("06"), L("05")}, {L("07"), L("05")}};
    for (const QStringList& ordem : ordens) {
        SCOPED_TRACE(ordem.join(u' ').toStdString());
        limpa();
        quatroMeses();
        exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-05-15' WHERE IDSERVIDOR = ?"), {L(kId)});
        for (const QString& m : ordem) segueOsNomes(qPrintable(m));
        EXPECT_EQ(mes("05"), "751 3/10 | 1451.61|366.13|1085.48|ATIVO");
        EXPECT_EQ(mes("06"), "751 4/10 | 0.00|0.00|0.00|DEMITIDO");
        EXPECT_EQ(mes("07"), "751 5/10 | 0.00|0.00|0.00|DEMITIDO");
    }
}

// A leave over April leaves 751 at 2/10 in May and 3/10 in June. A
// complementary payroll of April then charges it after all: its run names
// May, whose run names June, and May charges 3/10, June 4/10. The
// complementary's row deleted and the complementary run again, May and June
// go back to 2/10 and 3/10.
TEST_F(CorrecoesTardias, AComplementaryPayrollChargingAnInstalmentNamesTheNextMonth) {
    plano("3000");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("06", "2019", "ABERTA", "05", "2019");
    periodo("14", "2019", "ABERTA", "04", "2019", "04", "2019");
    servidor(kId, "2010-03-01");
    mensal(kId, "04", "2019", "SI");
    lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
    exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
           " (?, '01', '2019-04-01', '2019-05-01')"),
         {L(kId)});
    calcula("04");
    for (const char* m : {"05", "06"}) calcula(m, Processamento::Mensal);
    ASSERT_EQ(mes("05"), "751 2/10 | 3000.00|580.00|2420.00|ATIVO");
    ASSERT_EQ(mes("06"), "751 3/10 | 3000.00|580.00|2420.00|ATIVO");
    calcula("14", Processamento::Complementar);

    // Its indemnity bears the instalment.
    lancamento(kId, "14", "2019", "300", "N", "C", "1000", 1, 1);
    lancamento(kId, "14", "2019", "751", "N", "D", "250", 2, 10);
    segueOsNomes("14");
    EXPECT_EQ(mes("05"), "751 3/10 | 3000.00|580.00|2420.00|ATIVO");
    EXPECT_EQ(mes("06"), "751 4/10 | 3000.00|580.00|2420.00|ATIVO");

    exec(L("DELETE FROM FINANCEIRO WHERE MES = '14' AND IDEVENTO = '751'"));
    segueOsNomes("14");
    EXPECT_EQ(mes("05"), "751 2/10 | 3000.00|580.00|2420.00|ATIVO");
    EXPECT_EQ(mes("06"), "751 3/10 | 3000.00|580.00|2420.00|ATIVO");

    // Typed again, and April run instead: its run calculates 14/2019 again,
    // and names what that one names.
    lancamento(kId, "14", "2019", "751", "N", "D", "250", 2, 10);
    segueOsNomes("04");
    EXPECT_EQ(mes("05"), "751 3/10 | 3000.00|580.00|2420.00|ATIVO");
    EXPECT_EQ(mes("06"), "751 4/10 | 3000.00|580.00|2420.00|ATIVO");
}

// A leave over May typed late: June gives back 751 3/10, 752 4/4 and 300
// 1/1, July takes 751 to 4/10, and June is closed. The leave was a mistake:
// removed, May pays and charges again. Whether the clerk runs May or July
// first, May's run takes 752 4/4 and 300 1/1 out of May, which closed June
// paid in its place, naming them; July carries 751 on at 5/10. Over May to
// July each is paid once, and 751 is charged three times.
TEST_F(CorrecoesTardias, AMonthWorkedAfterAllLeavesOutWhatAClosedLaterMonthPaidInItsPlace) {
    const QStringList ordens[] = {{L("05")}, {L("07"), L("05")}};
    for (const QStringList& ordem : ordens) {
        SCOPED_TRACE(ordem.join(u' ').toStdString());
        limpa();
        quatroMeses(true);
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
               " (?, '01', '2019-05-01', '2019-06-01')"),
             {L(kId)});
        for (const char* m : {"05", "06", "07"}) calcula(m);
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '06'"));
        exec(L("DELETE FROM SUSTADO"));
        QStringList retirados;
        for (const QString& m : ordem) retirados << segueOsNomes(qPrintable(m));
        EXPECT_EQ(retirados, QStringList{L("06/2019 00000005 (300 1/1; 752 4/4)")});
        EXPECT_EQ(mes("05"), "751 3/10 | 3000.00|580.00|2420.00|ATIVO");
        EXPECT_EQ(mes("06"), "300 1/1; 751 3/10; 752 4/4 | 3500.00|660.00|2840.00|ATIVO");
        EXPECT_EQ(mes("07"), "751 5/10 | 3000.00|580.00|2420.00|ATIVO");
        EXPECT_EQ(pagoDeMaioAJulho(), "300|500.00; 751|750.00; 752|80.00");
        // Calculated again, nothing more goes.
        EXPECT_TRUE(calcula("05").retirados.isEmpty());
    }
}

// Loan 752 (80,00) at 3/4 in April and 300 (500,00) typed into May, as a
// posting of that month alone, are all he has in instalments: May charges
// 752's last and pays 300, so June carries neither, and July, generated
// from June, holds no instalment of his at all. June is closed, and a leave
// over May typed late. Whether the clerk runs May first or July, May's run
// names July, and July pays 300 and charges 752 4/4, which closed June never
// held. The leave removed again, May pays them and July no longer does.
TEST_F(CorrecoesTardias, AMonthAfterAClosedOneTakesWhatItNeverHeldThoughItHasNoInstalmentOfHis) {
    const QStringList ordens[] = {{L("05")}, {L("07"), L("05")}};
    for (const QStringList& ordem : ordens) {
        SCOPED_TRACE(ordem.join(u' ').toStdString());
        limpa();
        abrilAte("07");
        lancamento(kId, "04", "2019", "752", "N", "D", "80", 3, 4);
        calcula("04");
        calcula("05", Processamento::Mensal);
        lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
        calcula("05");
        for (const char* m : {"06", "07"}) calcula(m, Processamento::Mensal);
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '06'"));
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
               " (?, '01', '2019-05-01', '2019-06-01')"),
             {L(kId)});
        for (const QString& m : ordem) segueOsNomes(qPrintable(m));
        EXPECT_EQ(mes("05"), "300 1/1; 752 4/4 | 0.00|0.00|0.00|SUSTADO");
        EXPECT_EQ(mes("07"), "300 1/1; 752 4/4 | 3500.00|410.00|3090.00|ATIVO");
        EXPECT_EQ(pagoDeMaioAJulho(), "300|500.00; 752|80.00");

        exec(L("DELETE FROM SUSTADO"));
        for (const QString& m : ordem) segueOsNomes(qPrintable(m));
        EXPECT_EQ(mes("05"), "300 1/1; 752 4/4 | 3500.00|410.00|3090.00|ATIVO");
        EXPECT_EQ(mes("07"), " | 3000.00|330.00|2670.00|ATIVO");
        EXPECT_EQ(pagoDeMaioAJulho(), "300|500.00; 752|80.00");
    }
}

}  // namespace

// Two closed months in a row: loan 751 (250,00) at 2/10 in April, May and
// June generated from it and closed. A leave over April is typed late: April
// charges nothing; closed May and June keep 3/10 and 4/10 as they are, and
// are named; July, generated before the leave or after it, is to charge the
// instalment the corrected months left: 4/10, as May at 2/10 and June at 3/10
// would have it, and April's run names it as the month that charges it.
TEST_F(CorrecoesTardias, TwoClosedMonthsInARowCarryTheCorrectionOn) {
    for (const bool julhoAntes : {true, false}) {
        SCOPED_TRACE(julhoAntes ? "July generated before the leave" : "July generated after it");
        limpa();
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        calcula("04");
        for (const char* m : {"05", "06"}) calcula(m, Processamento::Mensal);
        if (julhoAntes) calcula("07", Processamento::Mensal);
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES IN ('05', '06') AND ANO = '2019'"));
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
               " (?, '01', '2019-04-01', '2019-05-01')"),
             {L(kId)});
        const folha::RelatorioFolha abril = calcula("04");
        EXPECT_EQ(abril.fechadas.join(u';').toStdString(), "05/2019 00000005 (751 2/10);06/2019 00000005 (751 3/10)");
        EXPECT_EQ(abril.levados.join(u';').toStdString(), "00000005 (751 2/10)");
        EXPECT_EQ(abril.mesLevados.toStdString(), "07/2019");
        if (julhoAntes) {
            EXPECT_EQ(abril.posteriores.join(u';').toStdString(), "07/2019 (00000005)");
            EXPECT_EQ(calcula("07").trazidos.join(u';').toStdString(), "00000005 (751 4/10)");
        } else {
            EXPECT_EQ(calcula("07", Processamento::Mensal).trazidos.join(u';').toStdString(), "00000005 (751 4/10)");
        }
        EXPECT_EQ(mes("05"), "751 3/10 | 3000.00|580.00|2420.00|ATIVO");
        EXPECT_EQ(mes("06"), "751 4/10 | 3000.00|580.00|2420.00|ATIVO");
        EXPECT_EQ(mes("07"), "751 4/10 | 3000.00|580.00|2420.00|ATIVO");
        // Nothing comes twice.
        EXPECT_TRUE(calcula("07").trazidos.isEmpty());
        EXPECT_EQ(mes("07"), "751 4/10 | 3000.00|580.00|2420.00|ATIVO");
    }
}

}  // namespace test_CorrecoesTardias
