/*
 * Checks the payroll figures read from the database (nets to pay, contributions per regime, yearly
 * sums, two periods compared) against amounts worked out by hand. The Figuras tests share one
 * database, filled once before the first of them and reached through conn(), so a test that
 * changes rows has to put them back for those that follow. FigurasSoma and FigurasConfronto need
 * no database and work on values built in memory. Most tests walk a table of cases, and assert the
 * number of rows before indexing into them, so that a short result stops the test instead of
 * reading past its end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "payroll/Figuras.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"

namespace test_Figuras {

using folha::Regime;

namespace {

// Expected amounts are written as decimal text, so no floating-point value comes between the
// literal and the comparison.
Decimal d(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }
db::Value t(const char* s) { return db::Value(QString::fromUtf8(s)); }
// Takes cents: c(120000) is stored as 1200.00. The contribution table's rates go through it too,
// so c(800) is a rate of 8.00.
db::Value c(qint64 cents) { return db::Value(Decimal::fromCents(cents)); }

// Builds a filter from name and value pairs. Only the four names below are known; another one
// marks the test as failed and is skipped, so a mistyped name cannot pass unnoticed as an empty
// filter. A new filter needs its own branch here.
filtro::Valores filtros(std::initializer_list<std::pair<const char*, const char*>> v) {
    filtro::Valores f;
    for (const auto& [nome, valor] : v) {
        const QString n = QString::fromLatin1(nome), x = QString::fromLatin1(valor);
        if (n == "PSERVIDOR") f.PSERVIDOR = x;
        else if (n == "PSITUACAO") f.PSITUACAO = x;
        else if (n == "PCENTRO") f.PCENTRO = x;
        else if (n == "PBANCO") f.PBANCO = x;
        else ADD_FAILURE() << nome;
    }
    return f;
}

// The report fixture (ANA 00000001 and BRUNO 00000002 active in 05/2019, CARLA
// 00000003 suspended without amounts) plus:
// - ANA's second bond 00000004, same CPF, its own account and INSS;
// - EVA 00000005, own regime (RPPS) with maternity pay, not flagged for SEFIP;
// - ANA's thirteenth-salary INSS (995) beside her monthly one (998) in 05/2019;
// - ANA's period 13/2019 (in cost centre 0002) with 200 and 995.
// BRUNO has no account: twelve zeros, no agency, no bank.
class Figuras : public ::testing::Test {
protected:
    // Runs once for the whole suite. The report fixture goes in first because the rows below build
    // on it: they reuse its employee 00000001, and the UPDATE at the end needs event 100 to be
    // there already.
    static void SetUpTestSuite() {
        banco_ = new fixtures::FolhaDatabase;
        db::Connection& cn = banco_->connection();
        fixtures::PreencheRelatorios(cn);
        const QString servidor = QStringLiteral(
            "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, IDVINCULO, IDBANCO, BANCO_AGENCIA, BANCO_AGENCIA_DIGITO,"
            " BANCO_CONTA, BANCO_CONTA_DIGITO, BANCO_OPERACAO, SEFIP) VALUES (?, ?, ?, ?, '00001', ?, ?, ?, ?, ?, ?)");
        cn.execute(servidor, {t("00000004"), t("ANA SOUZA"), t("123.456.789-09"), t("2"), t("4321"), t("0"),
                              t("000000055555"), t("1"), t("013"), t("S")});
        cn.execute(servidor, {t("00000005"), t("EVA ROCHA"), t("111.222.333-44"), t("4"), t("1234"), t("5"),
                              t("000000077777"), t("2"), t(""), t("N")});
        // SITUACAO is fixed as ATIVO and the year as 2019, so each row supplies eleven values:
        // code, month, functional situation, location, cost centre, gross, deductions, net, the
        // two regime flags and the maternity amount. The net is stored, not derived, so it must be
        // kept equal to gross less deductions by hand: 1200.00 - 90.00 = 1110.00.
        const QString mensal = QStringLiteral(
            "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, SITUACAOFUNCIONAL, IDLOCACAO, IDCENTRO, IDCARGO, N_BRUTO,"
            " N_DESCONTOS, N_LIQUIDO, DESCONTA_INSS, DESCONTA_RPPS, N_VLRMATERNIDADE) VALUES (?, ?, '2019', 'ATIVO', ?,"
            " ?, ?, '0001', ?, ?, ?, ?, ?, ?)");
        cn.execute(mensal, {t("00000004"), t("05"), t("TRABALHANDO"), t("0002"), t("0002"), c(120000), c(9000), c(111000),
                            t("S"), t("N"), c(0)});
        // EVA's gross is the sum of her three credits inserted below: 2500.00 + 400.00 + 30.00 =
        // 2930.00. The last value, 400.00, is the maternity stored with the period, apart from the
        // 400.00 of event 887.
        cn.execute(mensal, {t("00000005"), t("05"), t("APOSENTADO"), t("0001"), t("0001"), c(293000), c(27500), c(265500),
                            t("N"), t("S"), c(40000)});
        // Location 0001 but cost centre 0002: the yearly sums rely on this, since a filter on
        // centre 0002 must then keep ANA's period 13 and drop her May.
        cn.execute(mensal, {t("00000001"), t("13"), t("TRABALHANDO"), t("0001"), t("0002"), c(300000), c(33000), c(267000),
                            t("S"), t("N"), c(0)});
        const QString fin = QStringLiteral(
            "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, N_VALOR, N_SALDO, N_VALORPATRONAL)"
            " VALUES (?, ?, '2019', ?, ?, 'S', ?, ?, ?)");
        // The three amounts are cents, in the order of the last INSERT columns. The contribution
        // tests expect valor back as the employee's share, saldo as the base and patronal as the
        // employer's share.
        struct L {
            const char *servidor, *mes, *evento, *tipo;
            qint64 valor, saldo, patronal;
        };
        // The first row adds 50.00 to ANA's May deductions without touching her MENSAL row, so her
        // stored net and the net of her events differ from here on. Changing any amount here moves
        // the expected figures of several tests.
        for (const L& l : {L{"00000001", "05", "995", "D", 5000, 50000, 10000}, L{"00000004", "05", "100", "C", 120000, 0, 0},
                           L{"00000004", "05", "998", "D", 9000, 120000, 24000}, L{"00000005", "05", "100", "C", 250000, 0, 0},
                           L{"00000005", "05", "887", "C", 40000, 0, 0}, L{"00000005", "05", "897", "C", 3000, 0, 0},
                           L{"00000005", "05", "997", "D", 27500, 250000, 35000}, L{"00000001", "13", "200", "C", 300000, 0, 0},
                           L{"00000001", "13", "995", "D", 33000, 300000, 60000}})
            cn.execute(fin, {t(l.servidor), t(l.mes), t(l.evento), t(l.tipo), c(l.valor), c(l.saldo), c(l.patronal)});
        // Gives event 100 the link that the yearly sums are expected to carry in vinculacaoDirf.
        cn.execute(QStringLiteral("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTRT' WHERE IDEVENTO = '100'"));
    }
    // Frees the database after the last test of the suite; the pointer is cleared so that it does
    // not dangle.
    static void TearDownTestSuite() {
        delete banco_;
        banco_ = nullptr;
    }
    static db::Connection& conn() { return banco_->connection(); }
    // Null until SetUpTestSuite has run, so conn() may be used only from there until the teardown,
    // not while static objects are being initialised.
    static inline fixtures::FolhaDatabase* banco_ = nullptr;
};

// The net is expected as stored for the period, not recomputed from the events: ANA's May events
// come to 3000.00 - 605.00 = 2395.00, yet 2445.00 must come back.
TEST_F(Figuras, NetsWithTheAccountAsStored) {
    struct Esperado {
        // Agency and account are compared joined to their check digit by a hyphen, so a missing
        // digit or a missing number shows up in the text: "-" means that both parts are empty.
        const char *id, *liquido, *banco, *agencia, *conta;
    };
    struct Caso {
        const char* nome;
        const char* mes;
        folha::SelecaoLiquidos selecao;
        std::vector<Esperado> esperado;
    };
    const Esperado ana{"00000001", "2445.00", "00001", "1234-5", "000012345678-9"};
    // An account of twelve zeros is returned as it is stored, but counts as no account when
    // somenteComConta is set, which is why BRUNO is absent from the second case.
    const Esperado bruno{"00000002", "1890.00", "", "-", "000000000000-"};
    const Esperado ana2{"00000004", "1110.00", "00001", "4321-0", "000000055555-1"};
    const Esperado eva{"00000005", "2655.00", "00001", "1234-5", "000000077777-2"};
    // With the default selection only positive nets come back, ordered by employee code. CARLA,
    // whose net is zero, therefore appears only when somenteLiquidoPositivo is switched off;
    // filtering on her situation alone gives an empty list.
    const Caso casos[] = {
        {"every positive net, by employee code", "05", {}, {ana, bruno, ana2, eva}},
        {"without an account left out", "05", {.somenteComConta = true}, {ana, ana2, eva}},
        {"a remittance's bank, active, by name: both bonds of one person", "05",
         {.filtro = filtros({{"PBANCO", "00001"}, {"PSITUACAO", "ATIVO"}}), .ordem = folha::OrdemLiquidos::Nome},
         {ana, ana2, eva}},
        {"a zero net only when asked", "05",
         {.filtro = filtros({{"PSITUACAO", "SUSTADO"}}), .somenteLiquidoPositivo = false},
         {{"00000003", "0.00", "", "-", "-"}}},
        {"a zero net is nobody's payment", "05", {.filtro = filtros({{"PSITUACAO", "SUSTADO"}})}, {}},
        {"period 13", "13", {}, {{"00000001", "2670.00", "00001", "1234-5", "000012345678-9"}}},
        {"a period without rows", "06", {}, {}},
    };
    for (const Caso& caso : casos) {
        const std::vector<folha::Liquido> v = folha::Liquidos(conn(), caso.mes, "2019", caso.selecao);
        ASSERT_EQ(v.size(), caso.esperado.size()) << caso.nome;
        for (size_t i = 0; i < v.size(); ++i) {
            const Esperado& e = caso.esperado[i];
            EXPECT_EQ(v[i].idservidor, e.id) << caso.nome;
            EXPECT_EQ(v[i].liquido, d(e.liquido)) << caso.nome << " " << e.id;
            EXPECT_EQ(v[i].idbanco, e.banco) << caso.nome << " " << e.id;
            EXPECT_EQ(v[i].agencia + "-" + v[i].agenciaDigito, e.agencia) << caso.nome << " " << e.id;
            EXPECT_EQ(v[i].conta + "-" + v[i].contaDigito, e.conta) << caso.nome << " " << e.id;
        }
    }
    // One record read whole: the gross, deductions, CPF and operation as stored.
    const std::vector<folha::Liquido> todos = folha::Liquidos(conn(), "05", "2019");
    // Index 2 is employee 00000004, the third by code. It is there because the first case above
    // asserted four rows for this same selection.
    const folha::Liquido& a2 = todos[2];
    EXPECT_EQ(a2.nome, "ANA SOUZA");
    EXPECT_EQ(a2.cpf, "123.456.789-09");
    EXPECT_EQ(a2.bruto, d("1200.00"));
    EXPECT_EQ(a2.descontos, d("90.00"));
    EXPECT_EQ(a2.operacao, "013");
    // 2445.00 + 1890.00 + 1110.00 + 2655.00 = 8100.00 over four payments. An empty list must total
    // zero rather than fail.
    const folha::TotalLiquidos total = folha::Totaliza(todos);
    EXPECT_EQ(total.quantidade, 4);
    EXPECT_EQ(total.liquido, d("8100.00"));
    EXPECT_EQ(folha::Totaliza({}).liquido, d("0.00"));
}

// Each regime reads its own events: 998 and 995 feed the INSS figures and 898 its family
// allowance, while 997, 897 and 887 feed those of the RPPS. An employee of the other regime still
// has a row, with zeros, unless the selection removes it.
TEST_F(Figuras, ContributionsPerRegime) {
    // id: base, employee, employer, family, sickness, maternity event, period maternity
    struct Esperado {
        const char* id;
        const char *base, *segurado, *patronal, *familia, *maternidadeEvento, *maternidadePeriodo;
    };
    struct Caso {
        const char* nome;
        const char* mes;
        Regime regime;
        folha::SelecaoContribuicoes selecao;
        std::vector<Esperado> esperado;
        // The first counts period maternity only for employees of the regime asked for: EVA's
        // 400.00 shows in her INSS row, but the INSS total is 0. The second is the rate in force
        // on the summed base: (3500.00 + 2000.00 + 1200.00) × 2.00 % = 134.00. It is 0 for the own
        // regime, which has no RAT.
        const char *maternidadeDoRegime, *ratSemFap;
    };
    // EVA is ATIVO in May but stored with SEFIP 'N', so she is expected to be missing from this
    // list.
    const folha::SelecaoContribuicoes guiaFiltrada{.filtro = filtros({{"PSITUACAO", "ATIVO"}}), .somenteSefip = true,
                                                   .somenteValoresPositivos = true};
    // ANA's May line is the sum of two events: 995 adds a base of 500.00, 50.00 from the employee
    // and 100.00 from the employer to her 998, giving 3500.00, 380.00 and 700.00. The range cases
    // use the same code for de and ate, so both ends belong to the range.
    const Caso casos[] = {
        {"INSS: 998 and 995 of one period both count; everyone with a row is there", "05", Regime::Geral, {},
         {{"00000001", "3500.00", "380.00", "700.00", "0", "0", "0"},
          {"00000002", "2000.00", "160.00", "400.00", "50.00", "0", "0"},
          {"00000004", "1200.00", "90.00", "240.00", "0", "0", "0"},
          {"00000005", "0", "0", "0", "0", "0", "400.00"}},
         "0", "134.00"},
        {"RPPS: the own regime's events and its maternity", "05", Regime::Proprio, {},
         {{"00000001", "0", "0", "0", "0", "0", "0"},
          {"00000002", "0", "0", "0", "0", "0", "0"},
          {"00000004", "0", "0", "0", "0", "0", "0"},
          {"00000005", "2500.00", "275.00", "350.00", "30.00", "400.00", "400.00"}},
         "400.00", "0"},
        {"flagged for SEFIP, active, positive rows", "05", Regime::Geral, guiaFiltrada,
         {{"00000001", "3500.00", "380.00", "700.00", "0", "0", "0"},
          {"00000002", "2000.00", "160.00", "400.00", "50.00", "0", "0"},
          {"00000004", "1200.00", "90.00", "240.00", "0", "0", "0"}},
         "0", "134.00"},
        {"a cost-centre range", "05", Regime::Geral,
         {.filtro = filtros({{"PSITUACAO", "ATIVO"}}), .faixa = folha::Faixa::Centros, .de = "0002", .ate = "0002"},
         {{"00000002", "2000.00", "160.00", "400.00", "50.00", "0", "0"},
          {"00000004", "1200.00", "90.00", "240.00", "0", "0", "0"}},
         "0", "64.00"},
        {"a location range", "05", Regime::Proprio,
         {.filtro = filtros({{"PSITUACAO", "ATIVO"}}), .faixa = folha::Faixa::Locacoes, .de = "0001", .ate = "0001"},
         {{"00000001", "0", "0", "0", "0", "0", "0"},
          {"00000005", "2500.00", "275.00", "350.00", "30.00", "400.00", "400.00"}},
         "400.00", "0"},
        {"one employee of both bonds", "05", Regime::Geral, {.filtro = filtros({{"PSERVIDOR", "00000004"}})},
         {{"00000004", "1200.00", "90.00", "240.00", "0", "0", "0"}}, "0", "24.00"},
        {"period 13", "13", Regime::Geral, {}, {{"00000001", "3000.00", "330.00", "600.00", "0", "0", "0"}}, "0", "60.00"},
    };
    for (const Caso& caso : casos) {
        const std::optional<folha::Contribuicoes> f =
            folha::LeContribuicoes(conn(), caso.mes, "2019", caso.regime, caso.selecao);
        // An empty optional means that the period has no figures at all, so it has to stop the
        // test before f is dereferenced.
        ASSERT_TRUE(f) << caso.nome;
        ASSERT_EQ(f->servidores.size(), caso.esperado.size()) << caso.nome;
        // Adds up the rows separately, as a check on total(). The rows themselves are compared
        // with literals first, so the two sums cannot agree on wrong amounts without a failure.
        folha::ValoresContribuicao soma;
        for (size_t i = 0; i < f->servidores.size(); ++i) {
            const folha::ContribuicaoServidor& s = f->servidores[i];
            const Esperado& e = caso.esperado[i];
            EXPECT_EQ(s.idservidor, e.id) << caso.nome;
            EXPECT_EQ(s.base, d(e.base)) << caso.nome << " " << e.id;
            EXPECT_EQ(s.segurado, d(e.segurado)) << caso.nome << " " << e.id;
            EXPECT_EQ(s.patronal, d(e.patronal)) << caso.nome << " " << e.id;
            EXPECT_EQ(s.familia, d(e.familia)) << caso.nome << " " << e.id;
            // Esperado has no field for sickness because no case here has such an event; a
            // non-zero amount is covered by the FigurasSoma test.
            EXPECT_EQ(s.doenca, d("0")) << caso.nome << " " << e.id;
            EXPECT_EQ(s.maternidadeEvento, d(e.maternidadeEvento)) << caso.nome << " " << e.id;
            EXPECT_EQ(s.maternidadePeriodo, d(e.maternidadePeriodo)) << caso.nome << " " << e.id;
            soma += s;
        }
        const folha::ValoresContribuicao total = f->total();
        EXPECT_EQ(total.base, soma.base) << caso.nome;
        EXPECT_EQ(total.segurado, soma.segurado) << caso.nome;
        EXPECT_EQ(total.patronal, soma.patronal) << caso.nome;
        EXPECT_EQ(f->maternidadeDoRegime(), d(caso.maternidadeDoRegime)) << caso.nome;
        EXPECT_EQ(f->rat(false), d(caso.ratSemFap)) << caso.nome;
    }
}

TEST_F(Figuras, ContributionTableRowInForceOnTheSefipMonth) {
    // A row from June on: not for May; the thirteenth (SEFIP 12/2019) reads it.
    conn().execute("INSERT INTO INSS (IDINSS, D_DATA, N_ALIQUOTA1, N_INSS_PATRONAL, N_INSS_RAT, N_INSS_FAP) VALUES (?, ?, ?, ?, ?, ?)",
                   {t("0002"), QDate(2019, 6, 1), c(800), c(2200), c(300), Decimal(50000000, 8)});
    // The new row fills only the first employee rate; the three columns left out of the INSERT
    // must read as zero, hence 8.00, 0, 0, 0 for period 13.
    struct Caso {
        const char* mes;
        Regime regime;
        const char* competencia;
        std::array<const char*, 4> segurado;
        // ratComFap is the RAT rate times the factor: the June row has 3.00 and 0.5, which gives
        // 1.50. In May both rates are the same, 2.00.
        const char *patronal, *rat, *ratComFap;
    };
    const Caso casos[] = {
        {"05", Regime::Geral, "05/2019", {"7.50", "9.00", "12.00", "14.00"}, "20.00", "2.00", "2.00"},
        {"13", Regime::Geral, "12/2019", {"8.00", "0", "0", "0"}, "22.00", "3.00", "1.50"},
        {"13", Regime::Proprio, "12/2019", {"11.00", "0", "0", "0"}, "14.00", "0", "0"},
    };
    for (const Caso& caso : casos) {
        const std::optional<folha::Contribuicoes> f = folha::LeContribuicoes(conn(), caso.mes, "2019", caso.regime);
        // Both parts are needed: the optional can hold figures while tabela is empty, as the end
        // of this test shows.
        ASSERT_TRUE(f && f->tabela) << caso.mes;
        EXPECT_EQ(f->competencia.texto(), caso.competencia);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(f->aliquotasSegurado()[k], d(caso.segurado[k])) << caso.mes << " " << k;
        EXPECT_EQ(f->aliquotaPatronal(), d(caso.patronal)) << caso.mes;
        EXPECT_EQ(f->aliquotaRat(false), d(caso.rat)) << caso.mes;
        EXPECT_EQ(f->aliquotaRat(true), d(caso.ratComFap)) << caso.mes;
    }
    // RAT × FAP on the whole base of 13/2019: 3.000,00 × 1,5 %.
    EXPECT_EQ(folha::LeContribuicoes(conn(), "13", "2019", Regime::Geral)->rat(true), d("45.00"));
    // The database is shared with the other tests, so the June row is taken out again.
    conn().execute("DELETE FROM INSS WHERE IDINSS = '0002'");

    // No SEFIP competence: no figures; none in force: zero rates.
    EXPECT_FALSE(folha::LeContribuicoes(conn(), "06", "2019", Regime::Geral));
    // Moves the SEFIP month of period 13 back to 12/2018, when no table row is in force. The
    // figures must still exist, only with zero rates, unlike those of 06/2019 above.
    conn().execute("UPDATE PARAMETROS SET MES_SEFIP = '12', ANO_SEFIP = '2018' WHERE MES = '13' AND ANO = '2019'");
    const std::optional<folha::Contribuicoes> sem = folha::LeContribuicoes(conn(), "13", "2019", Regime::Proprio);
    // Put back before the assertion on the result: a failing ASSERT leaves the test at once, and
    // the changed month would otherwise stay for the tests that follow.
    conn().execute("UPDATE PARAMETROS SET MES_SEFIP = '12', ANO_SEFIP = '2019' WHERE MES = '13' AND ANO = '2019'");
    ASSERT_TRUE(sem);
    EXPECT_FALSE(sem->tabela);
    EXPECT_EQ(sem->aliquotaPatronal(), d("0"));
    EXPECT_EQ(sem->aliquotasSegurado()[0], d("0"));
}

TEST(FigurasSoma, EmployeesTakenOnceInRowOrder) {
    // Exactness: sums keep every cent; RAT is taken on the whole base.
    std::vector<folha::LinhaContribuicao> linhas = {
        {"1", "788", d("40.00"), d("0"), d("0"), "1", "", "N", d("300.00")},
        {"1", "998", d("0.01"), d("333.33"), d("0.02"), "1", "", "N", d("300.00")},
        {"2", "100", d("1000.00"), d("0"), d("0"), "4", "APOSENTADO", "S", d("0")},
        {"2", "998", d("0.02"), d("333.33"), d("0.03"), "4", "APOSENTADO", "S", d("0")},
    };
    // Four rows become two employees. The maternity of 300.00 is repeated on both rows of employee
    // 1 but belongs to the period, so it counts once and not as 600.00. The 1000.00 of event 100
    // enters no contribution.
    const std::vector<folha::ContribuicaoServidor> v = folha::SomaContribuicoes(linhas, Regime::Geral);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].doenca, d("40.00"));
    EXPECT_EQ(v[0].maternidadePeriodo, d("300.00"));
    EXPECT_FALSE(v[0].regimeProprio);
    EXPECT_TRUE(v[1].regimeProprio);
    EXPECT_EQ(v[1].situacaoFuncional, "APOSENTADO");
    folha::Contribuicoes f;
    f.servidores = v;
    EXPECT_EQ(f.total().base, d("666.66"));
    EXPECT_EQ(f.total().segurado, d("0.03"));
    EXPECT_EQ(f.maternidadeDoRegime(), d("300.00"));
    // The percentage is not rounded to cents: 666.66 × 1.50 / 100 = 9.9999.
    EXPECT_EQ(folha::Percentual(f.total().base, d("1.50")), d("9.99990"));
    EXPECT_EQ(folha::SomaContribuicoes({}, Regime::Geral).size(), 0u);
}

TEST_F(Figuras, YearlySumsPerEmployeeAndEvent) {
    struct Esperado {
        const char *id, *evento;
        // Pairs of period and amount. Only periods with an amount are listed, and the test also
        // compares their number, so an extra period in the result fails.
        std::vector<std::pair<const char*, const char*>> porPeriodo;
    };
    struct Caso {
        const char* nome;
        folha::SelecaoAno selecao;
        std::vector<Esperado> esperado;
    };
    // Each row is one employee and one event, ordered by code and then by event. A chosen event
    // without amounts, 994, gives no row. With centre 0002 ANA's 995 keeps only the 330.00 of
    // period 13, because her May row is in another centre.
    const Caso casos[] = {
        {"every event of the year, 13 beside the months", {},
         {{"00000001", "100", {{"05", "3000.00"}}},
          {"00000001", "150", {{"05", "150.00"}}},
          {"00000001", "200", {{"13", "3000.00"}}},
          {"00000001", "995", {{"05", "50.00"}, {"13", "330.00"}}},
          {"00000001", "998", {{"05", "330.00"}}},
          {"00000001", "999", {{"05", "75.00"}}},
          {"00000002", "100", {{"05", "2000.00"}}},
          {"00000002", "898", {{"05", "50.00"}}},
          {"00000002", "998", {{"05", "160.00"}}},
          {"00000004", "100", {{"05", "1200.00"}}},
          {"00000004", "998", {{"05", "90.00"}}},
          {"00000005", "100", {{"05", "2500.00"}}},
          {"00000005", "887", {{"05", "400.00"}}},
          {"00000005", "897", {{"05", "30.00"}}},
          {"00000005", "997", {{"05", "275.00"}}}}},
        {"chosen events", {.eventos = {"200", "995", "994"}},
         {{"00000001", "200", {{"13", "3000.00"}}}, {"00000001", "995", {{"05", "50.00"}, {"13", "330.00"}}}}},
        {"the filter meets each amount's own period row", {.filtro = filtros({{"PCENTRO", "0002"}})},
         {{"00000001", "200", {{"13", "3000.00"}}},
          {"00000001", "995", {{"13", "330.00"}}},
          {"00000002", "100", {{"05", "2000.00"}}},
          {"00000002", "898", {{"05", "50.00"}}},
          {"00000002", "998", {{"05", "160.00"}}},
          {"00000004", "100", {{"05", "1200.00"}}},
          {"00000004", "998", {{"05", "90.00"}}}}},
        {"a situation nobody with amounts has", {.filtro = filtros({{"PSITUACAO", "SUSTADO"}})}, {}},
    };
    for (const Caso& caso : casos) {
        const std::vector<folha::SomaAnual> v = folha::SomasDoAno(conn(), "2019", caso.selecao);
        ASSERT_EQ(v.size(), caso.esperado.size()) << caso.nome;
        for (size_t i = 0; i < v.size(); ++i) {
            const Esperado& e = caso.esperado[i];
            EXPECT_EQ(v[i].idservidor, e.id) << caso.nome;
            EXPECT_EQ(v[i].idevento, e.evento) << caso.nome << " " << e.id;
            // The container's size is signed, so the expected size is cast to its type to avoid
            // comparing signed with unsigned.
            ASSERT_EQ(v[i].porPeriodo.size(), qsizetype(e.porPeriodo.size())) << caso.nome << " " << e.id << " " << e.evento;
            Decimal total = d("0");
            for (const auto& [mes, valor] : e.porPeriodo) {
                EXPECT_EQ(v[i].doPeriodo(mes), d(valor)) << caso.nome << " " << e.id << " " << e.evento << " " << mes;
                total += d(valor);
            }
            EXPECT_EQ(v[i].total(), total) << caso.nome << " " << e.id << " " << e.evento;
        }
    }
    // What the returns group by: the CPF of each bond (one person, two bonds),
    // the event's type and DIRF link.
    const std::vector<folha::SomaAnual> ana = folha::SomasDoAno(conn(), "2019", {.eventos = {"100"}});
    // One row per bond: 00000001, 00000002, 00000004 and 00000005. Indexes 0 and 2 are ANA's two
    // bonds, which stay apart here and share only the CPF.
    ASSERT_EQ(ana.size(), 4u);
    EXPECT_EQ(ana[0].cpf, "123.456.789-09");
    EXPECT_EQ(ana[2].cpf, "123.456.789-09");
    EXPECT_EQ(ana[0].tipo, "C");
    EXPECT_EQ(ana[0].vinculacaoDirf, "RTRT");
    // A period without an amount reads as zero, so callers can ask for any month without checking
    // first.
    EXPECT_EQ(ana[0].doPeriodo("01"), d("0"));
    EXPECT_TRUE(folha::SomasDoAno(conn(), "2018").empty());
}

// A Confronto is filled as credit compared, credit current, debit compared, debit current.
// valores() gives three groups of compared, current and difference, for credit, debit and net; the
// difference is current less compared. In the first case the net goes from 3000.00 - 605.00 =
// 2395.00 to 3000.00 - 330.00 = 2670.00, so the last value is 275.00.
TEST(FigurasConfronto, CreditDebitAndNetOfTwoPeriods) {
    struct Caso {
        folha::Confronto c;
        std::array<const char*, 9> valores;
    };
    const Caso casos[] = {
        {{d("3000.00"), d("3000.00"), d("605.00"), d("330.00")},
         {"3000.00", "3000.00", "0", "605.00", "330.00", "-275.00", "2395.00", "2670.00", "275.00"}},
        {{d("0"), d("10.00"), d("0"), d("0")}, {"0", "10.00", "10.00", "0", "0", "0", "0", "10.00", "10.00"}},
        {{}, {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const Caso& caso : casos) {
        const std::array<Decimal, 9> v = caso.c.valores();
        for (size_t i = 0; i < 9; ++i) EXPECT_EQ(v[i], d(caso.valores[i])) << i;
    }
    // Works on a copy, as the cases are const. Sums are taken on the amounts, and the differences
    // follow: 275.00 + 10.00 = 285.00.
    folha::Confronto soma = casos[0].c;
    soma += casos[1].c;
    EXPECT_EQ(soma.valores()[8], d("285.00"));
}

TEST_F(Figuras, AuditFiguresOfTwoPeriods) {
    // Period 13/2019 is the current one and 05/2019 the one it is compared with; the last member
    // is an empty filter.
    const folha::PeriodosAuditoria p{"13", "2019", "05", "2019", {}};
    const std::vector<folha::AuditoriaServidor> servidores = folha::AuditoriaServidores(conn(), p);
    // Looked up by code, so the test does not depend on the order of the list; the ASSERT guards
    // the iterator before it is used.
    auto ana = std::find_if(servidores.begin(), servidores.end(), [](const auto& s) { return s.idservidor == "00000001"; });
    ASSERT_NE(ana, servidores.end());
    EXPECT_EQ(ana->servidor, "ANA SOUZA");
    // The counts are numbers of events: in period 13 one credit, 200; in May four deductions,
    // 150.00 + 50.00 + 330.00 + 75.00 = 605.00.
    EXPECT_EQ(ana->quantCreditoAtual, 1);
    EXPECT_EQ(ana->quantDebitoCompara, 4);
    const std::array<Decimal, 9> v = ana->confronto.valores();
    EXPECT_EQ(v[4], d("330.00"));
    EXPECT_EQ(v[3], d("605.00"));
    EXPECT_EQ(v[8], d("275.00"));
    // CARLA has no amounts in either: not listed.
    for (const folha::AuditoriaServidor& s : servidores) EXPECT_NE(s.idservidor, "00000003");

    // The same two periods seen by event. Event 995 is a deduction, so its amounts land on the
    // debit side of confronto() and its credit stays zero.
    const std::vector<folha::AuditoriaEvento> eventos = folha::AuditoriaEventos(conn(), p);
    auto inss = std::find_if(eventos.begin(), eventos.end(), [](const auto& e) { return e.idevento == "995"; });
    ASSERT_NE(inss, eventos.end());
    EXPECT_EQ(inss->quantAtual, 1);
    EXPECT_EQ(inss->quantCompara, 1);
    EXPECT_EQ(inss->confronto().debitoAtual, d("330.00"));
    EXPECT_EQ(inss->confronto().debitoCompara, d("50.00"));
    EXPECT_EQ(inss->confronto().creditoAtual, d("0"));

    // Counts employees with a row in the period, whether or not they have amounts: CARLA is
    // included in the five of May and drops out when only ATIVO is asked for.
    EXPECT_EQ(folha::ContaServidores(conn(), "05", "2019", {}), 5);
    EXPECT_EQ(folha::ContaServidores(conn(), "05", "2019", filtros({{"PSITUACAO", "ATIVO"}})), 4);
    EXPECT_EQ(folha::ContaServidores(conn(), "13", "2019", {}), 1);
}

}  // namespace

}  // namespace test_Figuras
