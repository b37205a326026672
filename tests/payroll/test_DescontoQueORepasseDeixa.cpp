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

namespace test_DescontoQueORepasseDeixa {

using folha::Processamento;

// The 2019 tables: INSS 8/9/11 % up to 1.751,81/2.919,72/5.839,45 (on the
// whole base); IRRF 7,5/15/22,5/27,5 % above
// 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.

namespace {

// A person with two bonds (same CPF), salary 1.000,00 on each since 2010:
// main bond 00000020, which withholds the person's INSS and income tax, and
// second bond 00000021. May open. On 2.000,00 the INSS is 9 % = 180,00 and
// there is no income tax; the main bond's own pay bears them. A loan (751)
// and a returned pay (121, off the INSS and income-tax bases) registered.
class DoisVinculosComEmprestimo : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000020";
    static constexpr const char* kSegundo = "00000021";
    void SetUp() override {
        DecimoFixture::SetUp();
        devolucao();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 9, 'S')"));
        plano("1000");
        servidor(kPrincipal, "2010-03-01", "222.222.222-22", nullptr, "1", "N");
        servidor(kSegundo, "2010-03-01", "222.222.222-22", kPrincipal, "1", "N");
        periodo("05", "2019");
        for (const char* id : {kPrincipal, kSegundo}) mensal(id, "05", "2019", "SIT");
    }
};

}  // namespace

// A loan instalment at 3 of 10 on the main bond, which its pay bears alone
// but not with the person's taxes, which need no other bond: the loan is
// left out, its instalment for June to charge, as the employee form
// calculates it.
// - both bonds paid: 1.000,00 less the person's 180,00 is 820,00, which
//   cannot bear 900,00;
// - the second bond dismissed in April, May paying the main bond alone: INSS
//   8 % of 1.000,00 = 80,00; 920,00 cannot bear 950,00.
// The fault: the run charges the loan and the main bond nets -80,00 (-30,00).
// Its own calculation leaves the person's taxes aside (another bond might
// take them) and sees 100,00 (50,00) left; the move of the taxes, finding
// that the main bond bears them, moves nothing, and only a bond that the move
// changed has its deductions looked at again.
TEST_F(DoisVinculosComEmprestimo, ALoanTheWithholdingBondCannotBearWithThePersonsTaxesIsLeftOut) {
    struct Caso {
        const char* nome;
        bool segundoDemitido;
        const char* emprestimo;
        const char* inss, *liquido, *parcela;
    };
    const Caso casos[] = {
        {"both bonds paid", false, "900", "180.00", "820.00", "00000020 (751 3/10 900,00)"},
        {"the second bond dismissed in April", true, "950", "80.00", "920.00", "00000020 (751 3/10 950,00)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO"));
        demite(kSegundo, c.segundoDemitido ? "2019-04-30" : nullptr);
        lancamento(kPrincipal, "05", "2019", "751", "N", "D", c.emprestimo, 3, 10, 9);
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            const folha::RelatorioFolha r = roda("05", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
            EXPECT_EQ(T(soma("'05'", "'998'")), c.inss);
            EXPECT_EQ(T(linhaDeMaio(kPrincipal, "751")), L("751|0.00|%1.00").arg(L(c.emprestimo)).toStdString())
                << T(pelaFolha(kPrincipal, "05"));
            EXPECT_EQ(T(liquido(kPrincipal, "05")), c.liquido);
            EXPECT_EQ(T(r.parcelasNaoCobradas), c.parcela) << T(r.avisos());
        }
        EXPECT_EQ(T(peloFormulario(kPrincipal, "05")), T(pelaFolha(kPrincipal, "05")));
    }
}

// 950,00 returned on the main bond. Its own pay bears the 950,00 (the
// person's taxes are set aside, for another bond might take them), but not
// with the person's taxes, which need no other bond: the move of the taxes
// leaves the returned pay out. Left out, it takes nothing off the bases:
// INSS 9 % of 2.000,00 = 180,00, no income tax (1.820,00), net 820,00; the
// employee form agrees.
// The fault: the INSS stays 8 % of 1.050,00 = 84,00, on the base the 950,00
// took down though it was not charged, and the main bond nets 916,00: 96,00
// of INSS neither withheld nor named, and the collection guide declares a
// base cut by a pay the employee kept. A returned pay a bond's own
// calculation leaves out is made whole (the pass is run again); one the move
// leaves out is cut from the rows as saved, after the taxes were reckoned.
TEST_F(DoisVinculosComEmprestimo, AReturnedPayTheMoveOfThePersonsTaxesLeavesOutNoLongerLowersThem) {
    lancamento(kPrincipal, "05", "2019", "121", "N", "D", "950", 1, 1, 9);
    const folha::RelatorioFolha r = roda("05", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(valor(kPrincipal, "05", "121")), "0.00") << T(r.avisos());
    EXPECT_EQ(T(pelaFolha(kPrincipal, "05")), "101|1000.00; 998|180.00; líquido 820.00") << T(r.avisos());
    EXPECT_EQ(T(pelaFolha(kSegundo, "05")), "101|1000.00; líquido 1000.00");
    EXPECT_EQ(T(peloFormulario(kPrincipal, "05")), "101|1000.00; 998|180.00; líquido 820.00") << "the employee form";
}

namespace {

// A person with two bonds: main bond 00000020, salary 1.000,00, which
// withholds the person's INSS and income tax, and second bond 00000021,
// salary 3.100,00, with a loan instalment of 3.090,00 at 3 of 10 typed into
// May. May open; June (from May) to be generated. On 4.100,00 the person's
// taxes are INSS 451,00 and income tax 192,55: the main bond bears them, and
// the second bond nets 10,00 with the loan charged.
class DoisVinculosEmprestimoNoSegundo : public DecimoFixture {
protected:
    static constexpr const char* kPrincipal = "00000020";
    static constexpr const char* kSegundo = "00000021";
    void SetUp() override {
        DecimoFixture::SetUp();
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, CONSIGNADO) VALUES ('751', 'EMPRÉSTIMO',"
               " 'D', 9, 'S')"));
        plano("3100");
        plano("1000", "0002");
        servidor(kPrincipal, "2010-03-01", "222.222.222-22", nullptr, "1", "N");
        servidor(kSegundo, "2010-03-01", "222.222.222-22", kPrincipal, "1", "N");
        periodo("05", "2019");
        periodo("06", "2019", "ABERTA", "05", "2019");
        mensal(kPrincipal, "05", "2019", "SIT", "0002");
        mensal(kSegundo, "05", "2019", "SIT");
        lancamento(kSegundo, "05", "2019", "751", "N", "D", "3090", 3, 10, 9);
    }
    // charged|left out|instalment of the second bond's loan in a month
    QString emprestimo(const char* mes) {
        return linhas(L("SELECT N_VALOR, COALESCE(N_NAOCOBRADO, 0), I_PRAZO || '/' || I_PRAZOT FROM FINANCEIRO"
                        " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019' AND IDEVENTO = '751'"),
                      {L(kSegundo), L(mes)})
            .value(0);
    }
};

}  // namespace

// June is generated from May, which charged the loan at 3 of 10: June holds
// 4 of 10. Then 20 absences are typed into the main bond's May: it pays
// 333,33, the taxes come to 481,22, and 147,89 of them go on the second bond,
// which can no longer bear the loan: May leaves it out, as a month that
// leaves an instalment out after the next month was generated does, and
// names June; June, run as told, charges 3 of 10. Over May and June the loan
// is charged once, at 3 of 10.
// The fault: the loan is left out only when the person's taxes are moved,
// after the run has compared what May now does with him against what June
// was generated from; June is not named and charges 4 of 10, though May's
// message says June charges 3 of 10: the third instalment is never charged.
TEST_F(DoisVinculosEmprestimoNoSegundo, ALoanTheMovedTaxesLeaveOutReachesTheNextMonthGenerated) {
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(emprestimo("05")), "3090.00|0.00|3/10");
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(emprestimo("06")), "3090.00|0.00|4/10");
    exec(L("UPDATE MENSAL SET N_FALTAS = 20 WHERE IDSERVIDOR = ? AND MES = '05'"), {L(kPrincipal)});
    const std::string ditos = T(rodaESegue("05"));
    EXPECT_EQ(T(emprestimo("05")), "0.00|3090.00|3/10") << ditos;
    EXPECT_EQ(T(emprestimo("06")), "3090.00|0.00|3/10") << ditos;
}

// 20 absences typed into the main bond's May in the employee form, and
// saved: the main bond pays 354,84; on 3.454,84 the person's INSS is 11 % =
// 380,03 and his income tax 15 % of 3.074,81 less 354,80 = 106,42, 486,45
// in all, 131,61 more than the main bond can bear. The run puts it on the
// second bond, which then leaves the loan out for June to charge at 3 of
// 10. The save must leave May withholding the 486,45, or tell the clerk to
// run May.
// The fault: the save writes the main bond alone, withholding 354,84, and
// says nothing: May, as it stands, withholds 131,61 less of the person's
// taxes than is due and names none of it, and June, run next, charges 4 of
// 10 of a loan May charged at 3 of 10 with the taxes unpaid. The form
// reckons the share the other bond would take, but neither writes it nor
// asks for the run that would.
TEST_F(DoisVinculosEmprestimoNoSegundo, SavingTheMainBondWithholdsThePersonsTaxesOrSaysSo) {
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("06", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    const QStringList ditos = SalvaNoCadastro(conexao(), L(kPrincipal), L("05"), [](TdmServidores& dm) {
        dm.cdsMensal().fieldByName(L("N_FALTAS")).setAsString(L("20"));
    });
    ASSERT_EQ(T(valor(kPrincipal, "05", "101")), "1000.00");
    ASSERT_EQ(T(liquido(kPrincipal, "05")), "0.00") << T(pelaFolha(kPrincipal, "05"));
    const QString retido = soma("'05'", "'998', '999'");
    const bool pedeAFolha = ditos.join(L(" ")).contains(L("05/2019"));
    EXPECT_TRUE(retido == L("486.45") || pedeAFolha)
        << "withheld " << T(retido) << "\n" << T(pelaFolha(kPrincipal, "05")) << "\n"
        << T(pelaFolha(kSegundo, "05")) << "\nthe form said: " << T(ditos);
    // Followed: May, run, puts the 131,61 on the second bond, which leaves
    // its loan out; June, named, charges 3 of 10.
    const std::string seguido = T(rodaESegue("05"));
    EXPECT_EQ(T(soma("'05'", "'998', '999'")), "486.45") << seguido;
    EXPECT_EQ(T(emprestimo("05")), "0.00|3090.00|3/10") << seguido;
    EXPECT_EQ(T(emprestimo("06")), "3090.00|0.00|3/10") << seguido;
}

}  // namespace test_DescontoQueORepasseDeixa
