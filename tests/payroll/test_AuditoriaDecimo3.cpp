// A rescission's thirteenth, the thirteenth's payroll and payslips that
// cannot bear their taxes, tried once more: what the thirteenth's payroll
// deducts of the year (event 205) and who is told to calculate it again, a
// person's bonds whose nets cannot bear his taxes, and a dismissal taken
// out after the thirteenth's payroll left him out. Each case is judged by
// what the payrolls paid. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF 7,5/15/22,5/27,5 %
// above 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36;
// 189,59 a dependant.
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"
#include "payroll/Procedimentos.h"

namespace test_AuditoriaDecimo3 {

using folha::Desfecho;
using folha::Processamento;

namespace {

class AuditoriaDecimo3 : public DecimoFixture {
protected:
};

}  // namespace

// ------------------------------------------------------------ what the thirteenth's payroll deducts of the year

// Salary 3.000,00 since 2010; the thirteenth's payroll 13/2019, generated
// from November, paid him his thirteenth, 3.000,00, and was closed. A raise
// to 3.600,00 from 01/12/2019 follows, and he is dismissed on 20/12/2019,
// with 200 posted in December without an amount: the year's thirteenth is
// 3.600,00 (12/12, December's pay made whole), less what the year paid him.
// - Nothing advanced: 13/2019 paid 3.000,00, so December pays 600,00.
// - An organisation that advances the thirteenth and deducts the advance in
//   13/2019 (event 205): 1.500,00 typed into July, 13/2019 paid 200 of
//   3.000,00 less 205 of 1.500,00. He was paid 1.500,00 + 1.500,00 =
//   3.000,00, so December pays 600,00 as well. Counting the closed payroll's
//   200 without its 205 takes 4.500,00 as paid, and December pays 0,00.
TEST_F(AuditoriaDecimo3, AClosedThirteenthsPayrollCountsWhatItPaidLessTheAdvanceItDeducted) {
    adiantamento();
    plano("3000");
    exec(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA)"
           " VALUES ('0001', '0001', '0002', 3600, '2019-12-01')"));
    struct Caso {
        const char* id;
        const char* nome;
        const char* julho;   // the advance typed into July
    };
    const Caso casos[] = {
        {"00000401", "nothing advanced", nullptr},
        {"00000402", "1.500,00 advanced in July, deducted by 205", "1500"},
    };
    periodo("07", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".444.444-44";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "07", "2019", "SIT");
        if (c.julho) decimoDigitado(c.id, "07", c.julho);
    }
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "07", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "11", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) lancamento(c.id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Decimal pago = Decimal::parse(soma("'07', '13'", "'200'", c.id)) - Decimal::parse(soma("'13'", "'205'", c.id));
        ASSERT_EQ(T(pago.rescaled(2).toString()), "3000.00");
    }
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '13'"));
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        demite(c.id, "2019-12-20");
        lancaDecimo(c.id, "12");
    }
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(soma("'12'", "'200'", c.id)), "600.00")
            << "July " << T(soma("'07'", "'200'", c.id)) << "; 13/2019 200 " << T(soma("'13'", "'200'", c.id))
            << ", 205 " << T(soma("'13'", "'205'", c.id));
    }
}

// An advance of the thirteenth, 1.500,00, paid by complementary payroll
// 14/2019 (SEFIP month 07/2019) as a typed 200. The thirteenth's payroll
// deducts it (205): 3.000,00 less 1.500,00, INSS 330,00, income tax 57,45,
// net 1.112,55. The complementary payroll was a mistake and "Exclui Folha
// Atual" deletes it: nothing was advanced, so 13/2019 owes the whole
// 3.000,00 (net 2.612,55). The deletion must name 13/2019 to be calculated
// again, as the employee form and the run of any payroll of the year do;
// followed, its 205 is 0,00.
TEST_F(AuditoriaDecimo3, DeletingAPayrollThatAdvancedTheThirteenthNamesTheThirteenthsPayroll) {
    adiantamento();
    plano("3000");
    const char* id = "00000411";
    servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    periodo("07", "2019");
    mensal(id, "07", "2019", "SIT");
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    periodo("14", "2019", "ABERTA", "07", "2019", "07", "2019");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    decimoDigitado(id, "14", "1500");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "07", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    lancamento(id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(T(totais(id, "13", "2019")), "3000.00|1887.45|1112.55|ATIVO");

    const procedimentos::ResultadoExclusaoFolha r = procedimentos::ExcluiFolha(conexao(), L("14"), L("2019"), eventosSistema(), false, 1);
    ASSERT_EQ(r.desfecho, procedimentos::Desfecho::Concluido);
    const QString mensagem = procedimentos::MensagemExclusaoFolha(r);
    EXPECT_TRUE(r.decimosACalcular.contains(L("13/2019"))) << T(mensagem);
    for (const QString& folha : r.decimosACalcular) {
        ASSERT_EQ(roda(folha.left(2).toLatin1().constData(), folha.mid(3).toLatin1().constData()).desfecho,
                  Desfecho::Concluido);
    }
    EXPECT_EQ(T(totais(id, "13", "2019")), "3000.00|387.45|2612.55|ATIVO") << "205 " << T(soma("'13'", "'205'", id));
}

// ------------------------------------------------------------ payslips that cannot bear their taxes

// An organisation that advances the whole thirteenth during the year and
// deducts it in the thirteenth's payroll (205), typed into July. There the
// pay less 205 is 0,00, so no contribution or tax can be withheld: each row
// withholds what the pay allows, and the run names the rest that is owed.
// - One bond, salary 3.000,00: 200 3.000,00, 205 3.000,00. INSS 330,00 and
//   income tax 7,5 % of (3.000,00 - 330,00) less 142,80 = 57,45 are left
//   out; the net is 0,00. July withheld the same apart on the advance, so
//   none of it is named as owed (the income tax reckoned is the one on the
//   thirteenth less its INSS: 57,45, not the 95,20 of 3.000,00).
// - A person with a main bond (3.000,00) and a second bond (2.000,00), both
//   advanced whole: neither bond's net can bear the person's INSS (11 % of
//   5.000,00 = 550,00) or income tax (22,5 % of 4.450,00 less 636,13 =
//   365,12); no payslip nets below zero, and the employee form agrees.
TEST_F(AuditoriaDecimo3, NoPayslipOfTheThirteenthsPayrollNetsBelowZeroForItsTaxes) {
    adiantamento();
    plano("3000", "0002");
    plano("2000", "0003");
    servidor("00000421", "2010-03-01", "111.111.111-11", nullptr, "1", "S");
    servidor("00000422", "2010-03-01", "222.222.222-22", nullptr, "1", "S");
    servidor("00000423", "2010-03-01", "222.222.222-22", "00000422", "1", "S");
    const std::pair<const char*, const char*> vinculos[] = {
        {"00000421", "0002"}, {"00000422", "0002"}, {"00000423", "0003"}};
    periodo("07", "2019");
    for (const auto& [id, pccs] : vinculos) {
        mensal(id, "07", "2019", "SIT", pccs);
        decimoDigitado(id, "07", QByteArray(pccs) == "0002" ? "3000" : "2000");
    }
    ASSERT_EQ(roda("07", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "07", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const auto& [id, pccs] : vinculos) lancamento(id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    const folha::RelatorioFolha r = roda("13", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    for (const auto& [id, pccs] : vinculos) {
        SCOPED_TRACE(id);
        EXPECT_EQ(T(soma("'13'", "'200'", id)), T(soma("'13'", "'205'", id)));
        EXPECT_FALSE(liquido(id, "13").startsWith(QLatin1Char('-'))) << T(pelaFolha(id, "13")) << "; " << T(r.avisos());
        EXPECT_EQ(T(peloFormulario(id, "13")), T(pelaFolha(id, "13"))) << "the employee form";
    }
    // July withheld them apart on the advance: no debt of his, and nothing
    // named for the clerk to charge again.
    EXPECT_EQ(T(decimoDe("00000421", "07")), "3000.00|330.00|57.45");
    EXPECT_FALSE(r.naoRetidos.join(L(" ")).contains(L("00000421"))) << T(r.naoRetidos);
}

// May paid a person 2.900,00 (INSS 9 % = 261,00) and complementary payroll
// 14/2019 of May pays 30,00 more, which lifts the month to 11 %: 322,30, a
// share of 61,30 of which its pay bears 30,00. The taxes come before any
// other deduction, typed or automatic, so 30,00 is withheld and 31,30 named,
// as for one bond alone:
// - one bond of 2.900,00, 14/2019 paying 30,00 with a loan instalment of
//   10,00 typed: INSS 30,00, and the instalment, which the net cannot bear
//   after it, left out and named;
// - the same with an automatic deduction of the organisation's (event 401,
//   100 % of 300) instead: INSS 30,00, the deduction left out;
// - a main bond of 1.900,00 and a second bond of 1.000,00, 14/2019 paying
//   15,00 on each, the loan of 10,00 typed on the second: the person's INSS
//   in 14/2019 is 30,00 over his bonds, 31,30 named, the loan left out;
// - the same with the automatic deduction on the main bond: 30,00, 31,30.
// No bond nets below zero.
TEST_F(AuditoriaDecimo3, TheTaxesComeBeforeTheOtherDeductionsOfAPersonsBonds) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('400', 'EMPRÉSTIMO', 'D', 5)"));
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('401', 'CONTRIBUIÇÃO', 'D', 5)"));
    exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('401', '300')"));
    plano("1900", "0002");
    plano("1000", "0003");
    plano("2900", "0004");
    struct Caso {
        const char* principal;
        const char* segundo;   // none: one bond of 2.900,00
        const char* nome;
        bool automatico;       // the automatic deduction; otherwise the loan typed
    };
    const Caso casos[] = {
        {"00000431", nullptr, "one bond, a loan typed", false},
        {"00000432", nullptr, "one bond, an automatic deduction", true},
        {"00000433", "00000434", "two bonds, a loan typed on the second", false},
        {"00000435", "00000436", "two bonds, an automatic deduction on the main bond", true},
    };
    periodo("05", "2019");
    periodo("14", "2019", "ABERTA", "05", "2019", "05", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".555.555-55";
        servidor(c.principal, "2010-03-01", cpf.left(14).constData());
        mensal(c.principal, "05", "2019", "SIT", c.segundo ? "0002" : "0004");
        if (c.segundo) {
            servidor(c.segundo, "2010-03-01", cpf.left(14).constData(), c.principal);
            mensal(c.segundo, "05", "2019", "SIT", "0003");
        }
    }
    ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        lancamento(c.principal, "14", "2019", "300", "N", "C", c.segundo ? "15" : "30", 1, 1);
        if (c.segundo) lancamento(c.segundo, "14", "2019", "300", "N", "C", "15", 1, 1);
        if (c.automatico)
            lancamento(c.principal, "14", "2019", "401", "S", "D", "0", 999, 999, 5);
        else
            lancamento(c.segundo ? c.segundo : c.principal, "14", "2019", "400", "N", "D", "10", 1, 1, 5);
    }
    const folha::RelatorioFolha r = roda("14", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList ids{L(c.principal)};
        if (c.segundo) ids << L(c.segundo);
        ASSERT_EQ(T(soma("'05'", "'998'", c.principal)), "261.00");
        Decimal inss = Decimal::fromCents(0);
        QStringList folhas, nomeados;
        for (const QString& id : ids) {
            inss = inss + Decimal::parse(soma("'14'", "'998'", id.toLatin1().constData()));
            folhas << pelaFolha(id.toLatin1().constData(), "14").join(L("; "));
            for (const QString& x : r.naoRetidos)
                if (x.startsWith(id)) nomeados << x.mid(id.size() + 1);
        }
        EXPECT_EQ(T(inss.rescaled(2).toString() + L("|") + nomeados.join(L(", "))), "30.00|(998 31,30)")
            << T(folhas);
        Decimal deduzido = Decimal::fromCents(0);
        for (const QString& id : ids) {
            EXPECT_FALSE(liquido(id.toLatin1().constData(), "14").startsWith(QLatin1Char('-'))) << T(folhas);
            deduzido = deduzido + Decimal::parse(soma("'14'", "'400', '401'", id.toLatin1().constData()));
        }
        EXPECT_EQ(T(deduzido.rescaled(2).toString()), "0.00") << T(folhas);
        const QString deixado = L("%1 (%2 ").arg(L(c.automatico ? c.principal : (c.segundo ? c.segundo : c.principal)),
                                                L(c.automatico ? "401" : "400"));
        EXPECT_EQ(r.descontosNaoCobrados.filter(deixado).size(), 1) << T(r.avisos());
    }
}

// ------------------------------------------------------------ a dismissal undone

// Salary 3.000,00 since 2010. A dismissal typed by mistake, before the
// thirteenth's payroll 13/2019 was generated and run: on 20/11/2019, which
// leaves him out of it ("DEMITIDO", 0,00), or on 10/12/2019, which gives him
// 11/12 there (2.750,00: December's ten days do not count). No 200 was
// posted. The date is cleared and the clerk does what the runs say: November,
// then December. The thirteenth's payroll owes him the whole year's
// thirteenth again, 3.000,00 with INSS 330,00 and income tax 57,45 (7,5 % of
// 2.670,00 less 142,80), as it would had the dismissal never been typed; the
// runs must calculate it again, or name it, and so must the employee form
// that clears the date.
TEST_F(AuditoriaDecimo3, ADismissalUndoneAfterTheThirteenthsPayrollGivesItsThirteenthBack) {
    plano("3000");
    struct Caso {
        const char* id;
        const char* nome;
        const char* demissao;
        const char* antes;   // what 13/2019 paid him while dismissed: 200|998|999
    };
    const Caso casos[] = {
        {"00000441", "dismissed in November", "2019-11-20", "0.00|0.00|0.00"},
        {"00000442", "dismissed in December", "2019-12-10", "2750.00|247.50|44.89"},
    };
    periodo("10", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".666.666-66";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "10", "2019", "SIT");
    }
    ASSERT_EQ(roda("10", "2019").desfecho, Desfecho::Concluido);
    periodo("11", "2019", "ABERTA", "10", "2019");
    ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) demite(c.id, c.demissao);
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    periodo("12", "2019", "ABERTA", "11", "2019");
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(T(decimoDe(c.id, "13")), c.antes);
    }

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        demite(c.id, nullptr);
        const char* mes = QByteArray(c.demissao).mid(5, 2) == "11" ? "11" : "12";
        folha::ContextoFolha contexto;
        contexto.competencia = regras::Competencia(L(mes), L("2019"));
        contexto.eventosSistema = opcoes(mes, "2019").eventosSistema;
        EXPECT_TRUE(folha::CalculaUmServidor(conexao(), contexto, instantaneo(L(c.id), mes, "2019"))
                        .decimosACalcular.contains(L("13/2019")))
            << "the employee form clearing the date, " << mes << "/2019";
    }
    QStringList avisos;
    for (const char* mes : {"11", "12"}) {
        const folha::RelatorioFolha r = roda(mes, "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        avisos << L(mes) + L(": ") + r.avisos();
        for (const QString& folha : r.decimosNaoRecalculados) avisos << L("not calculated again: ") + folha;
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(decimoDe(c.id, "13")), "3000.00|330.00|57.45") << T(totais(c.id, "13", "2019")) << "; " << T(avisos);
    }
}

// ------------------------------------------------------------ the own regime

// The own regime's contribution (RPPS, 11 % of the whole pay) of a December
// rescission, salary 3.000,00 since 2010, dismissed on 15/12/2019, and the
// thirteenth's payroll after it:
// - 2.750,00 typed into December: 994 302,50, 996 7,5 % of 2.447,50 less
//   142,80 = 40,76; 13/2019 pays 250,00 with 997 330,00 - 302,50 = 27,50 and
//   999 57,45 - 40,76 = 16,69 (7,5 % of 3.000,00 - 330,00, less 142,80);
// - posted without an amount: December pays 3.000,00, 994 330,00, 996 57,45,
//   and 13/2019 nothing;
// - a colleague who stays: 13/2019 pays 3.000,00, 997 330,00, 999 57,45.
TEST_F(AuditoriaDecimo3, TheOwnRegimesThirteenthOfADecemberRescission) {
    exec(L("INSERT INTO RPPS (IDRPPS, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_INICIAL2, N_FINAL2, N_ALIQUOTA2,"
           " N_INICIAL3, N_FINAL3, N_ALIQUOTA3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4, N_RPPS_PATRONAL, D_DATA)"
           " VALUES ('0001', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9999999999999.99, 11, 22, '2019-01-01')"));
    plano("3000");
    struct Caso {
        const char* id;
        const char* nome;
        const char* dezembro;   // typed into December; nullptr: posted without an amount
        bool demitido;
        const char* esperado;   // December's 200|994|996, then 13/2019's 200|997|999
    };
    const Caso casos[] = {
        {"00000451", "2.750,00 typed into December", "2750", true, "2750.00|302.50|40.76 250.00|27.50|16.69"},
        {"00000452", "posted without an amount", nullptr, true, "3000.00|330.00|57.45 0.00|0.00|0.00"},
        {"00000453", "a colleague who stays", nullptr, false, "0.00|0.00|0.00 3000.00|330.00|57.45"},
    };
    periodo("11", "2019");
    periodo("12", "2019", "ABERTA", "11", "2019");
    periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
    int n = 0;
    for (const Caso& c : casos) {
        const QByteArray cpf = QByteArray::number(++n).repeated(3) + ".777.777-77";
        servidor(c.id, "2010-03-01", cpf.left(14).constData(), nullptr, "1", "S");
        mensal(c.id, "11", "2019", "SRT");
    }
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        if (!c.demitido) continue;
        rescindeEmDezembro(c.id, c.dezembro);
    }
    ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(T(soma("'12'", "'200'", c.id) + L("|") + soma("'12'", "'994'", c.id) + L("|") +
                    soma("'12'", "'996'", c.id) + L(" ") + soma("'13'", "'200'", c.id) + L("|") +
                    soma("'13'", "'997'", c.id) + L("|") + soma("'13'", "'999'", c.id)),
                  c.esperado);
        EXPECT_EQ(T(peloFormulario(c.id, "13")), T(pelaFolha(c.id, "13"))) << "the employee form";
    }
}

}  // namespace test_AuditoriaDecimo3
