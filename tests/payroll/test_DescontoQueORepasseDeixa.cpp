// A person's taxes that his withholding bond cannot bear go on his other
// bonds, before their own deductions: a deduction that then gives way on
// such a bond, and that took down the base of his taxes (a returned pay),
// leaves that base whole, by the run and by the employee form. Judged by
// what each bond paid and withheld. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF 7,5/15/22,5/27,5 %
// above 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_DescontoQueORepasseDeixa {

using folha::Desfecho;

namespace {

// One person (same CPF), May open (31 days): main bond 00000020, salary
// 1.000,00 with 29 absences, which pays 64,52 and withholds the person's
// INSS and income tax; second bond 00000021, salary 3.100,00, with a loan of
// 1.500,00 (751, 3 of 10) typed into May. A returned pay (121, off the INSS
// and income-tax bases, after the loan in the calculation's order) is
// registered.
class DoisVinculosComDevolucao : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000020";
    static constexpr const char* kSegundo = "00000021";
    void SetUp() override {
        DecimoFixture::SetUp();
        devolucao();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 8, 'S')"));
        plano("3100");
        plano("1000", "0002");
        servidor(kPrincipal, "2010-03-01", "222.222.222-22");
        servidor(kSegundo, "2010-03-01", "222.222.222-22", kPrincipal);
        periodo("05", "2019");
        mensal(kPrincipal, "05", "2019", "SIT", "0002", "29");
        mensal(kSegundo, "05", "2019", "SIT");
        lancamento(kSegundo, "05", "2019", "751", "N", "D", "1500", 3, 10, 8);
    }
};

}  // namespace

// A returned pay of 1.550,00 on the second bond. Alone, that bond bears the
// loan and the returned pay (50,00 left); with the person's taxes the main
// bond cannot bear, it bears the loan only: the returned pay is left out,
// and the person's taxes are on his whole pay, 3.164,52: INSS 11 % =
// 348,10, income tax 7,5 % of 2.816,42 less 142,80 = 68,43. The main bond
// withholds 64,52 of them and nets 0,00; the second withholds the rest and
// nets 1.247,99. Reached by the run, or by the employee form's save of the
// returned pay after May was run with the loan alone (then May run, if the
// form says so); either way the form reckons each bond as the run does.
// The fault: the taxes are reckoned on 1.614,52, the returned pay taken off
// (INSS 129,16, no income tax), and moving them then leaves it out without
// reckoning them again: 218,94 of INSS and 68,43 of income tax neither
// withheld nor named.
TEST_F(DoisVinculosComDevolucao, AReturnedPayTheMovedTaxesLeaveOutLeavesTheirBaseWhole) {
    for (const bool peloCadastro : {false, true}) {
        SCOPED_TRACE(peloCadastro ? "typed in the employee form" : "typed, and May run");
        exec(L("DELETE FROM FINANCEIRO WHERE IDEVENTO <> '751'"));
        exec(L("UPDATE FINANCEIRO SET N_VALOR = 1500, N_NAOCOBRADO = NULL"));
        std::string ditos;
        if (peloCadastro) {
            ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
            const QStringList avisos = SalvaNoCadastro(conexao(), L(kSegundo), L("05"), [](TdmServidores& dm) {
                dataset::DataSet& f = dm.cdsFinanceiro();
                f.append();
                f.fieldByName(L("IDEVENTO")).setAsString(L("121"));
                f.fieldByName(L("AUTOMATICA")).setAsString(L("N"));
                f.fieldByName(L("TIPO")).setAsString(L("D"));
                f.fieldByName(L("N_VALOR")).setValue(db::Value{Decimal::fromCents(155000)});
                f.fieldByName(L("I_PRAZO")).setValue(db::Value{qint64(1)});
                f.fieldByName(L("I_PRAZOT")).setValue(db::Value{qint64(1)});
                f.post();
            });
            ditos = T(avisos);
            if (avisos.join(L(" ")).contains(L("05/2019"))) ditos += T(rodaESegue("05"));
        } else {
            lancamento(kSegundo, "05", "2019", "121", "N", "D", "1550", 1, 1, 9);
            const folha::RelatorioFolha r = roda("05", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
            ditos = T(r.avisos());
        }
        EXPECT_EQ(T(soma("'05'", "'998'") + L("|") + soma("'05'", "'999'")), "348.10|68.43") << ditos;
        EXPECT_EQ(T(linhaDeMaio(kSegundo, "121") + L("; ") + linhaDeMaio(kSegundo, "751")),
                  "121|0.00|1550.00; 751|1500.00|0.00")
            << ditos;
        EXPECT_EQ(T(liquido(kPrincipal, "05") + L("|") + liquido(kSegundo, "05")), "0.00|1247.99") << ditos;
        EXPECT_FALSE(QString::fromStdString(ditos).contains(L("não descontados"))) << ditos;
        for (const char* id : {kPrincipal, kSegundo}) EXPECT_EQ(T(peloFormulario(id, "05")), T(pelaFolha(id, "05"))) << id;
    }
}

}  // namespace test_DescontoQueORepasseDeixa
