// The person's thirteenth over the year once its thirteenth's payroll is
// closed, as an auditor checks it: whatever the clerk is told to do, done
// to the letter, the year's thirteenth's taxes are the tables' on the
// thirteenth due once what was named as withheld above the due is given
// back, nothing named twice and nothing left unnamed. The 2019 tables
// apply: INSS 8 % to 1.751,81, 9 % to 2.919,72, 11 % to 5.839,45; income
// tax exempt to 1.903,98, 7,5 % to 2.826,65 less 142,80, 15 % to 3.751,05
// less 354,80, 22,5 % to 4.664,68 less 636,13, 27,5 % above less 869,36.
#include <QRegularExpression>
#include <map>
#include <string>

#include "payroll/DecimoFechadoFixture.h"

namespace test_AuditoriaDoAnoSeguinte {

using folha::Processamento;

namespace {

class AuditoriaDoAnoSeguinte : public DecimoFechadoFixture {
protected:
    // What the payrolls of 2019 withheld of the person's thirteenth, over
    // his bonds: "INSS 561.00 IRRF 385.15".
    std::string retidosNoAno() {
        const QStringList l = linhas(
            L("SELECT COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('995', '998') THEN F.N_VALOR END), 0),"
              " COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('996', '999') THEN F.N_VALOR END), 0)"
              " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
              " WHERE F.ANO = '2019' AND M.SITUACAO = 'ATIVO' AND F.IDSERVIDOR IN (?, ?)"
              " AND (F.IDEVENTO IN ('995', '996') AND F.MES <> '13' OR F.MES = '13' AND F.IDEVENTO IN ('998', '999'))"),
            {L(kId), L(kPrincipal)});
        const QStringList c = l.value(0).split(u'|');
        return "INSS " + c.value(0).toStdString() + " IRRF " + c.value(1).toStdString();
    }
    std::string dasFolhas() { return doDecimo(kId) + " || " + doDecimo(kPrincipal); }
};

}  // namespace

// Two bonds of one person, born on 15/06, the birth month's thirteenth on
// both in June: the main bond 2.000,00, the second 3.100,00; June withheld
// the person's taxes on 5.100,00 on the main bond (561,00 and 385,15) and
// was closed; 13/2019 paid each bond 200 and took June's back by 205, open
// or then closed. Then a leave over April on the second bond: the person's
// thirteenth due is 2.000,00 + 2.841,67 = 4.841,67, INSS 11 % = 532,58,
// income tax 22,5 % of 4.309,09 less 636,13 = 333,42. The year paid 258,33
// above it, named for a 205, and withheld 28,42 and 51,73 above the taxes
// due: the employee's, to be named with it, as they are for a person of
// one bond.
// The main bond, which withholds the person's taxes, takes the second
// bond's thirteenth as due, not as paid (3.100,00): taken as paid, the 205
// is named, the 80,15 withheld above is not, and the year keeps it.
TEST_F(AuditoriaDoAnoSeguinte, TaxesTheWithholdingBondWithheldAboveTheDueAreNamedWhenTheOtherBondWasPaidAbove) {
    for (const bool fechado : {false, true}) {
        SCOPED_TRACE(fechado ? "13/2019 closed" : "13/2019 open");
        prepara(NoAno::Aniversario, [this] { segundoVinculo(); });
        exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kPrincipal)});
        for (const char* m : {"06", "07"}) calculaMes(L(m));
        fecha("06");
        decimoDaPessoa();
        if (fechado) fecha("13");
        ASSERT_EQ(retidosNoAno(), "INSS 561.00 IRRF 385.15") << dasFolhas();
        licenca("2019-04-01", "2019-05-01");
        const Ditos ditos = balconista({L("04")});
        std::vector<folha::RelatorioFolha> runs = deCadaUm(ditos);
        if (!fechado) runs.push_back(calculaMes(L("13")));
        std::string disse = avisos(ditos) + "\n13: " + runs.back().avisos().toStdString();
        EXPECT_NE(disse.find("00000005 (" + std::string(fechado ? "205 " : "") + "258,33)"), std::string::npos)
            << disse;
        EXPECT_EQ(nomeados(runs), "INSS 28.42 IRRF 51.73") << disse << "\n" << dasFolhas();
    }
}

// Born on 15/06, the birth month's thirteenth paid by June (3.100,00, INSS
// 341,00, income tax 64,13), June closed; 13/2019 paid 3.100,00 and took
// June's back by 205, and was closed. Then a leave over April: the year owes
// 2.841,67, taxed 255,75 and 51,14. The runs name 205 258,33 and what the
// year withheld above the due, 85,25 and 12,99. The clerk does as told in a
// complementary payroll of July that pays a bonus of 1.000,00: 205 of
// 258,33, and the 98,24 given back outside the taxes' bases. That payroll's
// run, and every open payroll run again, names nothing more: it was given
// back once.
TEST_F(AuditoriaDoAnoSeguinte, WhatAClosedThirteenthNamedAsWithheldAboveIsNotNamedAgainByThePayrollThatTakesItBack) {
    const Ditos ditos = licencaComTudoFechado();
    ASSERT_EQ(nomeados(deCadaUm(ditos)), "INSS 85.25 IRRF 12.99") << avisos(ditos);

    periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
    calculaMes(L("14"), Processamento::Complementar);
    lancamento(kId, "14", "2019", "300", "N", "C", "1098.24", 1, 1, 5);
    lancamento(kId, "14", "2019", "205", "N", "D", "258.33", 1, 1, 2);
    std::vector<folha::RelatorioFolha> depois{calculaMes(L("14"))};
    for (const QString& m : linhas(L("SELECT MES FROM PARAMETROS WHERE ANO = '2019' AND SITUACAO = 'ABERTA'"
                                     " ORDER BY MES")))
        depois.push_back(calculaMes(m));
    EXPECT_EQ(retidosNoAno(), "INSS 341.00 IRRF 64.13") << doDecimo();
    EXPECT_EQ(nomeados(depois), "INSS 0.00 IRRF 0.00") << doDecimo() << "\n" << qPrintable(depois.front().avisos());
}

// The same person, but his main bond does not contribute to the INSS: the
// second bond withholds the person's INSS in its place, the main bond his
// income tax. June withheld INSS 341,00 on the second bond's 3.100,00 and
// income tax 439,37 on the main bond (27,5 % of 5.100,00 less 341,00, less
// 869,36). After the leave over April the year owes 4.841,67: INSS 9 % of
// 2.841,67 = 255,75, income tax 22,5 % of 4.585,92 less 636,13 = 395,70.
// Named and given back: 85,25 and 43,67, leaving the tables' taxes.
// The income tax is reckoned less the INSS as due: less the INSS as
// withheld (341,00), 62,85 would be named, and, given back, leave the year
// 19,18 short of the income tax the tables ask.
TEST_F(AuditoriaDoAnoSeguinte, IncomeTaxNamedAboveTheDueIsOnTheInssDueWhenTheSecondBondWithholdsTheInss) {
    for (const bool fechado : {false, true}) {
        SCOPED_TRACE(fechado ? "13/2019 closed" : "13/2019 open");
        prepara(NoAno::Aniversario, [this] {
            plano("2000", "0002");
            servidor(kPrincipal, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1985-06-15");
            exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = ? WHERE IDSERVIDOR = ?"), {L(kPrincipal), L(kId)});
            mensal(kPrincipal, "04", "2019", "ST", "0002");
        });
        exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kPrincipal)});
        for (const char* m : {"06", "07"}) calculaMes(L(m));
        fecha("06");
        decimoDaPessoa();
        if (fechado) fecha("13");
        ASSERT_EQ(retidosNoAno(), "INSS 341.00 IRRF 439.37") << dasFolhas();
        licenca("2019-04-01", "2019-05-01");
        const Ditos ditos = balconista({L("04")});
        std::vector<folha::RelatorioFolha> runs = deCadaUm(ditos);
        if (!fechado) runs.push_back(calculaMes(L("13")));
        EXPECT_EQ(nomeados(runs), "INSS 85.25 IRRF 43.67")
            << avisos(ditos) << "\n13: " << runs.back().avisos().toStdString() << "\n" << dasFolhas();
    }
}

}  // namespace test_AuditoriaDoAnoSeguinte
