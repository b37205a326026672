// The demonstration's months as the law counts them, read back from the
// database the payroll itself made: a month without a day worked pays
// nothing and keeps what was typed, an instalment goes on only where it was
// charged, and the thirteenth counts the months of fifteen days of service.
#include <gtest/gtest.h>

#include <map>

#include "core/schema/Schema.h"
#include "core/uGlobal.h"
#include "payroll/Calculo.h"
#include "payroll/ExecucaoFolha.h"
#include "support/PerfilDaPasta.h"
#include "support/fixtures/Demonstracao.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Templates.h"
#include "support/fixtures/TestDatabase.h"

namespace test_DemonstracaoFolha {
namespace {

std::string s(const QString& q) { return q.toStdString(); }

class DemonstracaoFolha : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrimeiroUsuario u;
        u.senha = QStringLiteral("SENHA");
        banco_ = new fixtures::TestDatabase(fixtures::novoBancoTemplate(u));
        perfil_ = new TGlobal(perfil_da_pasta::perfilDaPasta(banco_->folder(), 0));
        const fixtures::ResumoDemonstracao r = fixtures::PreencheDemonstracao(banco_->connection(), *perfil_, u.codigo);
        ASSERT_EQ(s(r.falha), "");
    }
    static void TearDownTestSuite() {
        delete banco_;
        banco_ = nullptr;
        delete perfil_;
        perfil_ = nullptr;
    }
    static QStringList linhas(const QString& sql, const std::vector<db::Value>& p = {}) {
        return fixtures::linhas(banco_->connection(), sql, p);
    }

    static inline fixtures::TestDatabase* banco_ = nullptr;
    static inline TGlobal* perfil_ = nullptr;
};

// Months before an admission: "SUSTADO", totals 0, the typed rows there as
// typed and nothing calculated on them.
TEST_F(DemonstracaoFolha, MonthsBeforeTheAdmissionPayNothingAndKeepWhatWasTyped) {
    const QStringList naoTrabalhados = linhas(QStringLiteral(
        "SELECT M.IDSERVIDOR, M.MES, M.ANO, M.SITUACAO, M.N_BRUTO, M.N_DESCONTOS, M.N_LIQUIDO FROM MENSAL M"
        " JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR WHERE M.ANO = '2018' AND M.MES <= '12'"
        " AND S.D_ADMISSAO > DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(M.ANO || '-' || M.MES || '-01' AS DATE)))"
        " ORDER BY M.IDSERVIDOR, M.MES"));
    ASSERT_FALSE(naoTrabalhados.isEmpty());
    for (const QString& l : naoTrabalhados) {
        SCOPED_TRACE(s(l));
        EXPECT_TRUE(l.endsWith(QLatin1String("|SUSTADO|0.00|0.00|0.00")));
    }
    // What the clerk typed there is kept, with its amount; no contribution or
    // tax was taken on it.
    const QString naqueles = QStringLiteral(
        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
        " WHERE M.SITUACAO <> 'ATIVO' AND F.ANO = '2018'");
    EXPECT_NE(linhas(QStringLiteral("SELECT COUNT(*)") + naqueles + QStringLiteral(" AND F.AUTOMATICA = 'N' AND F.N_VALOR <> 0")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*)") + naqueles + QStringLiteral(" AND F.AUTOMATICA = 'S' AND F.N_VALOR <> 0")),
              QStringList{QStringLiteral("0")});
}

// From one month to the next, an instalment goes one step on where its month
// was paid and stays where it was not.
TEST_F(DemonstracaoFolha, AnInstalmentGoesOnOnlyWhereItWasCharged) {
    const QStringList pares = linhas(QStringLiteral(
        "SELECT A.IDSERVIDOR, A.MES, A.IDEVENTO, A.I_PRAZO, B.I_PRAZO, M.SITUACAO FROM FINANCEIRO A"
        " JOIN MENSAL M ON M.IDSERVIDOR = A.IDSERVIDOR AND M.MES = A.MES AND M.ANO = A.ANO"
        " JOIN FINANCEIRO B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.IDEVENTO = A.IDEVENTO AND B.ANO = A.ANO"
        " AND CAST(B.MES AS INTEGER) = CAST(A.MES AS INTEGER) + 1"
        " WHERE A.ANO = '2018' AND A.MES < '12' AND A.I_PRAZOT > 0 AND A.I_PRAZOT < 999"
        " ORDER BY A.IDSERVIDOR, A.IDEVENTO, A.MES"));
    int naoCobradas = 0;
    for (const QString& l : pares) {
        SCOPED_TRACE(s(l));
        const QStringList k = l.split(QLatin1Char('|'));
        const bool cobrada = k[5] == QLatin1String("ATIVO");
        if (!cobrada) ++naoCobradas;
        EXPECT_EQ(k[4].toInt(), k[3].toInt() + (cobrada ? 1 : 0));
    }
    EXPECT_GT(naoCobradas, 0);   // the data reach the rule
}

// The thirteenth of 2018 counts a twelfth for each month of fifteen days of
// service or more, the days on leave left out: 9 for an admission on 27/03,
// 6 for one on 17/06.
TEST_F(DemonstracaoFolha, TheThirteenthCountsMonthsOfFifteenDays) {
    const QStringList decimos = linhas(QStringLiteral(
        "SELECT F.IDSERVIDOR, F.REFERENCIA, S.D_ADMISSAO, S.D_DEMISSAO FROM FINANCEIRO F"
        " JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR"
        " WHERE F.MES = '13' AND F.ANO = '2018' AND F.IDEVENTO = '200' AND F.N_VALOR > 0 ORDER BY F.IDSERVIDOR"));
    ASSERT_GE(decimos.size(), 20);
    std::map<QString, QString> referencia;
    for (const QString& l : decimos) {
        SCOPED_TRACE(s(l));
        const QStringList k = l.split(QLatin1Char('|'));
        referencia[k[0]] = k[1];
        // The leaves count off as they count off the pay.
        std::vector<folha::Afastamento> sustados;
        for (const QString& a : linhas(QStringLiteral("SELECT D_AFASTAMENTO, D_RETORNO FROM SUSTADO WHERE IDSERVIDOR = ?"),
                                       {k[0]})) {
            const QStringList d = a.split(QLatin1Char('|'));
            sustados.push_back({QDate::fromString(d[0], Qt::ISODate), QDate::fromString(d.value(1), Qt::ISODate)});
        }
        const int meses = folha::MesesDoDecimo(QDate::fromString(k[2], Qt::ISODate), QDate::fromString(k[3], Qt::ISODate),
                                               QDate(2018, 12, 31), sustados);
        EXPECT_EQ(k[1], meses == 12 ? folha::ReferenciaDecimoInteiro() : folha::ReferenciaDecimo(meses));
    }
    EXPECT_EQ(referencia[QStringLiteral("00000013")], QStringLiteral("09 - 1/12"));
    EXPECT_EQ(referencia[QStringLiteral("00000014")], QStringLiteral("06 - 1/12"));
}

// 00000001 dismissed on 28/02/2019 and March generated: his second bond goes
// on, paid 1.320,00 and 4.000,00 of event 300, and withholds the person's INSS
// and income tax on that pay, although its own income-tax switch is "N", the
// demonstration's setup for a main bond that gathers its bonds. INSS: 11 % of
// 5.320,00; tax on 5.320,00 - 585,20 at 27,5 % - 869,36.
TEST_F(DemonstracaoFolha, ASecondBondGoingOnWithholdsThePersonsTaxes) {
    db::Connection& c = banco_->connection();
    c.execute("UPDATE SERVIDORES SET D_DEMISSAO = '2019-02-28' WHERE IDSERVIDOR = '00000001'");
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(QStringLiteral("03"), QStringLiteral("2019"));
    o.mesComercial = perfil_->MesComercial;
    o.codigoCliente = perfil_->CodigoCliente;
    o.tipo = folha::Processamento::Mensal;
    for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
    ASSERT_EQ(folha::ExecutaFolha(c, o).desfecho, folha::Desfecho::Concluido);
    c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
              " PRIORIDADE, D_DATA) VALUES ('00000029', '03', '2019', '300', 'N', 'C', 4000, 1, 1, 5, '2019-03-31')");
    o.tipo = folha::Processamento::Atualizar;
    ASSERT_EQ(folha::ExecutaFolha(c, o).desfecho, folha::Desfecho::Concluido);
    c.execute("UPDATE SERVIDORES SET D_DEMISSAO = NULL WHERE IDSERVIDOR = '00000001'");

    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCONTA_IRRF, N_BRUTO FROM MENSAL WHERE IDSERVIDOR = '00000029' AND"
                                    " MES = '03' AND ANO = '2019'")),
              QStringList{QStringLiteral("N|5320.00")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_SALDO, N_VALOR FROM FINANCEIRO WHERE MES = '03' AND"
                                    " ANO = '2019' AND IDSERVIDOR IN ('00000001', '00000029') AND IDEVENTO IN ('998',"
                                    " '999') AND N_VALOR <> 0 ORDER BY IDSERVIDOR, IDEVENTO")),
              (QStringList{QStringLiteral("00000029|998|5320.00|585.20"), QStringLiteral("00000029|999|4734.80|432.71")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SITUACAO, N_BRUTO FROM MENSAL WHERE IDSERVIDOR = '00000001' AND MES = '03'"
                                    " AND ANO = '2019'")),
              QStringList{QStringLiteral("DEMITIDO|0.00")});
}

// The rescission of the README, as a clerk does it from the demonstration:
// March generated, 00000004 dismissed on 20/03/2019, 14/2019 (SEFIP month
// 03/2019) generated and paying her 1.500,00 of event 300 and the thirteenth,
// posted as the posting dialog posts event 200. The thirteenth counts
// January, February and March's 20 days: 3/12, taxed apart; 300 is taxed with
// March's pay, less what March withheld.
TEST_F(DemonstracaoFolha, TheReadmesRescissionPaysTheProportionalThirteenth) {
    db::Connection& c = banco_->connection();
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(QStringLiteral("03"), QStringLiteral("2019"));
    o.mesComercial = perfil_->MesComercial;
    o.codigoCliente = perfil_->CodigoCliente;
    o.tipo = folha::Processamento::Mensal;
    for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
    if (linhas(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03' AND ANO = '2019'")).value(0) == QLatin1String("0")) {
        ASSERT_EQ(folha::ExecutaFolha(c, o).desfecho, folha::Desfecho::Concluido);
    }
    c.execute("UPDATE SERVIDORES SET D_DEMISSAO = '2019-03-20' WHERE IDSERVIDOR = '00000004'");
    o.tipo = folha::Processamento::Atualizar;
    ASSERT_EQ(folha::ExecutaFolha(c, o).desfecho, folha::Desfecho::Concluido);
    c.execute("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP,"
              " SITUACAO) VALUES ('14', '2019', 'RESCISÃO', '03', '2019', '03', '2019', 'ABERTA')");
    o.competencia = regras::Competencia(QStringLiteral("14"), QStringLiteral("2019"));
    o.tipo = folha::Processamento::Complementar;
    ASSERT_EQ(folha::ExecutaFolha(c, o).desfecho, folha::Desfecho::Concluido);
    c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
              " PRIORIDADE, D_DATA) VALUES ('00000004', '14', '2019', '300', 'N', 'C', 1500, 1, 1, 5, '2019-03-31')");
    c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
              " PRIORIDADE, D_DATA) VALUES ('00000004', '14', '2019', '200', 'S', 'C', 0, 999, 999, 2, '2019-03-31')");
    o.tipo = folha::Processamento::Atualizar;
    ASSERT_EQ(folha::ExecutaFolha(c, o).desfecho, folha::Desfecho::Concluido);
    const QStringList pago = linhas(QStringLiteral(
        "SELECT IDEVENTO, N_SALDO, N_VALOR, REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = '00000004' AND MES = '14'"
        " AND ANO = '2019' AND N_VALOR <> 0 ORDER BY IDEVENTO"));
    const QStringList totais = linhas(QStringLiteral(
        "SELECT N_BRUTO, N_DESCONTOS, N_LIQUIDO, SITUACAO FROM MENSAL WHERE IDSERVIDOR = '00000004' AND MES = '14'"
        " AND ANO = '2019'"));
    const QStringList marco = linhas(QStringLiteral(
        "SELECT IDEVENTO, N_SALDO, N_VALOR, REFERENCIA FROM FINANCEIRO WHERE IDSERVIDOR = '00000004' AND MES = '03'"
        " AND ANO = '2019' AND N_VALOR <> 0 ORDER BY IDEVENTO"));
    c.execute("UPDATE SERVIDORES SET D_DEMISSAO = NULL WHERE IDSERVIDOR = '00000004'");
    // March: 20 days of 1.800,00 and her gratifications, INSS 9 %.
    EXPECT_EQ(s(marco.join(QStringLiteral("; "))),
              "100|1161.29|1161.29|20; 300|0.00|390.66|; 302|0.00|361.20|; 998|1913.15|172.18|9,00%");
    // The thirteenth, 3/12 of 1.800,00, its INSS 8 % and no income tax; 300
    // withholds 11 % of 1.913,15 + 1.500,00 less March's 172,18, and the tax
    // on it at 15 %.
    EXPECT_EQ(s(pago.join(QStringLiteral("; "))),
              "200|1800.00|450.00|03 - 1/12; 300||1500.00|; 995|450.00|36.00|8,00%; 998|1500.00|203.27|11,00%;"
              " 999|1296.73|100.86|15,00%");
    EXPECT_EQ(s(totais.join(QStringLiteral("; "))), "1950.00|340.13|1609.87|ATIVO");
}

}  // namespace
}  // namespace test_DemonstracaoFolha
