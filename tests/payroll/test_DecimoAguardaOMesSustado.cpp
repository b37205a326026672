// A thirteenth's payroll run while a month of the year that pays part of the
// thirteenth is held ("SUSTADO" until it is run) waits for that month: it
// pays him nothing meanwhile, cannot be closed, and is calculated again once
// the month is run. Judged by what the payrolls of the year paid of the
// thirteenth after every run, in every order the clerk can take.
#include <algorithm>
#include <functional>
#include <string>

#include "payroll/FolhasDeOutroModo.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_DecimoAguardaOMesSustado {

using folha::Processamento;

namespace {

// Salary 3.100,00 since 2010, INSS and income tax; born on 15/06, a
// thirteenth of his own: June's row asks for the birth month's thirteenth
// (or an advance of 1.550,00 is typed into June instead). A loan at 2/10 in
// April; April to July generated and run. The organisation takes the year's
// advance back in the thirteenth's payroll (205, on the year's 200).
class DecimoAguardaOMesSustado : public ReposicaoFixture {
protected:
    void prepara(bool aniversario) {
        limpa();
        plano("3100");
        periodo("04", "2019");
        for (const char* m : {"05", "06", "07"}) {
            const QByteArray antes = QByteArray::number(QByteArray(m).toInt() - 1).rightJustified(2, '0');
            periodo(m, "2019", "ABERTA", antes.constData(), "2019");
        }
        periodo("13", "2019", "ABERTA", "07", "2019", "12", "2019");
        servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1985-06-15");
        mensal(kId, "04", "2019", "SIT");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        calculaMes(L("04"));
        for (const char* m : {"05", "06", "07"}) calculaMes(L(m), Processamento::Mensal);
        if (aniversario)
            exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
        else
            lancamento(kId, "06", "2019", "200", "N", "C", "1550", 1, 1, 2);
        for (const char* m : {"05", "06", "07"}) calculaMes(L(m));
        ASSERT_EQ(noAno(), aniversario ? "3100.00" : "1550.00") << emCadaFolha();
    }
    void adiantamentoNoDecimo() {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('205', 'ADIANTAMENTO DO DÉCIMO', 'D', 2)"));
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '200')"));
    }
    void SetUp() override { adiantamentoNoDecimo(); }
    // 13/2019 generated and run, 205 posted into it at 0,00.
    folha::RelatorioFolha decimo() {
        calculaMes(L("13"), Processamento::Decimo);
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        return calculaMes(L("13"));
    }
    // The thirteenth the payrolls of 2019 that paid him ("ATIVO") paid: 200 less 205.
    std::string noAno() {
        return linhas(L("SELECT COALESCE(SUM(CASE WHEN F.IDEVENTO = '200' THEN F.N_VALOR ELSE -F.N_VALOR END), 0)"
                        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                        " AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.ANO = '2019' AND F.IDEVENTO IN ('200', '205')"
                        " AND M.SITUACAO = 'ATIVO'"),
                      {L(kId)})
            .value(0)
            .toStdString();
    }
    // Each payroll's 200 and 205 and its situation, for a failure.
    std::string emCadaFolha() {
        return linhas(L("SELECT M.MES, M.SITUACAO, F.IDEVENTO, F.N_VALOR FROM MENSAL M LEFT JOIN FINANCEIRO F ON"
                        " F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.IDEVENTO IN"
                        " ('200', '205') WHERE M.IDSERVIDOR = ? AND M.ANO = '2019' ORDER BY M.MES, F.IDEVENTO"),
                      {L(kId)})
            .join(L("; "))
            .toStdString();
    }
    // Whether "Parâmetros" would close 13/2019 as it stands.
    QString recusaDoDecimo() {
        db::Transaction t(conexao(), {.readOnly = true});
        const QString r = folha::RecusaDeFechamentoDaFolha(t, L("13"), L("2019"), false);
        t.commit();
        return r;
    }
    // The months a run names, and then the payrolls that waited for them,
    // as the clerk follows them; the thirteenth paid after each run.
    void segueTudo(QStringList fila, QStringList& pagos, Ditos& ditos) {
        for (int voltas = 0; !fila.isEmpty() && voltas < 12; ++voltas) {
            fila.sort();
            const QString mes = fila.takeFirst();
            const folha::RelatorioFolha r = calculaMes(mes);
            ditos[mes] = r;
            pagos << QString::fromStdString(noAno());
            for (const QStringList* nomeadas :
                 {&r.anteriores, &r.posteriores, &r.aguardamAnteriores, &r.sustadosAteAnteriores})
                for (const QString& x : *nomeadas) {
                    // "13/2019 07/2019 (…)": a payroll run again that waits for 07/2019.
                    const QString m = x.mid(10, 1) == QLatin1String("/") ? x.mid(8, 2) : x.left(2);
                    if (!fila.contains(m)) fila << m;
                }
            // This payroll run again once what it waits for is run; a payroll
            // it calculated again that waits is already in the queue above.
            const bool aguarda = std::any_of(r.sustadosAteAnteriores.begin(), r.sustadosAteAnteriores.end(),
                                             [](const QString& x) { return x.mid(10, 1) != QLatin1String("/"); });
            if (!r.aguardamAnteriores.isEmpty() || aguarda) fila << mes;
        }
    }
};

}  // namespace

// A leave over May typed late and followed, then removed: May's run holds
// June and July ("SUSTADO", nothing paid) until they are run, and names
// them. Before June is run, the clerk generates 13/2019 and runs it.
// The fault: 13/2019 read the year's months that paid, so June's thirteenth
// (or its advance) was invisible: it paid 200 of 3.100,00 and took nothing
// back; "Parâmetros" let it close; June, run as named, paid its thirteenth
// again: 6.200,00 for 3.100,00 (4.650,00 with the advance), or, 13/2019 left
// open, a bank file of it sent before June's run paid the 3.100,00 June pays.
// Now 13/2019 holds him until June is run and names June; it cannot be
// closed meanwhile; June's run calculates it again. At no point has the year
// paid more than 3.100,00, and it ends at 3.100,00, 13/2019 closed or open.
TEST_F(DecimoAguardaOMesSustado, TheThirteenthsPayrollWaitsForAHeldMonthThatPaysPartOfTheThirteenth) {
    struct Caso {
        const char* nome;
        bool aniversario;   // else the advance typed into June
        bool decimoAntes;   // 13/2019 generated and run before the leave is removed too
        bool fecha;         // the clerk closes 13/2019 as soon as "Parâmetros" lets him
    };
    const Caso casos[] = {
        {"the birth month, 13/2019 open", true, false, false},
        {"the birth month, 13/2019 closed", true, false, true},
        {"the advance, 13/2019 open", false, false, false},
        {"the advance, 13/2019 closed", false, false, true},
        {"the birth month, 13/2019 run before the leave was removed too", true, true, false},
        {"the advance, 13/2019 run before the leave was removed too, closed", false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.aniversario);
        licenca("2019-05-01", "2019-06-01");
        segue({L("05")});
        if (c.decimoAntes) {
            // Away the whole of May: 11/12.
            decimo();
            ASSERT_EQ(noAno(), "2841.67") << emCadaFolha();
        }
        exec(L("DELETE FROM SUSTADO WHERE IDSERVIDOR = ?"), {L(kId)});
        const folha::RelatorioFolha maio = calculaMes(L("05"));
        ASSERT_EQ(maio.sustadosAdiante, (QStringList{L("06/2019 (00000005)"), L("07/2019 (00000005)")}))
            << qPrintable(maio.avisos());
        QStringList pagos{QString::fromStdString(noAno())};

        // Before June is run, 13/2019 is run: it waits for June.
        const folha::RelatorioFolha treze = c.decimoAntes ? calculaMes(L("13")) : decimo();
        pagos << QString::fromStdString(noAno());
        EXPECT_EQ(treze.sustadosAteAnteriores, QStringList{L("06/2019 (00000005)")}) << qPrintable(treze.avisos());
        EXPECT_TRUE(totais(kId, "13", "2019").endsWith(L("|SUSTADO"))) << emCadaFolha();
        EXPECT_FALSE(recusaDoDecimo().isEmpty());
        if (c.fecha && recusaDoDecimo().isEmpty()) fecha("13");

        // The clerk follows what the runs name.
        Ditos ditos;
        segueTudo({L("06")}, pagos, ditos);
        EXPECT_TRUE(ditos[L("06")].decimosRecalculados.contains(L("13/2019"))) << avisos(ditos);
        EXPECT_EQ(recusaDoDecimo(), QString());
        if (c.fecha && recusaDoDecimo().isEmpty()) fecha("13");
        for (const QString& p : pagos) EXPECT_LE(p.toDouble(), 3100.0) << pagos.join(u' ').toStdString();
        EXPECT_EQ(noAno(), "3100.00") << emCadaFolha() << "\n" << avisos(ditos);
        EXPECT_TRUE(totais(kId, "13", "2019").endsWith(L("|ATIVO"))) << emCadaFolha();
    }
}

// The employee form's save logged into 13/2019, before June is run, holds
// him as the run does, and says so; once June and July are run, it
// calculates him.
TEST_F(DecimoAguardaOMesSustado, TheEmployeeFormsSaveInTheThirteenthsPayrollHoldsHimAsTheRunDoes) {
    prepara(true);
    decimo();
    licenca("2019-05-01", "2019-06-01");
    segue({L("05")});
    exec(L("DELETE FROM SUSTADO WHERE IDSERVIDOR = ?"), {L(kId)});
    calculaMes(L("05"));
    const QStringList avisos = SalvaNoCadastro(conexao(), L(kId), L("13"), [](TdmServidores&) {});
    EXPECT_EQ(avisos.filter(L("servidores sustados nesta folha, sem nada pago, até que se calculem as folhas do ano"))
                  .size(),
              1)
        << qPrintable(avisos.join(u'\n'));
    EXPECT_EQ(totais(kId, "13", "2019"), L("0.00|0.00|0.00|SUSTADO"));
    EXPECT_EQ(noAno(), "0.00") << emCadaFolha();
    calculaMes(L("06"));
    calculaMes(L("07"));
    const QStringList depois = SalvaNoCadastro(conexao(), L(kId), L("13"), [](TdmServidores&) {});
    EXPECT_TRUE(depois.filter(L("sustado")).isEmpty()) << qPrintable(depois.join(u'\n'));
    EXPECT_TRUE(totais(kId, "13", "2019").endsWith(L("|ATIVO")));
    EXPECT_EQ(noAno(), "3100.00") << emCadaFolha();
}

// June, then July run while another station runs 13/2019: 13/2019 is left
// holding him, named to be run. "Parâmetros" does not close it so, though no
// month holds him any more: closed, it would keep his thirteenth unpaid for
// good.
TEST_F(DecimoAguardaOMesSustado, AThirteenthsPayrollStillHoldingHimAfterTheMonthIsRunIsNotClosed) {
    prepara(true);
    licenca("2019-05-01", "2019-06-01");
    segue({L("05")});
    exec(L("DELETE FROM SUSTADO WHERE IDSERVIDOR = ?"), {L(kId)});
    calculaMes(L("05"));
    decimo();
    ASSERT_TRUE(totais(kId, "13", "2019").endsWith(L("|SUSTADO")));
    // June first: 13/2019 is calculated again and waits for July, held too.
    calculaMes(L("06"));
    ASSERT_TRUE(totais(kId, "13", "2019").endsWith(L("|SUSTADO")));
    folha::RelatorioFolha julho;
    {
        auto outra = banco.attachAnother();
        db::Transaction segura(*outra, {.wait = false});
        ASSERT_TRUE(folha::TravaPeriodo(segura, L("13"), L("2019")));
        julho = calculaMes(L("07"));
        segura.rollback();
    }
    ASSERT_EQ(julho.decimosNaoRecalculados.size(), 1) << qPrintable(julho.avisos());
    EXPECT_TRUE(totais(kId, "13", "2019").endsWith(L("|SUSTADO")));
    EXPECT_TRUE(recusaDoDecimo().contains(L("já calculada: 00000005"))) << qPrintable(recusaDoDecimo());
    calculaMes(L("13"));
    EXPECT_EQ(recusaDoDecimo(), QString());
    EXPECT_EQ(noAno(), "3100.00") << emCadaFolha();
}

// A complementary payroll of July that pays a thirteenth typed into it
// (an advance of 500,00) reckons the year's too: it waits for June, then
// July, held too, the same way; June's run names it to be run again, July's
// calculates it again.
TEST_F(DecimoAguardaOMesSustado, AComplementaryPayrollThatPaysAThirteenthWaitsTooAndIsNamedOnceTheMonthIsRun) {
    prepara(true);
    periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
    calculaMes(L("14"), Processamento::Complementar);
    lancamento(kId, "14", "2019", "310", "N", "C", "100", 1, 1);
    licenca("2019-05-01", "2019-06-01");
    segue({L("05")});
    exec(L("DELETE FROM SUSTADO WHERE IDSERVIDOR = ?"), {L(kId)});
    calculaMes(L("05"));
    // Without a thirteenth of its own it does not wait.
    folha::RelatorioFolha r = calculaMes(L("14"));
    EXPECT_TRUE(r.sustadosAteAnteriores.isEmpty()) << qPrintable(r.avisos());
    EXPECT_TRUE(totais(kId, "14", "2019").endsWith(L("|ATIVO")));
    lancamento(kId, "14", "2019", "200", "N", "C", "500", 1, 1, 2);
    r = calculaMes(L("14"));
    EXPECT_EQ(r.sustadosAteAnteriores, QStringList{L("06/2019 (00000005)")}) << qPrintable(r.avisos());
    EXPECT_TRUE(totais(kId, "14", "2019").endsWith(L("|SUSTADO")));
    const folha::RelatorioFolha junho = calculaMes(L("06"));
    EXPECT_EQ(junho.folhasQueAguardavam, QStringList{L("14/2019 (00000005)")}) << qPrintable(junho.avisos());
    r = calculaMes(L("14"));
    EXPECT_EQ(r.sustadosAteAnteriores, QStringList{L("07/2019 (00000005)")}) << qPrintable(r.avisos());
    // July's run calculates its own complementary payroll again: it no longer waits.
    calculaMes(L("07"));
    EXPECT_TRUE(totais(kId, "14", "2019").endsWith(L("|ATIVO"))) << qPrintable(L("14: ") + totais(kId, "14", "2019"));
    r = calculaMes(L("14"));
    EXPECT_TRUE(r.sustadosAteAnteriores.isEmpty()) << qPrintable(r.avisos());
    EXPECT_EQ(linhas(L("SELECT N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '14' AND IDEVENTO = '200'"),
                     {L(kId)}),
              QStringList{L("500.00")});
}

}  // namespace test_DecimoAguardaOMesSustado
