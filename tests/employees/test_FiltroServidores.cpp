// The employee filter block that the bulk properties, the posting to many
// employees and the report filters share: each condition on and off, over the
// three tables a query may start from, on a few employees chosen so that each
// condition tells them apart.
#include <gtest/gtest.h>

#include <functional>

#include "employees/FiltroServidores.h"
#include "platform/db/Database.h"
#include "support/fixtures/FolhaDatabase.h"

namespace test_FiltroServidores {

namespace {

using filtro::Partida;

// One database serves the whole suite, filled once and only read by the tests. A test that wrote
// to it would change what the others select, so the expected digits depend on these rows staying
// as they are.
class FiltroServidores : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco_ = new fixtures::FolhaDatabase;
        db::Connection& c = banco_->connection();
        // 1 and 3 share job, location and bond; 2 and 3 centre and plan; 4 has no period row.
        const char* servidores[][3] = {{"00000001", "1", "00001"},
                                       {"00000002", "2", "00002"},
                                       {"00000003", "1", "00002"},
                                       {"00000004", "1", "00001"}};
        // Employee 4 has the same bond and bank as 1, so it shows up whenever the query starts
        // from SERVIDORES and the condition looks only at that table.
        for (const auto& s : servidores)
            c.execute(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, IDVINCULO, IDBANCO) VALUES (?, 'X', ?, ?)"),
                      {QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QString::fromLatin1(s[2])});
        // The third one's situation was left empty.
        const char* mensal[][6] = {{"00000001", "ATIVO", "0001", "0001", "0001", "0001"},
                                   {"00000002", "SUSTADO", "0002", "0002", "0002", "0002"},
                                   {"00000003", "", "0001", "0002", "0001", "0002"}};
        // One financial row per period row keeps each employee single when the query starts from
        // FINANCEIRO. Employee 4 gets neither, so it can never come from those two starting
        // tables.
        for (const auto& m : mensal) {
            c.execute(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS)"
                                     " VALUES (?, '05', '2019', ?, ?, ?, ?, ?)"),
                      {QString::fromLatin1(m[0]), QString::fromLatin1(m[1]), QString::fromLatin1(m[2]),
                       QString::fromLatin1(m[3]), QString::fromLatin1(m[4]), QString::fromLatin1(m[5])});
            c.execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR) VALUES (?, '05', '2019', '001', 10)"),
                      {QString::fromLatin1(m[0])});
        }
        c.execute(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('007', 'G')"));
        // Group 007 joins an employee with a period row and one without: 2 and 4 from SERVIDORES,
        // but only 2 from the other tables.
        for (const char* id : {"00000002", "00000004"})
            c.execute(QStringLiteral("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('007', ?)"),
                      {QString::fromLatin1(id)});
    }
    static void TearDownTestSuite() {
        delete banco_;
        banco_ = nullptr;
    }

    // The last digit of each employee the query selects, in key order; with
    // soAtivas, through the block without its conditions switched off.
    static QString selecionados(Partida p, const filtro::Escolha& e, bool comGrupo = true, bool soAtivas = false) {
        // Builds the query for the starting table, binds the period and the filter values, and
        // shortens the result to a string such as "13" for 00000001 and 00000003. Since each code
        // ends in a different digit, the string identifies the employees, and an employee returned
        // twice would appear twice.
        const filtro::Valores v = filtro::valores(e);
        // The text and the binding further down must be of the same kind and use the same
        // comGrupo: condicao goes with vincula, condicaoAtiva with vinculaAtivos. Otherwise the
        // parameters in the text and those bound would not match.
        auto condicao = [&](const filtro::Apelidos& a) {
            return soAtivas ? filtro::condicaoAtiva(p, a, v, comGrupo) : filtro::condicao(p, a, comGrupo);
        };
        QString sql;
        // Each starting table with another alias set, as their callers write them.
        switch (p) {
        case Partida::Servidores:
            // The period is part of the join and not of the WHERE, which keeps employee 4 in the
            // result with an empty MENSAL side. In the WHERE it would be dropped even with every
            // condition off.
            sql = QStringLiteral("SELECT A.IDSERVIDOR FROM SERVIDORES A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR"
                                 " AND B.MES = :MES AND B.ANO = :ANO WHERE ") +
                  condicao({{}, QStringLiteral("B"), QStringLiteral("A")});
            break;
        case Partida::Mensal:
            // Here the period row is the starting point, so month and year belong in the WHERE.
            // The aliases swap places compared with the query above: A is now the period row and B
            // the employee.
            sql = QStringLiteral("SELECT A.IDSERVIDOR FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
                                 " WHERE A.MES = :MES AND A.ANO = :ANO AND ") +
                  condicao({{}, QStringLiteral("A"), QStringLiteral("B")});
            break;
        case Partida::Financeiro:
            // The only start that needs all three aliases. The join to MENSAL matches month and
            // year too, so a financial row meets the period row of its own month and not one from
            // another.
            sql = QStringLiteral("SELECT A.IDSERVIDOR FROM FINANCEIRO A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR"
                                 " AND A.MES = B.MES AND A.ANO = B.ANO LEFT JOIN SERVIDORES C ON A.IDSERVIDOR ="
                                 " C.IDSERVIDOR WHERE A.MES = :MES AND A.ANO = :ANO AND ") +
                  condicao({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
            break;
        }
        db::Transaction t(banco_->connection());
        // The order makes the digits comparable with a fixed string whatever order the rows are
        // stored in.
        db::Statement s(t, sql + QStringLiteral(" ORDER BY 1"));
        s.bind(QStringLiteral("MES"), QStringLiteral("05"));
        s.bind(QStringLiteral("ANO"), QStringLiteral("2019"));
        if (soAtivas)
            filtro::vinculaAtivos(s, v, comGrupo);
        else
            filtro::vincula(s, v, comGrupo);
        s.execute();
        QString out;
        while (s.next()) out += s.text(1).right(1);
        return out;
    }
    static fixtures::FolhaDatabase* banco_;
};
fixtures::FolhaDatabase* FiltroServidores::banco_ = nullptr;

// Each choice is checked six times: from three starting tables, first with the full block and then
// with the one that leaves out inactive conditions.
TEST_F(FiltroServidores, EachConditionOnEveryStartingTable) {
    struct Caso {
        const char* nome;
        std::function<void(filtro::Escolha&)> ajusta;
        const char *servidores, *mensal, *financeiro;   // the employees selected, by last digit
    };
    const Caso casos[] = {
        {"every code empty", [](filtro::Escolha&) {}, "1234", "123", "123"},
        {"empty situation: nobody, not even the row left empty", [](filtro::Escolha& e) { e.situacao.clear(); }, "",
         "", ""},
        {"blank situation", [](filtro::Escolha& e) { e.situacao = QStringLiteral("  "); }, "", "", ""},
        {"ATIVO", [](filtro::Escolha& e) { e.situacao = QStringLiteral("ATIVO"); }, "1", "1", "1"},
        {"SUSTADO", [](filtro::Escolha& e) { e.situacao = QStringLiteral("SUSTADO"); }, "2", "2", "2"},
        {"employee", [](filtro::Escolha& e) { e.servidor = QStringLiteral("00000003"); }, "3", "3", "3"},
        {"employee without a period row", [](filtro::Escolha& e) { e.servidor = QStringLiteral("00000004"); }, "4",
         "", ""},
        {"code without its zeros", [](filtro::Escolha& e) { e.servidor = QStringLiteral("3"); }, "", "", ""},
        {"job", [](filtro::Escolha& e) { e.cargo = QStringLiteral("0001"); }, "13", "13", "13"},
        {"blank job is off", [](filtro::Escolha& e) { e.cargo = QStringLiteral(" "); }, "1234", "123", "123"},
        {"cost centre", [](filtro::Escolha& e) { e.centro = QStringLiteral("0002"); }, "23", "23", "23"},
        {"location", [](filtro::Escolha& e) { e.locacao = QStringLiteral("0001"); }, "13", "13", "13"},
        {"career plan", [](filtro::Escolha& e) { e.pccs = QStringLiteral("0002"); }, "23", "23", "23"},
        {"bond", [](filtro::Escolha& e) { e.vinculo = QStringLiteral("1"); }, "134", "13", "13"},
        {"bank", [](filtro::Escolha& e) { e.banco = QStringLiteral("00001"); }, "14", "1", "1"},
        {"group", [](filtro::Escolha& e) { e.grupo = QStringLiteral("007"); }, "24", "2", "2"},
        {"group without members", [](filtro::Escolha& e) { e.grupo = QStringLiteral("999"); }, "", "", ""},
        {"bond and centre", [](filtro::Escolha& e) { e.vinculo = QStringLiteral("1"); e.centro = QStringLiteral("0002"); },
         "3", "3", "3"},
        {"a quote is a value like any other", [](filtro::Escolha& e) { e.servidor = QStringLiteral("0' OR '1'='1"); },
         "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        filtro::Escolha e;
        // Set before the case's own change, so that each case starts from no restriction at all.
        // With the situation left empty, every result would be empty and the other conditions
        // would go untested.
        e.situacao = QStringLiteral("TODOS");
        c.ajusta(e);
        EXPECT_EQ(selecionados(Partida::Servidores, e), QString::fromLatin1(c.servidores));
        EXPECT_EQ(selecionados(Partida::Mensal, e), QString::fromLatin1(c.mensal));
        EXPECT_EQ(selecionados(Partida::Financeiro, e), QString::fromLatin1(c.financeiro));
        // Leaving out what is switched off selects the same.
        EXPECT_EQ(selecionados(Partida::Servidores, e, true, true), QString::fromLatin1(c.servidores));
        EXPECT_EQ(selecionados(Partida::Mensal, e, true, true), QString::fromLatin1(c.mensal));
        EXPECT_EQ(selecionados(Partida::Financeiro, e, true, true), QString::fromLatin1(c.financeiro));
    }
    // Every condition off leaves none in the text.
    filtro::Escolha todos;
    // With nothing to filter, the text is still a valid condition, "1 = 1", because callers place
    // it straight after WHERE or AND, where an empty string would break the statement.
    todos.situacao = QStringLiteral("TODOS");
    EXPECT_EQ(filtro::condicaoAtiva(Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")}, filtro::valores(todos)),
              QStringLiteral("1 = 1"));
}

// Group 007 alone would select 2 and 4. With the group left out of the block, all four employees
// come back although the code is filled in.
TEST_F(FiltroServidores, WithoutTheGroupItsCodeIsIgnored) {
    filtro::Escolha e;
    e.situacao = QStringLiteral("TODOS");
    e.grupo = QStringLiteral("007");
    EXPECT_EQ(selecionados(Partida::Servidores, e, false), QStringLiteral("1234"));
    // Eight values remain: situation, employee, job, centre, location, plan, bond and bank. A
    // ninth for the group would have no place in the text.
    EXPECT_EQ(filtro::parametros(filtro::valores(e), false).size(), 8u);
}

// Aliases are written into the SQL text itself and cannot be bound like the values, so anything
// but an accepted letter must be refused before a condition is built.
TEST(FiltroServidoresApelidos, OnlyOneCapitalLetterOtherThanX) {
    for (const char* mau : {"", "AB", "a", "X", "A;", "A--", "1"}) {
        const QString m = QString::fromLatin1(mau);
        // The bad alias is tried in one position at a time with valid letters in the other
        // positions that are read, so each exception can only come from that position.
        EXPECT_THROW(filtro::condicao(Partida::Mensal, {{}, m, QStringLiteral("A")}), std::invalid_argument) << mau;
        EXPECT_THROW(filtro::condicao(Partida::Mensal, {{}, QStringLiteral("A"), m}), std::invalid_argument) << mau;
        EXPECT_THROW(filtro::condicao(Partida::Financeiro, {m, QStringLiteral("B"), QStringLiteral("A")}),
                     std::invalid_argument)
            << mau;
    }
    // The financial alias is read only when the rows start there.
    EXPECT_NO_THROW(filtro::condicao(Partida::Servidores, {QStringLiteral("X"), QStringLiteral("B"), QStringLiteral("A")}));
}

}  // namespace

}  // namespace test_FiltroServidores
