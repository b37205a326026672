// A rescission's thirteenth, the thirteenth's payroll and payslips that
// cannot bear their taxes, tried once more: a deduction of the advance the
// clerk typed into the thirteenth's payroll, a thirteenth taken out of a
// month after the thirteenth's payroll reckoned with it, and a contribution
// a complementary payroll could not withhold. Each case is judged by what the
// payrolls paid. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45 (on the whole base); IRRF 7,5/15/22,5/27,5 %
// above 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36;
// 189,59 a dependant.
#include "payroll/CalculoUmServidor.h"
#include "payroll/DecimoFixture.h"

namespace test_AuditoriaDecimo4 {

using folha::Desfecho;
using folha::Processamento;

namespace {

class AuditoriaDecimo4 : public DecimoFixture {
protected:
    // Salary 3.000,00 since 2010 for the employee given: November run,
    // December generated from it, and the thirteenth's payroll 13/2019
    // (SEFIP month 12/2019) open, not generated yet.
    void novembro(const char* id) {
        plano("3000");
        servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("11", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        mensal(id, "11", "2019", "SIT");
        ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("12", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    }
    // What the employee form says once he is saved as he stands in the month.
    QStringList decimosDoFormulario(const char* id, const char* mes) {
        folha::ContextoFolha c;
        c.competencia = regras::Competencia(L(mes), L("2019"));
        c.eventosSistema = opcoes(mes, "2019").eventosSistema;
        return folha::CalculaUmServidor(conexao(), c, instantaneo(L(id), mes, "2019")).decimosACalcular;
    }
};

}  // namespace

// ------------------------------------------------------------ what the thirteenth's payroll deducts

// An organisation whose advance of the thirteenth is paid outside the year's
// rows (by the body the employee came from, or before the system): event 205
// exists with no link, and the clerk types what to take back, 1.500,00, into
// 13/2019. Salary 3.000,00 since 2010: 200 3.000,00, INSS 330,00, income tax
// 7,5 % of 2.670,00 less 142,80 = 57,45, 205 1.500,00 as typed, net
// 3.000,00 - 330,00 - 57,45 - 1.500,00 = 1.112,55. The run leaves a 205
// with nothing of the year to take back at 0,00: a row it calculated earlier
// holds the base it was taken on, while one typed by hand holds none, and is
// the clerk's.
TEST_F(AuditoriaDecimo4, ADeductionOfTheAdvanceTypedIntoTheThirteenthsPayrollStays) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('205', 'ADIANTAMENTO DO DÉCIMO', 'D', 2)"));
    const char* id = "00000701";
    novembro(id);
    ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
    lancamento(id, "13", "2019", "205", "N", "D", "1500", 1, 1, 2);
    ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(T(soma("'13'", "'205'", id)), "1500.00");
    EXPECT_EQ(T(totais(id, "13", "2019")), "3000.00|1887.45|1112.55|ATIVO");
}

// The thirteenth's payroll 13/2019 reckoned with a 200 paid in a month of the
// year, and the clerk takes that 200 out of the month, which is still open,
// and runs it. Salary 3.000,00 since 2010; 13/2019 owes the whole thirteenth
// again, 3.000,00, INSS 330,00, income tax 57,45, net 2.612,55:
// - an organisation that deducts the advance (205): 1.500,00 typed into
//   November by mistake; 13/2019 deducted it (205 1.500,00, net 1.112,55). The
//   row deleted, nothing was advanced: 205 0,00;
// - dismissed on 15/12/2019 by mistake with 2.750,00 typed into December;
//   13/2019 paid the 250,00 left (998 82,50, 999 12,56). The date cleared and
//   the row deleted, he was never dismissed.
// The run of the month takes the 200 off what the thirteenth's payroll paid
// or deducted, as "Exclui Folha Atual" deleting the payroll would: it must
// calculate 13/2019 again (or name it), and the employee form saving him so
// must name it. Neither does: 13/2019 goes on deducting 1.500,00, or paying
// 250,00.
TEST_F(AuditoriaDecimo4, AThirteenthTakenOutOfAMonthReachesTheThirteenthsPayroll) {
    struct Caso {
        const char* id;
        const char* nome;
        const char* mes;   // the month the 200 is taken out of
        bool adiantamento;
        const char* antes;   // 13/2019 with the 200: gross|deductions|net|situation
    };
    const Caso casos[] = {
        {"00000711", "an advance typed into November", "11", true, "3000.00|1887.45|1112.55|ATIVO"},
        {"00000712", "a December rescission typed, undone", "12", false, "250.00|95.06|154.94|ATIVO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
        if (c.adiantamento) adiantamento();
        novembro(c.id);
        if (c.adiantamento) {
            decimoDigitado(c.id, "11", "1500");
            ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
            ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
        } else {
            rescindeEmDezembro(c.id, "2750");
            ASSERT_EQ(roda("12", "2019").desfecho, Desfecho::Concluido);
        }
        ASSERT_EQ(roda("13", "2019", Processamento::Decimo).desfecho, Desfecho::Concluido);
        if (c.adiantamento) {
            lancamento(c.id, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
            ASSERT_EQ(roda("13", "2019").desfecho, Desfecho::Concluido);
        }
        ASSERT_EQ(T(totais(c.id, "13", "2019")), c.antes);

        if (!c.adiantamento) demite(c.id, nullptr);
        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND IDEVENTO = '200'"), {L(c.id), L(c.mes)});
        EXPECT_TRUE(decimosDoFormulario(c.id, c.mes).contains(L("13/2019"))) << "the employee form saving him";
        const folha::RelatorioFolha r = roda(c.mes, "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        EXPECT_EQ(T(decimoDe(c.id, "13") + L(" ") + totais(c.id, "13", "2019")),
                  "3000.00|330.00|57.45 3000.00|387.45|2612.55|ATIVO")
            << "205 " << T(soma("'13'", "'205'", c.id)) << "; the run said: " << T(r.avisos());
    }
}

// ------------------------------------------------------------ a contribution not withheld

// May paid 2.900,00 (INSS 9 % = 261,00); complementary payroll 14/2019 of
// May pays 30,00 more (event 300), which lifts the month to 11 %: 322,30, of
// which 14/2019 withholds the 30,00 its pay bears and names 31,30. A later
// complementary payroll of May, 15/2019, pays a rescission's indemnity of
// 500,00 in no contribution's or tax's base (event 301): its net bears what
// is owed, and its INSS is the tables on the month's whole base, 2.930,00,
// less what 14/2019 and May withheld: 322,30 - 291,00 = 31,30, net 468,70,
// nothing left out. It withholds nothing, since its own pay is in no base,
// and says nothing: the month withholds 291,00, and the 31,30 is never
// charged. Either order of the runs.
TEST_F(AuditoriaDecimo4, ALaterComplementaryPayrollWithTheNetWithholdsTheContributionOwed) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('301', 'INDENIZAÇÃO', 'C', 0)"));
    plano("2900");
    const char* id = "00000721";
    servidor(id, "2010-03-01");
    periodo("04", "2019");
    periodo("05", "2019", "ABERTA", "04", "2019");
    periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
    periodo("15", "2019", "ABERTA", "04", "2019", "05", "2019");
    mensal(id, "04", "2019", "SIT");
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("05", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
    for (const bool quinzeAntes : {false, true}) {
        SCOPED_TRACE(quinzeAntes ? "15/2019 run first" : "14/2019 run first");
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('14', '15')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('14', '15')"));
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento(id, "14", "2019", "300", "N", "C", "30", 1, 1);
        if (!quinzeAntes) {
            ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        }
        ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento(id, "15", "2019", "301", "N", "C", "500", 1, 1);
        folha::RelatorioFolha r = roda("15", "2019");
        ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        if (quinzeAntes) {
            r = roda("14", "2019");
            ASSERT_EQ(r.desfecho, Desfecho::Concluido);
        }
        ASSERT_EQ(T(totais(id, "14", "2019")), "30.00|30.00|0.00|ATIVO");
        EXPECT_EQ(T(soma("'05', '14', '15'", "'998'") + L(" ") + totais(id, "15", "2019")),
                  "322.30 500.00|31.30|468.70|ATIVO")
            << "the runs said: " << T(r.avisos());
    }
}

// ------------------------------------------------------------ a rescission closed, its dismissal then undone

// Salary 3.000,00 since 2010, dismissed on 20/11/2019: November's payroll
// pays the rescission's thirteenth, 2.750,00 (11/12), INSS 247,50 (9 %) and
// income tax 44,89 apart, and November is closed. Then the dismissal is found
// to be wrong:
// - removed: he is owed the year's thirteenth, 3.000,00, of which November
//   paid 2.750,00; 13/2019 pays the 250,00 left, taxed with November's
//   (INSS 11 % of 3.000,00 = 330,00 less 247,50 = 82,50; income tax 7,5 % of
//   3.000,00 - 330,00 = 2.670,00 less 142,80 = 57,45, less 44,89 = 12,56);
// - moved to 20/12/2019: December's rescission pays the 250,00 left, and
//   13/2019 nothing more.
// The thirteenth's payroll generated and run after the correction, or before
// it (when it paid him nothing, dismissed before its month) and then
// calculated again by December's run. The fault: 13/2019 took off only a
// December rescission's thirteenth, and paid 3.000,00, or 2.750,00, again:
// 5.750,00 of thirteenth in the year.
TEST_F(AuditoriaDecimo4, ARescissionsThirteenthPaidInAClosedMonthIsPaidOnceWhenTheDismissalIsUndone) {
    struct Caso {
        const char* nome;
        const char* demissao;   // the date typed instead, or cleared (nullptr)
        bool decimoAntes;       // 13/2019 generated and run before the correction
        const char* dezembro;   // December's 200
        const char* decimo;     // 13/2019's 200|998|999
    };
    const Caso casos[] = {
        {"removed", nullptr, false, "0.00", "250.00|82.50|12.56"},
        {"removed, the thirteenth's payroll run before", nullptr, true, "0.00", "250.00|82.50|12.56"},
        {"moved to December", "2019-12-20", false, "250.00", "0.00|0.00|0.00"},
        {"moved to December, the thirteenth's payroll run before", "2019-12-20", true, "250.00", "0.00|0.00|0.00"},
    };
    const char* id = "00000721";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apagaTudo();
        plano("3000");
        servidor(id, "2010-03-01", "111.111.111-11", nullptr, "1", "S");
        periodo("10", "2019");
        periodo("11", "2019", "ABERTA", "10", "2019");
        periodo("12", "2019", "ABERTA", "11", "2019");
        periodo("13", "2019", "ABERTA", "12", "2019", "12", "2019");
        mensal(id, "10", "2019", "SIT");
        ASSERT_EQ(roda("10", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(roda("11", "2019", Processamento::Mensal).desfecho, Desfecho::Concluido);
        demite(id, "2019-11-20");
        lancaDecimo(id, "11");
        ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
        ASSERT_EQ(T(decimoDe(id, "11")), "2750.00|247.50|44.89");
        fecha("11");

        QStringList avisos;
        auto gera = [&](const char* mes, Processamento tipo) {
            const folha::RelatorioFolha r = roda(mes, "2019", tipo);
            ASSERT_EQ(r.desfecho, Desfecho::Concluido) << T(r.avisos());
            avisos << r.avisos();
        };
        if (c.decimoAntes) {
            gera("12", Processamento::Mensal);
            gera("12", Processamento::Atualizar);
            gera("13", Processamento::Decimo);
            gera("13", Processamento::Atualizar);
            ASSERT_EQ(T(soma("'13'", "'200'", id)), "0.00");
        }
        demite(id, c.demissao);
        if (!c.decimoAntes) gera("12", Processamento::Mensal);
        if (c.demissao) lancaDecimo(id, "12");
        gera("12", Processamento::Atualizar);
        if (!c.decimoAntes) {
            gera("13", Processamento::Decimo);
            gera("13", Processamento::Atualizar);
        }
        EXPECT_EQ(T(soma("'12'", "'200'", id) + L(" ") + decimoDe(id, "13")), T(L(c.dezembro) + L(" ") + L(c.decimo)))
            << "the runs said: " << T(avisos);
        EXPECT_EQ(T(soma("'11', '12', '13'", "'200'", id)), "3000.00") << "the runs said: " << T(avisos);
    }
}

}  // namespace test_AuditoriaDecimo4
