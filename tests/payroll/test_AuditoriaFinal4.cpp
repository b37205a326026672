// A person with two bonds, the main one dismissed on 20/11/2019 and its
// rescission's thirteenth paid by November's payroll, closed; the dismissal
// then removed or moved past the thirteenth's payroll. Judged by what every
// payroll of the year paid: the thirteenth due paid once, and the
// thirteenth's taxes the tables on the person's whole thirteenth less what
// was withheld on it, never a row below zero. The 2019 tables: INSS
// 8/9/11 % up to 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF
// 7,5/15/22,5/27,5 % above 1.903,98/2.826,65/3.751,05/4.664,68 less
// 142,80/354,80/636,13/869,36.
#include "payroll/DecimoFixture.h"

namespace test_AuditoriaFinal4 {

using folha::Desfecho;
using folha::Processamento;

namespace {

// Main bond 00000901, salary 3.000,00 since 2010; second bond 00000902, same
// CPF, salary 2.000,00 since 2012; both with the thirteenth, INSS and income
// tax on. October run, November generated from it.
class AuditoriaFinal4 : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000901";
    static constexpr const char* kSegundo = "00000902";
    QStringList avisos;
    folha::RelatorioFolha ultimo;

    void gera(const char* mes, Processamento tipo = Processamento::Atualizar) {
        ultimo = roda(mes, "2019", tipo);
        ASSERT_EQ(ultimo.desfecho, Desfecho::Concluido) << T(ultimo.avisos());
        avisos << ultimo.avisos();
    }
    void limpa() {
        apagaTudo();
        avisos.clear();
    }
    // November closed with the rescission's thirteenth of the bonds given,
    // dismissed on 20/11/2019.
    void novembroRescindido(const std::vector<const char*>& demitidos) {
        plano("3000");
        plano("2000", "0002");
        servidor(kPrincipal, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        servidor(kSegundo, "2012-03-01", "111.111.111-11", kPrincipal, "1", "S");
        periodo("10", "2019");
        periodo("11", "2019", "ABERTA", "10", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        mensal(kPrincipal, "10", "2019", "SIT");
        mensal(kSegundo, "10", "2019", "SIT", "0002");
        gera("10");
        gera("11", Processamento::Mensal);
        for (const char* id : demitidos) {
            demite(id, "2019-11-20");
            lancaDecimo(id, "11");
        }
        gera("11");
        fecha("11");
    }
    QString detalhe() {
        return linhas(L("SELECT MES, IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE ANO = '2019'"
                        " AND MES IN ('11', '12', '13') AND IDEVENTO IN ('200', '995', '996', '998', '999')"
                        " ORDER BY MES, IDSERVIDOR, IDEVENTO"))
            .join(L("; "));
    }
    // 13/2019 for the person: "main's 200|second's 200|998|999", the taxes
    // over both bonds.
    QString decimoDaPessoa() {
        return soma(L("'13'"), "'200'", kPrincipal) + L("|") + soma(L("'13'"), "'200'", kSegundo) + L("|") +
               soma(L("'13'"), "'998'") + L("|") + soma(L("'13'"), "'999'");
    }
    QString negativos() {
        return linhas(L("SELECT COUNT(*) FROM FINANCEIRO WHERE ANO = '2019' AND N_VALOR < 0")).value(0);
    }
};

}  // namespace

// What 13/2019 pays the person, the taxes gathered over his bonds:
// - only the main bond's dismissal, then removed: November paid 2.750,00
//   (11/12 of 3.000,00), INSS 9 % = 247,50, income tax 7,5 % of 2.502,50
//   less 142,80 = 44,89. 13/2019 pays the main bond the 250,00 left and the
//   second bond its whole 2.000,00, nothing of it taken by the main bond's
//   rescission. The person's thirteenth is 5.000,00: INSS 11 % = 550,00 less
//   247,50 = 302,50; income tax 22,5 % of 4.450,00 less 636,13 = 365,12,
//   less 44,89 = 320,23;
// - the same, the dismissal moved to 20/01/2020, after the thirteenth's
//   payroll: the thirteenth of the year is still whole, the same figures;
// - the same, 13/2019 generated and run before the correction (it paid the
//   main bond nothing), then December run again and 13/2019 once more;
// - both bonds dismissed, November paying the second bond 1.833,33 (11/12 of
//   2.000,00), the person's rescission thirteenth 4.583,33 taxed as one on
//   the main bond's row: INSS 11 % = 504,17, income tax 22,5 % of 4.079,16
//   less 636,13 = 281,68. Only the main bond's dismissal removed: 13/2019
//   pays it 250,00, the second bond stays dismissed with nothing. Since
//   November taxed both thirteenths as one, the year's thirteenth of the
//   person, 4.833,33, is taxed as one: INSS 11 % = 531,67 less 504,17 =
//   27,50; income tax 22,5 % of 4.301,66 less 636,13 = 331,74, less 281,68 =
//   50,06;
// - both dismissed, only the second bond's dismissal removed: 13/2019 pays
//   it 2.000,00 - 1.833,33 = 166,67; the person's thirteenth 4.750,00:
//   INSS 522,50 less 504,17 = 18,33; income tax 22,5 % of 4.227,50 less
//   636,13 = 315,06, less 281,68 = 33,38.
TEST_F(AuditoriaFinal4, ARemovedDismissalOfOneOfTwoBondsIsPaidAndTaxedOnceForThePerson) {
    struct Caso {
        const char* nome;
        bool ambos;               // both bonds dismissed in November
        const char* corrigido;    // the bond whose dismissal is corrected
        const char* demissao;     // the date typed instead, or cleared (nullptr)
        bool decimoAntes;         // 13/2019 generated and run before the correction
        const char* decimo;       // 13/2019: main's 200|second's 200|998|999
        const char* ano;          // the year's 200 of the person
    };
    const Caso casos[] = {
        {"main removed", false, kPrincipal, nullptr, false, "250.00|2000.00|302.50|320.23", "5000.00"},
        {"main moved to January", false, kPrincipal, "2020-01-20", false, "250.00|2000.00|302.50|320.23", "5000.00"},
        {"main removed, 13/2019 run before", false, kPrincipal, nullptr, true, "250.00|2000.00|302.50|320.23",
         "5000.00"},
        {"both dismissed, main removed", true, kPrincipal, nullptr, false, "250.00|0.00|27.50|50.06", "4833.33"},
        {"both dismissed, second removed", true, kSegundo, nullptr, false, "0.00|166.67|18.33|33.38", "4750.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        novembroRescindido(c.ambos ? std::vector<const char*>{kPrincipal, kSegundo}
                                   : std::vector<const char*>{kPrincipal});
        if (c.decimoAntes) {
            gera("12", Processamento::Mensal);
            gera("12");
            gera("13", Processamento::Decimo);
            gera("13");
            ASSERT_EQ(T(soma(L("'13'"), "'200'", kPrincipal)), "0.00");
            demite(c.corrigido, c.demissao);
            gera("12");
            gera("13");
        } else {
            demite(c.corrigido, c.demissao);
            gera("12", Processamento::Mensal);
            gera("12");
            gera("13", Processamento::Decimo);
            gera("13");
        }
        EXPECT_EQ(T(decimoDaPessoa()), c.decimo) << T(detalhe()) << "\nthe runs said: " << T(avisos);
        EXPECT_EQ(T(soma(L("'11', '12', '13'"), "'200'")), c.ano) << T(detalhe());
        EXPECT_EQ(T(negativos()), "0") << T(detalhe());
    }
}

// 13/2019 generated and run while the main bond stood dismissed on
// 20/11/2019 (it paid that bond nothing), and closed; then the dismissal is
// removed and December run again. The closed payroll stays as it is (the
// main bond 0,00), but he is now owed 250,00 of thirteenth (3.000,00 less
// November's 2.750,00) that no payroll will pay: December's run must name
// the closed thirteenth's payroll, as it does when a rescission meets one.
// The fault: the run names only a closed payroll that the person weighs on
// by a dismissal in the year or a 200 in the month, and the open
// thirteenth's payroll's partial 200 (DecimoParcialDoAno) looks at open
// payrolls alone, so the clerk is told nothing.
TEST_F(AuditoriaFinal4, AClosedThirteenthsPayrollLeftOwingByARemovedDismissalIsNamed) {
    novembroRescindido({kPrincipal});
    gera("12", Processamento::Mensal);
    gera("12");
    gera("13", Processamento::Decimo);
    gera("13");
    ASSERT_EQ(T(decimoDe(kPrincipal, "13")), "0.00|0.00|0.00");
    fecha("13");
    demite(kPrincipal, nullptr);
    gera("12");
    EXPECT_EQ(T(decimoDe(kPrincipal, "13")), "0.00|0.00|0.00");
    EXPECT_EQ(T(ultimo.decimosFechados), "13/2019") << T(ultimo.avisos());
}

}  // namespace test_AuditoriaFinal4
