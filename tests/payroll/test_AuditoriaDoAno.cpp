// The person's thirteenth over the year as an auditor checks it, every
// payroll that paid it closed: what the year paid above the thirteenth due
// is the employee's to give back, and what it withheld on it above the
// tables on that thirteenth is his, named so that it is returned once and
// never silently kept, however the organisation takes the advance back. The
// 2019 tables apply: INSS 8 % to 1.751,81, 9 % to 2.919,72, 11 % to
// 5.839,45 (642,34 at the ceiling); income tax exempt to 1.903,98, 7,5 % to
// 2.826,65 less 142,80, 15 % to 3.751,05 less 354,80, 22,5 % to 4.664,68
// less 636,13, 27,5 % above less 869,36.
#include <QRegularExpression>
#include <map>
#include <string>

#include "payroll/DecimoFechadoFixture.h"

namespace test_AuditoriaDoAno {

using folha::Processamento;

namespace {

class AuditoriaDoAno : public DecimoFechadoFixture {
protected:
    // The year's thirteenth short of what a closed 13/2019 paid, paid as
    // June's run tells, and June run again; `fechaAComplementar`: the
    // complementary payroll that paid it closed first.
    void pagaOQueAFechadaDeve(bool fechaAComplementar);
};

}  // namespace

// Born on 15/06, the birth month's thirteenth paid by June (3.100,00, INSS
// 341,00, income tax 64,13), June closed. 13/2019 closed as a version that
// did not take the year's thirteenth back left it without a 205 to take
// June's back (none in the registry, or registered and not posted): it paid
// 3.100,00 again, taxed over the year's 6.200,00 (INSS
// 301,34 to the ceiling's 642,34; income tax 27,5 % of 5.557,66 less 869,36
// = 659,00, less 64,13 = 594,87). Then a leave over April: the year owes
// 11/12, 2.841,67, taxed 255,75 (9 %) and 51,14 (7,5 % of 2.585,92 less
// 142,80). The year paid 3.358,33 above it, named for a 205, and withheld
// 642,34 - 255,75 = 386,59 and 659,00 - 51,14 = 607,86 above the taxes due:
// the employee's, to be named with it, as they are when 13/2019 took June's
// back (85,25 and 12,99).
// Reckoned again with no 205 to take June's back, the closed thirteenth
// would pay the 2.841,67 over June's 3.100,00 and judge the year's taxes on
// 5.941,67: the 205 named, the 994,45 withheld above the due not, and the
// year keeping it.
TEST_F(AuditoriaDoAno, TaxesAClosedThirteenthWithheldAboveTheDueAreNamedThoughItTookNoAdvanceBack) {
    struct Caso {
        const char* nome;
        bool registrado;   // 205 in the events registry
    };
    const Caso casos[] = {
        {"205 not in the registry", false},
        {"205 registered, not posted in 13/2019", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sem205();
        DecimoFechadoFixture::SetUp();
        prepara(NoAno::Aniversario);
        fecha("06");
        calculaMes(L("13"), Processamento::Decimo);
        decimoPagoOutraVez("301.34", "594.87");
        if (!c.registrado) sem205();
        fecha("13");
        ASSERT_EQ(doDecimo(), "06: 200 3100.00 995 341.00 996 64.13 | 13: 200 3100.00 998 301.34 999 594.87");
        licenca("2019-04-01", "2019-05-01");
        const Ditos ditos = balconista({L("04")});
        const std::string disse = avisos(ditos);
        EXPECT_NE(disse.find("13/2019 00000005 (205 3.358,33)"), std::string::npos) << disse;
        EXPECT_EQ(nomeados(deCadaUm(ditos)), "INSS 386.59 IRRF 607.86") << disse;
    }
}

// Salary 3.100,00, an advance of 1.550,00 typed into June (INSS 124,00, 8 %,
// no income tax); 13/2019 paid 3.100,00 and took the advance back by 205,
// withholding 341,00 - 124,00 = 217,00 and 64,13 (7,5 % of 2.759,00 less
// 142,80), and was closed. Then June's advance lowered to 1.000,00 and June
// run: the year paid 2.550,00 of its 3.100,00, and June names the 550,00 the
// closed 13/2019 now owes, for a complementary payroll. On 2.550,00 alone
// the year withheld 32,89 of income tax above the due (64,13 less 31,24),
// but that is not the year's thirteenth: named beside the 550,00, the clerk
// who gives it back and pays the 550,00 leaves the year 32,89 short, since
// the payroll that pays it finds the 64,13 withheld already. June names only
// the 550,00; paid in a complementary payroll of July, June run again (that
// payroll open, or closed) names nothing more, and the year withheld 341,00
// and 64,13 on its 3.100,00.
void AuditoriaDoAno::pagaOQueAFechadaDeve(bool fechaAComplementar) {
    {
        prepara(NoAno::Adiantamento);
        decimoDaPessoa();
        fecha("13");
        ASSERT_EQ(doDecimo(), "06: 200 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13");
        exec(L("UPDATE FINANCEIRO SET N_VALOR = 1000 WHERE IDSERVIDOR = ? AND MES = '06' AND IDEVENTO = '200'"),
             {L(kId)});
        const folha::RelatorioFolha r = calculaMes(L("06"));
        ASSERT_EQ(T(r.decimosAPagar), "13/2019 00000005 (200 550,00)") << qPrintable(r.avisos());
        EXPECT_EQ(T(r.retidosAMaior), "") << qPrintable(r.avisos());
        pagaOQueManda(r);
        if (fechaAComplementar) fecha("14");
        const folha::RelatorioFolha deNovo = calculaMes(L("06"));
        EXPECT_EQ(T(deNovo.decimosAPagar), "") << qPrintable(deNovo.avisos());
        EXPECT_EQ(T(deNovo.retidosAMaior), "") << qPrintable(deNovo.avisos());
        // Open, the complementary payroll reckons the year over June: June
        // names it to run again, and run as told it names nothing above.
        EXPECT_EQ(T(deNovo.retidosNaFolhaSeguinte), fechaAComplementar ? "" : "14/2019 (00000005)")
            << qPrintable(deNovo.avisos());
        if (!fechaAComplementar) {
            const folha::RelatorioFolha quatorze = calculaMes(L("14"));
            EXPECT_EQ(T(quatorze.retidosAMaior), "") << qPrintable(quatorze.avisos());
            EXPECT_EQ(T(quatorze.retidosNaFolhaSeguinte), "") << qPrintable(quatorze.avisos());
        }
        const QString ano = linhas(L("SELECT SUM(CASE WHEN F.IDEVENTO IN ('995', '998') THEN F.N_VALOR ELSE 0 END)"
                                     " || ' ' || SUM(CASE WHEN F.IDEVENTO IN ('996', '999') THEN F.N_VALOR ELSE 0 END)"
                                     " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                                     " AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.ANO = '2019'"
                                     " AND M.SITUACAO = 'ATIVO' AND (F.IDEVENTO IN ('995', '996') AND F.MES <> '13'"
                                     " OR F.MES = '13' AND F.IDEVENTO IN ('998', '999'))"),
                                   {L(kId)})
                                .value(0);
        EXPECT_EQ(ano.toStdString(), "341.00 64.13") << doDecimo();
    }
}
TEST_F(AuditoriaDoAno, TheTaxesOfAThirteenthAClosedPayrollStillOwesAreReckonedByThePayrollThatPaysIt) {
    pagaOQueAFechadaDeve(false);
}
TEST_F(AuditoriaDoAno, TheTaxesOfAThirteenthAClosedPayrollStillOwesAreReckonedByThePayrollThatPaysItOnceClosed) {
    pagaOQueAFechadaDeve(true);
}

}  // namespace test_AuditoriaDoAno
