// The thirteenth follows what the months of its year come to pay: a month
// held, a month no longer paying the birth month's thirteenth, a deduction
// typed into a held thirteenth's payroll. Payrolls run in the orders a clerk
// can take, following what each says, judged by what every payroll of the
// year paid after each step. A disabled test's comment says the steps, what
// was paid and what is right.
#include <QRegularExpression>
#include <functional>
#include <string>

#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoDoAnoFixture.h"
#include "payroll/SalvaNoCadastro.h"
#include "statutory/AnoBase.h"

namespace test_DecimoSegueOsMesesDoAno {

using folha::Processamento;

namespace {

// The thirteenth of the year's fixture; June and July both held by May.
class DecimoSegueOsMesesDoAno : public DecimoDoAnoFixture {
protected:
    void seguraJunho() {
        DecimoDoAnoFixture::seguraJunho();
        ASSERT_TRUE(totais(kId, "07", "2019").endsWith(L("|SUSTADO"))) << emCadaFolha();
    }
    // The payrolls the reports given name to run again (the thirteenth's
    // payroll not calculated, a complementary payroll that waited), each
    // run unless closed.
    void segueTudo(Ditos& ditos) {
        QStringList fila;
        for (const auto& [m, r] : ditos) {
            for (const QString& x : r.decimosNaoRecalculados) fila << x.left(2);
            for (const QString& x : r.folhasQueAguardavam) fila << x.left(2);
        }
        fila.removeDuplicates();
        for (const QString& m : fila)
            if (!fechada(qPrintable(m))) ditos[m] = calculaMes(m);
    }
    // What the runs told him to pay in a complementary payroll, he pays
    // there: a complementary payroll of July for each 200 named with its
    // amount ("(200 2.841,67)").
    void pagaOQueMandam(const Ditos& ditos) {
        int folha = 14;
        static const QRegularExpression duzentos(QStringLiteral("\\(200 ([0-9.]+,[0-9]{2})\\)"));
        for (const auto& [mes, r] : ditos)
            for (auto i = duzentos.globalMatch(r.avisos()); i.hasNext();) {
                const QString valor = i.next().captured(1).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
                const QByteArray f = QByteArray::number(folha++);
                periodo(f.constData(), "2019", "ABERTA", "07", "2019", "07", "2019");
                calculaMes(L(f.constData()), Processamento::Complementar);
                lancamento(kId, f.constData(), "2019", "200", "N", "C", qPrintable(valor), 1, 1, 2);
                calculaMes(L(f.constData()));
            }
    }
};

}  // namespace


// A quinquênio of 5 % (155,00 a month), which the thirteenth's base takes a
// twelfth of, month by month. June and July held by May's run ("SUSTADO");
// 13/2019 run meanwhile: no 200 and no birth month in June or July, so it
// does not wait, and reads only April and May's 155,00: 3.125,83. June and
// July then run as named.
// The fault: neither names 13/2019, neither calculates it again, and
// "Parâmetros" lets it close (before or after June is run): the year pays
// 3.125,83 where 13/2019 run once June and July pay gives 3.151,67, 25,84
// short without a word. The hold of the thirteenth (AguardamNoDecimo,
// FolhasDeOutroModo.cpp) waits only for a held month with a 200 or a birth
// month's thirteenth, while the thirteenth's base (decimoDoAno: the newest
// month's salary, a twelfth of 102/103 and 191 to 194) reads every month
// that paid; a month run again weighs on 13/2019 (decimoSeguinte,
// PesaNoDecimoDoAno) only by a 200 or a dismissal.
// Right: 13/2019 waits for, or is calculated again after, a held month whose
// rows its base reads, and the year ends at 3.151,67 open or closed.
TEST_F(DecimoSegueOsMesesDoAno, TheThirteenthsBaseTakesAHeldMonthOnceItIsRun) {
    for (bool fechar : {false, true}) {
        SCOPED_TRACE(fechar ? "13/2019 closed as soon as allowed" : "13/2019 left open");
        prepara(NoAno::Nada, [this] { exec(L("UPDATE MENSAL SET LANCA_QUINQUENIO = 'S'")); });
        seguraJunho();
        decimo();
        EXPECT_FALSE(recusa("13").isEmpty()) << emCadaFolha();
        if (fechar) fechaSePuder("13");
        Ditos ditos = segue({L("06")});
        segueTudo(ditos);
        EXPECT_EQ(noAno(), "3151.67") << emCadaFolha() << "\n" << avisos(ditos);
    }
}

// Born in June with the birth month's thirteenth: June pays 3.100,00; 13/2019
// run (200 less 205: nothing), then a leave over June typed late and June
// run: June pays nothing, and 11/12 is due, 2.841,67.
// With 13/2019 open, June calculates it again: it pays 2.841,67.
TEST_F(DecimoSegueOsMesesDoAno, ABirthMonthsThirteenthAMonthNotWorkedLeavesOutIsPaidByAnOpenThirteenthsPayroll) {
    prepara(NoAno::Aniversario);
    decimo();
    ASSERT_EQ(noAno(), "3100.00") << emCadaFolha();
    licenca("2019-06-01", "2019-07-01");
    Ditos ditos = segue({L("06")});
    segueTudo(ditos);
    EXPECT_EQ(noAno(), "2841.67") << emCadaFolha() << "\n" << avisos(ditos);
}

// The same with 13/2019 closed once run (nothing held it then). It stays as
// it is: what it no longer pays is reckoned without writing and named with
// its amount, by the run after which 13/2019 no longer waits for a month
// (June holds July, so July's), never with a rescission there is none of.
// The leave reaches June by its run, or by the employee form's save of June,
// which reckons 13/2019 once June is saved, as the run does. Paid as told in a
// complementary payroll, the year ends at 2.841,67.
TEST_F(DecimoSegueOsMesesDoAno, ABirthMonthsThirteenthAMonthNotWorkedLeavesOutIsNamedWithItsAmountWhenTheThirteenthsPayrollIsClosed) {
    for (bool peloCadastro : {false, true}) {
        SCOPED_TRACE(peloCadastro ? "June saved on the employee form first" : "June run");
        prepara(NoAno::Aniversario);
        decimo();
        ASSERT_EQ(noAno(), "3100.00") << emCadaFolha();
        fechaSePuder("13");
        ASSERT_TRUE(fechada("13"));
        licenca("2019-06-01", "2019-07-01");
        if (peloCadastro) {
            const QString avisos = SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores&) {}).join(u'\n');
            // Saved, June holds July, which 13/2019 waits for: it says so.
            EXPECT_TRUE(avisos.contains(L("fechada, que fica como está: 13/2019")) &&
                        avisos.contains(L("quando calculadas as folhas do ano que os sustam")))
                << qPrintable(avisos);
        }
        Ditos ditos = segue({L("06")});
        // June holds July, which 13/2019 waits for: July's run names it.
        const QString junho = ditos[L("06")].avisos(), julho = ditos[L("07")].avisos();
        EXPECT_FALSE(junho.contains(L("rescisão")) || julho.contains(L("rescisão"))) << avisos(ditos);
        EXPECT_EQ(ditos[L("07")].decimosAPagar, QStringList{L("13/2019 00000005 (200 2.841,67)")}) << avisos(ditos);
        EXPECT_FALSE(junho.contains(L("2.841,67"))) << qPrintable(junho);
        pagaOQueMandam(ditos);
        EXPECT_EQ(noAno(), "2841.67") << emCadaFolha();
        // Once paid as told, June and July run again name it no more.
        for (const char* m : {"06", "07"}) {
            const folha::RelatorioFolha r = calculaMes(L(m));
            EXPECT_TRUE(r.decimosAPagar.isEmpty()) << m << ": " << qPrintable(r.avisos());
        }
        EXPECT_EQ(noAno(), "2841.67") << emCadaFolha();
    }
}

// June's advance of 1.550,00 (or the birth month's thirteenth of 3.100,00);
// 13/2019 run: it takes it back by 205. The advance is then deleted from
// June (or June's birth month switched off) and June run: 13/2019, which
// took back what June no longer pays, is calculated again, and the year
// ends at 3.100,00.
TEST_F(DecimoSegueOsMesesDoAno, AThirteenthAMonthNoLongerPaysAfterTheThirteenthsPayrollRanIsPaidByIt) {
    struct Caso {
        const char* nome;
        NoAno x;
    };
    for (const Caso& c : {Caso{"advance deleted", NoAno::Adiantamento}, Caso{"birth month switched off", NoAno::Aniversario}}) {
        SCOPED_TRACE(c.nome);
        prepara(c.x);
        decimo();
        ASSERT_EQ(noAno(), "3100.00") << emCadaFolha();
        if (c.x == NoAno::Adiantamento)
            exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '06' AND IDEVENTO = '200'"), {L(kId)});
        else
            exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'N' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
        Ditos ditos = segue({L("06")});
        EXPECT_TRUE(ditos[L("06")].decimosRecalculados.contains(L("13/2019"))) << avisos(ditos);
        EXPECT_EQ(noAno(), "3100.00") << emCadaFolha();
    }
}

// A deduction 400 of 1.000,00 (1 of 1) typed into 13/2019 while it holds him
// waiting for June (birth month's thirteenth) and July: held, it says
// nothing of it and leaves the row as typed; once June and July are run and
// 13/2019 is calculated again, which nets nothing (205 takes back June's
// 3.100,00), the 400 is named by July with the deductions not charged,
// marked as named.
TEST_F(DecimoSegueOsMesesDoAno, ADeductionTypedIntoAHeldThirteenthIsNamedOnceTheThirteenthIsCalculated) {
    prepara(NoAno::Aniversario);
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('400', 'MENSALIDADE', 'D', 9)"));
    seguraJunho();
    calculaMes(L("13"), Processamento::Decimo);
    lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    lancamento(kId, "13", "2019", "400", "N", "D", "1000", 1, 1);
    const folha::RelatorioFolha treze = calculaMes(L("13"));
    ASSERT_TRUE(totais(kId, "13", "2019").endsWith(L("|SUSTADO")));
    auto quatrocentos = [this] {
        return linhas(L("SELECT N_VALOR, COALESCE(N_NAOCOBRADO, 0), COALESCE(AVISO_NAOCOBRADO, '') FROM FINANCEIRO"
                        " WHERE IDSERVIDOR = ? AND MES = '13' AND ANO = '2019' AND IDEVENTO = '400'"),
                      {L(kId)})
            .value(0)
            .toStdString();
    };
    EXPECT_TRUE(treze.descontosNaoCobrados.isEmpty()) << qPrintable(treze.avisos());
    EXPECT_EQ(quatrocentos(), "1000.00|0.00|");
    // June, then July, both held by May: 13/2019 waits for each, and the run
    // after which it no longer waits names the 400.
    calculaMes(L("06"));
    const folha::RelatorioFolha julho = calculaMes(L("07"));
    EXPECT_EQ(julho.descontosNaoCobrados, QStringList{L("13/2019 00000005 (400 1/1 1.000,00)")})
        << qPrintable(julho.avisos());
    EXPECT_EQ(quatrocentos(), "0.00|1000.00|S");
    EXPECT_EQ(noAno(), "3100.00") << emCadaFolha();
}

}  // namespace test_DecimoSegueOsMesesDoAno
