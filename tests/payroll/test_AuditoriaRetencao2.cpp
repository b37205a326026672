// A month's complementary payroll closed before the month is run: the month
// withholds the tables on its whole base, the closed payroll's pay included,
// less what the closed payroll withheld. The 2019 tables: INSS 8/9/11 % up to
// 1.751,81/2.919,72/5.839,45; IRRF 7,5/15/22,5/27,5 % above
// 1.903,98/2.826,65/3.751,05/4.664,68 less 142,80/354,80/636,13/869,36.
#include "payroll/CalculoUmServidor.h"
#include "payroll/FolhaFixture.h"
#include "payroll/LeituraFolha.h"

namespace test_AuditoriaRetencao2 {

using folha::Desfecho;
using folha::Processamento;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// One employee, salary 3.100,00, dismissed on 20/05/2019: May pays 2.000,00
// for 20 days. Complementary payrolls 14/2019 and 15/2019 stand for May.
// Events 300 and 302 (rescission items) are in the INSS and income-tax bases.
class ComplementarFechada : public FolhaFixture {
protected:
    void SetUp() override {
        for (const char* e : {"300", "302"}) {
            exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES (?, 'RESCISÃO', 'C', 0)"), {L(e)});
            for (const char* base : {"998", "999"})
                exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, ?)"), {L(base), L(e)});
        }
        plano("3100");
        periodo("04", "2019");
        periodo("05", "2019", "ABERTA", "04", "2019");
        periodo("14", "2019", "ABERTA", "04", "2019", "05", "2019");
        periodo("15", "2019", "ABERTA", "04", "2019", "05", "2019");
        servidor("00000007", "2010-03-01");
        mensal("00000007", "04", "2019", "SIT");
        exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-05-20' WHERE IDSERVIDOR = '00000007'"));
        ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    }

    // The employee form's calculation of his period row as saved: its INSS
    // and income tax, "INSS|IRRF".
    QString peloFormulario(const char* id, const char* mes, const char* ano) {
        folha::ContextoFolha c;
        c.competencia = regras::Competencia(L(mes), L(ano));
        c.eventosSistema = opcoes(mes, ano).eventosSistema;
        QString inss = L("0.00"), irrf = L("0.00");
        for (const folha::Lancamento& l : folha::CalculaUmServidor(conexao(), c, instantaneo(L(id), mes, ano)).linhas) {
            if (l.idevento == L("998")) inss = l.valor.rescaled(2).toString();
            if (l.idevento == L("999")) irrf = l.valor.rescaled(2).toString();
        }
        return inss + QLatin1Char('|') + irrf;
    }

    // The month's INSS and income tax over its payrolls, the thirteenth's included: "INSS|IRRF".
    QString doMes() {
        auto soma = [&](const char* eventos) {
            return linhas(L("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE ANO = '2019'"
                            " AND MES IN ('05', '14', '15') AND IDEVENTO IN (%1)").arg(L(eventos)))
                .value(0);
        };
        return soma("'998', '995'") + QLatin1Char('|') + soma("'999', '996'");
    }
};

}  // namespace

// The rescission is paid by a complementary payroll generated, run and
// closed before May is generated (the README's order: the rescission first).
// Without May's row the complementary payroll withheld nothing; May's run,
// which takes off what the closed payroll withheld, is to take the tables on
// the whole month:
// - 14/2019 pays 1.500,00: 3.500,00, INSS 385,00 (11 %), income tax 15 % of
//   3.115,00 - 354,80 = 112,45;
// - and a thirteenth of 3.000,00 there, taxed apart: INSS 330,00 and income
//   tax 7,5 % of 2.670,00 - 142,80 = 57,45 more (715,00 and 169,90);
// - 14/2019 and 15/2019 (1.000,00) both run before May, 15/2019 closed:
//   4.500,00, INSS 495,00, income tax 22,5 % of 4.005,00 - 636,13 = 265,00.
// May counts only the pay of the payrolls whose tax rows hold it, so the
// closed payroll's pay is never taxed: 180,00 and 0,00 for May's 2.000,00
// alone (with 15/2019 open, 385,00 and 112,45 on 3.500,00).
TEST_F(ComplementarFechada, AComplementaryPayrollClosedBeforeItsMonthIsInTheMonthsBase) {
    struct Caso {
        const char* nome;
        const char* decimo14;      // a thirteenth typed into 14/2019
        bool com15;                // 15/2019 paid and run before May too
        const char* fechada;       // the payroll closed before May is generated
        const char* esperado;      // the month's INSS|IRRF
    };
    const Caso casos[] = {
        {"14/2019 closed", nullptr, false, "14", "385.00|112.45"},
        {"14/2019 with a thirteenth, closed", "3000", false, "14", "715.00|169.90"},
        {"14/2019 and 15/2019 run, 15/2019 closed", nullptr, true, "15", "495.00|265.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(L("DELETE FROM FINANCEIRO WHERE MES IN ('05', '14', '15')"));
        exec(L("DELETE FROM MENSAL WHERE MES IN ('05', '14', '15')"));
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'ABERTA'"));
        ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
        lancamento("00000007", "14", "2019", "300", "N", "C", "1500", 1, 1);
        if (c.decimo14) lancamento("00000007", "14", "2019", "200", "N", "C", c.decimo14, 1, 1);
        ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
        if (c.com15) {
            ASSERT_EQ(roda("15", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
            lancamento("00000007", "15", "2019", "302", "N", "C", "1000", 1, 1);
            ASSERT_EQ(roda("15", "2019").desfecho, Desfecho::Concluido);
        }
        exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = ? AND ANO = '2019'"), {L(c.fechada)});
        const QString fechada = linhas(L("SELECT IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE MES = ?"
                                         " ORDER BY IDEVENTO"), {L(c.fechada)}).join(L("; "));

        const folha::RelatorioFolha r = roda("05", "2019", Processamento::Mensal);
        ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
        EXPECT_EQ(r.complementaresFechadas, QStringList{L(c.fechada) + L("/2019")});
        EXPECT_EQ(doMes().toStdString(), c.esperado);
        // The closed payroll stays as it was.
        EXPECT_EQ(linhas(L("SELECT IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE MES = ? ORDER BY IDEVENTO"),
                         {L(c.fechada)}).join(L("; ")),
                  fechada);
        // Run again, the same.
        ASSERT_EQ(roda("05", "2019").desfecho, Desfecho::Concluido);
        EXPECT_EQ(doMes().toStdString(), c.esperado);
    }
}

// The same with a second bond of the person (same CPF) paid the rescission
// alone, its main bond paid nothing by 14/2019: which bond withholds is
// decided on the switches the payroll's rows are calculated with, so the
// second bond withholds on its 1.500,00 (INSS 120,00, income tax 0,00), by
// the run and by the employee form alike, and May takes the tables on the
// person's 3.500,00 less that.
TEST_F(ComplementarFechada, ASecondBondPaidByAComplementaryPayrollClosedBeforeItsMonthIsInTheMonthsBase) {
    servidor("00000008", "2015-01-01", "111.111.111-11", "00000007");
    mensal("00000008", "04", "2019", "IT");   // no salary of its own
    ASSERT_EQ(roda("04", "2019").desfecho, Desfecho::Concluido);
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000008", "14", "2019", "300", "N", "C", "1500", 1, 1);
    EXPECT_EQ(peloFormulario("00000008", "14", "2019").toStdString(), "120.00|0.00");
    ASSERT_EQ(roda("14", "2019").desfecho, Desfecho::Concluido);
    EXPECT_EQ(linhas(L("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = '14' AND ANO = '2019'"
                       " AND IDEVENTO IN ('998', '999') AND N_VALOR > 0 ORDER BY IDSERVIDOR, IDEVENTO"))
                  .join(L("; "))
                  .toStdString(),
              "00000008|998|120.00");
    exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '14' AND ANO = '2019'"));

    const folha::RelatorioFolha r = roda("05", "2019", Processamento::Mensal);
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(r.complementaresFechadas, QStringList{L("14/2019")});
    EXPECT_EQ(doMes().toStdString(), "385.00|112.45");
}

// A December complementary payroll (14/2019, SEFIP 12/2019) run before
// December is generated while January 2020 already holds the employee's row:
// it takes November's switches (INSS on), never January's (INSS off). On
// 1.500,00 alone: INSS 8 % = 120,00, no income tax.
class ComplementarDeDezembro : public FolhaFixture {};

TEST_F(ComplementarDeDezembro, ADecemberComplementaryTakesNovembersSwitchesNotJanuarys) {
    exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('300', 'RESCISÃO', 'C', 0)"));
    for (const char* base : {"998", "999"})
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '300')"), {L(base)});
    plano("3100");
    periodo("11", "2019");
    periodo("12", "2019", "ABERTA", "11", "2019");
    periodo("01", "2020", "ABERTA", "12", "2019");
    periodo("14", "2019", "ABERTA", "11", "2019", "12", "2019");
    servidor("00000007", "2010-03-01");
    mensal("00000007", "11", "2019", "SIT");
    ASSERT_EQ(roda("11", "2019").desfecho, Desfecho::Concluido);
    mensal("00000007", "01", "2020", "S");
    ASSERT_EQ(roda("14", "2019", Processamento::Complementar).desfecho, Desfecho::Concluido);
    lancamento("00000007", "14", "2019", "300", "N", "C", "1500", 1, 1);
    const folha::RelatorioFolha r = roda("14", "2019");
    ASSERT_EQ(r.desfecho, Desfecho::Concluido) << qPrintable(r.mensagem);
    EXPECT_EQ(linhas(L("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE MES = '14' AND ANO = '2019'"
                       " AND IDEVENTO IN ('998', '999') ORDER BY IDEVENTO")).join(L("; ")).toStdString(),
              "998|120.00; 999|0.00");
}

}  // namespace test_AuditoriaRetencao2
