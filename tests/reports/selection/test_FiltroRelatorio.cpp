/*
 * Runs one set of report filters against three starting tables and checks the texts and values
 * made from a user's choices. The database tests put the condition from BlocoFiltro into small
 * queries, bind the values from Parametros and compare the names that come back. The TextoSelecao
 * tests need no database: they turn CamposFiltro into the printed selection and, through
 * FiltrosDe, into the Filtros that such queries bind. A filter at '0' is off.
 */
#include <gtest/gtest.h>

#include "platform/report/Rows.h"
#include "reports/selection/FiltroRelatorio.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/Relatorios.h"
#include "support/fixtures/SuiteRelatorios.h"

namespace test_FiltroRelatorio {

using namespace selecao;

namespace {

class FiltroRelatorio : public fixtures::SuiteRelatorios<FiltroRelatorio> {
protected:
    // The employees' names the query selects, in name order.
    static QStringList nomes(Partida p, const Filtros& f) {
        QString sql;
        switch (p) {
        case Partida::Servidores:
            // Month and year sit in the ON part, so an employee with no MENSAL row for the period
            // still comes back, with the B columns null. In the WHERE they would drop that
            // employee, and the June check for all three names would fail.
            sql = "SELECT DISTINCT A.SERVIDOR FROM SERVIDORES A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR"
                  " AND B.MES = :MES AND B.ANO = :ANO WHERE " +
                  BlocoFiltro(p, {{}, "B", "A"});
            break;
        case Partida::Mensal:
            sql = "SELECT DISTINCT A.SERVIDOR FROM MENSAL B JOIN SERVIDORES A ON A.IDSERVIDOR = B.IDSERVIDOR"
                  " WHERE B.MES = :MES AND B.ANO = :ANO AND " +
                  BlocoFiltro(p, {{}, "B", "A"});
            break;
        case Partida::Financeiro:
            // B is matched on employee, month and year together; on the employee alone the filters
            // could read another month's situation. DISTINCT gives one name however many
            // FINANCEIRO rows there are.
            sql = "SELECT DISTINCT A.SERVIDOR FROM FINANCEIRO F JOIN MENSAL B ON B.IDSERVIDOR = F.IDSERVIDOR"
                  " AND B.MES = F.MES AND B.ANO = F.ANO JOIN SERVIDORES A ON A.IDSERVIDOR = F.IDSERVIDOR"
                  " WHERE F.MES = :MES AND F.ANO = :ANO AND " +
                  BlocoFiltro(p, {"F", "B", "A"});
            break;
        }
        QStringList out;
        // The expected lists are compared in order, so they too must be written by name.
        for (const report::Row& r : report::ReportQuery(banco_->connection(), sql + " ORDER BY 1", Parametros(f)))
            out << r.text("SERVIDOR");
        return out;
    }
};

Filtros maio() {
    Filtros f;
    f.MES = "05";
    f.ANO = "2019";
    return f;
}

TEST_F(FiltroRelatorio, SelectsOnEveryStartingTable) {
    db::Connection& conn = banco_->connection();
    // Group 001 exists without members and 002 holds one employee, so the group cases tell a
    // filter that finds nobody from one that is off.
    conn.execute("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('001', 'VAZIO')");
    conn.execute("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('002', 'PROFESSORES')");
    conn.execute("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('002', '00000002')");
    struct Caso {
        const char* nome;
        std::function<void(Filtros&)> ajusta;
        QStringList servidores, mensal, financeiro;
    };
    const QStringList todos{"ANA SOUZA", "BRUNO LIMA", "CARLA DIAS"};
    const QStringList ativos{"ANA SOUZA", "BRUNO LIMA"};
    // Each row changes one filter and lists the names expected from the three starts. With the
    // filters off FINANCEIRO still gives only two names, CARLA DIAS not being among them. Codes
    // are compared as text: location '0001' finds two employees, '1' finds none.
    const Caso casos[] = {
        {"all off", [](Filtros&) {}, todos, todos, ativos},
        {"ATIVO", [](Filtros& f) { f.PSITUACAO = "ATIVO"; }, ativos, ativos, ativos},
        {"empty situation", [](Filtros& f) { f.PSITUACAO = ""; }, {}, {}, {}},
        {"group without members", [](Filtros& f) { f.PGRUPOSERVIDORES = "001"; }, {}, {}, {}},
        {"group", [](Filtros& f) { f.PGRUPOSERVIDORES = "002"; }, {"BRUNO LIMA"}, {"BRUNO LIMA"}, {"BRUNO LIMA"}},
        {"location without its zeros", [](Filtros& f) { f.PLOCACAO = "1"; }, {}, {}, {}},
        {"location", [](Filtros& f) { f.PLOCACAO = "0001"; }, {"ANA SOUZA", "CARLA DIAS"}, {"ANA SOUZA", "CARLA DIAS"},
         {"ANA SOUZA"}},
        {"employee", [](Filtros& f) { f.PSERVIDOR = "00000002"; }, {"BRUNO LIMA"}, {"BRUNO LIMA"}, {"BRUNO LIMA"}},
        {"bank", [](Filtros& f) { f.PBANCO = "00001"; }, {"ANA SOUZA"}, {"ANA SOUZA"}, {"ANA SOUZA"}},
        {"bond", [](Filtros& f) { f.PVINCULO = "2"; }, {"BRUNO LIMA"}, {"BRUNO LIMA"}, {"BRUNO LIMA"}},
        {"job", [](Filtros& f) { f.PCARGO = "0002"; }, {"BRUNO LIMA"}, {"BRUNO LIMA"}, {"BRUNO LIMA"}},
        {"cost centre", [](Filtros& f) { f.PCENTRO = "0002"; }, {"BRUNO LIMA"}, {"BRUNO LIMA"}, {"BRUNO LIMA"}},
        {"career plan nowhere", [](Filtros& f) { f.PPCCS = "0001"; }, {}, {}, {}},
        // A quote is a value like any other.
        {"quote", [](Filtros& f) { f.PSERVIDOR = "0' OR '1'='1"; }, {}, {}, {}},
    };
    for (const Caso& c : casos) {
        Filtros f = maio();
        c.ajusta(f);
        EXPECT_EQ(nomes(Partida::Servidores, f), c.servidores) << c.nome;
        EXPECT_EQ(nomes(Partida::Mensal, f), c.mensal) << c.nome;
        EXPECT_EQ(nomes(Partida::Financeiro, f), c.financeiro) << c.nome;
    }
    // Employees without a row for the period pass only while the period filters are off.
    Filtros junho = maio();
    junho.MES = "06";
    EXPECT_EQ(nomes(Partida::Servidores, junho), todos);
    // While the filter is off, '0' = '0' passes a row whatever its B columns hold. With ATIVO the
    // situation compared is null, which is never equal to anything in SQL, so all three names go.
    junho.PSITUACAO = "ATIVO";
    EXPECT_TRUE(nomes(Partida::Servidores, junho).isEmpty());
}

TEST_F(FiltroRelatorio, EachParameterIsNamedTwiceAndAliasesAreFixed) {
    const QString b = BlocoFiltro(Partida::Financeiro, {"F", "B", "A"});
    // Each parameter appears once in the test for '0' and once in the comparison with its column.
    // The blank after the name keeps a longer name with the same start from being counted.
    for (const char* p : {"PSERVIDOR", "PSITUACAO", "PCARGO", "PCENTRO", "PLOCACAO", "PPCCS", "PVINCULO", "PBANCO",
                          "PGRUPOSERVIDORES"})
        EXPECT_EQ(b.count(QStringLiteral(":%1 ").arg(QLatin1String(p))), 2) << p;
    EXPECT_TRUE(b.startsWith("( CAST(:PSERVIDOR AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR CAST(F.IDSERVIDOR AS "
                             "VARCHAR(100)) = CAST(:PSERVIDOR AS VARCHAR(100)) )"));
    // An alias becomes part of the SQL text and cannot be bound like a value, so these must throw
    // before they reach a statement.
    for (const char* mau : {"", "AB", "a", "X", "A;", "A--"})
        EXPECT_THROW(BlocoFiltro(Partida::Mensal, {{}, QString::fromLatin1(mau), "A"}), std::invalid_argument) << mau;
}

TEST(TextoSelecao, PartsInOrder) {
    CamposFiltro c;
    EXPECT_EQ(TextoSelecao(c), "");
    struct Caso {
        Campo CamposFiltro::*campo;
        const char* esperado;
    } const casos[] = {
        {&CamposFiltro::servidor, " Servidor : 1 - N"},
        {&CamposFiltro::cargo, " Cargo : 1 - N"},
        {&CamposFiltro::centro, " Centro de Custo : 1 - N"},
        {&CamposFiltro::locacao, " Locação : 1 - N"},
        {&CamposFiltro::pccs, " PCCS : 1 - N"},
        {&CamposFiltro::vinculo, " Vínculo : 1 - N"},
        {&CamposFiltro::banco, " Banco : 1 - N"},
        {&CamposFiltro::grupo, " Grupo Servidores : 1 - N"},
    };
    QString todos;
    CamposFiltro cheio;
    cheio.situacao = {"TODOS", "TODOS"};
    for (const Caso& k : casos) {
        CamposFiltro s;
        s.*k.campo = {"1", "N"};
        EXPECT_EQ(TextoSelecao(s), QString::fromUtf8(k.esperado));
        cheio.*k.campo = {"1", "N"};
    }
    CamposFiltro sit;
    sit.situacao = {"ATIVO", "ATIVO"};
    EXPECT_EQ(TextoSelecao(sit), " Situação : ATIVO");
    EXPECT_EQ(TextoSelecao(cheio),
              " Servidor : 1 - N Situação : TODOS Cargo : 1 - N Centro de Custo : 1 - N Locação : 1 - N PCCS : 1 - N"
              " Vínculo : 1 - N Banco : 1 - N Grupo Servidores : 1 - N");
    EXPECT_EQ(TextoSelecao(sit) + SufixoGrupo("0001", "ADMINISTRACAO"), " Situação : ATIVO  -  0001 - ADMINISTRACAO");
}

TEST(TextoSelecao, ValuesOfARun) {
    CamposFiltro c;
    c.situacao = {"TODOS", "TODOS"};
    c.centro = {"0002", "EDUCACAO"};
    Filtros f = FiltrosDe(c, "05", "2019");
    EXPECT_EQ(f.PSITUACAO, "0");
    EXPECT_EQ(f.PCENTRO, "0002");
    EXPECT_EQ(f.PSERVIDOR, "0");
    EXPECT_EQ(f.PGRUPOSERVIDORES, "0");
    c.situacao = {};
    EXPECT_EQ(FiltrosDe(c, "05", "2019").PSITUACAO, "");
    c.situacao = {"SUSTADO", "SUSTADO"};
    EXPECT_EQ(FiltrosDe(c, "05", "2019").PSITUACAO, "SUSTADO");
}

}  // namespace

}  // namespace test_FiltroRelatorio
