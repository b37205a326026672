/*
 * Feeds SQL texts to db::parseSqlParams and compares the result with literal expectations.
 * Ordinary statements must come back with their named markers turned into "?", together with the
 * names and the places they fill. Procedural texts must come back unchanged, and the last test
 * looks at the column matched with a marker. No database is opened, so a result depends on the
 * text alone.
 */
#include <gtest/gtest.h>

#include "platform/db/SqlParams.h"

namespace test_SqlParams {

namespace {

struct Case {
    const char* in;
    const char* out;
    QStringList names;
    // positions[i] belongs to names[i] and counts markers from 1, plain "?" included: in "A = :V,
    // B = ? WHERE C = :v" the "?" is marker 2, so V holds {1, 3}. The name keeps the spelling of
    // its first use.
    std::vector<std::vector<int>> positions;
};

TEST(SqlParams, NamedMarkersBecomePositionalOnesOutsideLiteralsAndComments) {
    const Case cases[] = {
        {"SELECT * FROM MENSAL WHERE MES = :MES AND ANO = :ano", "SELECT * FROM MENSAL WHERE MES = ? AND ANO = ?",
         {"MES", "ANO"}, {{1}, {2}}},
        // One name twice is one binding for two markers, mixed with "?".
        {"UPDATE T SET A = :V, B = ? WHERE C = :v", "UPDATE T SET A = ?, B = ? WHERE C = ?", {"V"}, {{1, 3}}},
        {"SELECT ':NAO', 'it''s :NAO' FROM T WHERE X = :SIM", "SELECT ':NAO', 'it''s :NAO' FROM T WHERE X = ?",
         {"SIM"}, {{1}}},
        {"SELECT \"A:B\" FROM T WHERE X = :P", "SELECT \"A:B\" FROM T WHERE X = ?", {"P"}, {{1}}},
        {"SELECT 1 -- :NAO\nFROM T WHERE X = :P /* :NAO ? */", "SELECT 1 -- :NAO\nFROM T WHERE X = ? /* :NAO ? */",
         {"P"}, {{1}}},
        {"SELECT q'{:NAO ' ?}' FROM T WHERE X = :P", "SELECT q'{:NAO ' ?}' FROM T WHERE X = ?", {"P"}, {{1}}},
        {"SELECT A::B FROM T", "SELECT A::B FROM T", {}, {}},
        {"SELECT A FROM T WHERE X = :P_1$ || :p_1$", "SELECT A FROM T WHERE X = ? || ?", {"P_1$"}, {{1, 2}}},
        {"SELECT A FROM T WHERE X = ': 1'", "SELECT A FROM T WHERE X = ': 1'", {}, {}},
    };
    for (const auto& c : cases) {
        const db::ParsedSql p = db::parseSqlParams(QString::fromUtf8(c.in));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(p.names, c.names) << c.in;
        EXPECT_EQ(p.positions, c.positions) << c.in;
    }
}

TEST(SqlParams, PsqlBodiesKeepTheirOwnVariables) {
    const char* psql[] = {
        "CREATE PROCEDURE SP (A INTEGER) RETURNS (B INTEGER) AS BEGIN SELECT X FROM T WHERE Y = :A INTO :B; END",
        "create or alter procedure SP as declare variable V integer; begin V = :V; end",
        "RECREATE TRIGGER TR FOR T BEFORE INSERT AS BEGIN NEW.A = :X; END",
        "  /* c */ ALTER PROCEDURE SP AS BEGIN EXIT; END",
        "EXECUTE BLOCK (P INTEGER = ?) AS DECLARE V INTEGER; BEGIN V = :P; END",
    };
    for (const char* s : psql) {
        // A colon in these bodies refers to a variable of the body itself. Turning ":A" into "?"
        // would change the procedure's code, so even the leading comment and the lower-case form
        // must be recognised.
        const db::ParsedSql p = db::parseSqlParams(QString::fromUtf8(s));
        EXPECT_EQ(p.sql, QString::fromUtf8(s)) << s;
        EXPECT_TRUE(p.names.isEmpty()) << s;
    }
}

TEST(SqlParams, MarkersKnowTheColumnTheyPlainlyFeed) {
    const struct {
        const char* sql;
        // One entry per marker, in order. It is empty where a function wraps either side, as in
        // UPPER(?) or "? = UPPER(E)", and also for LIKE. Quotes around a column name are dropped,
        // and the ':' literal takes no entry.
        QStringList columns;
    } cases[] = {
        {"INSERT INTO FIN (IDSERVIDOR, MES, N_VALOR) VALUES (?, :MES, ?)", {"IDSERVIDOR", "MES", "N_VALOR"}},
        {"INSERT INTO FIN F (A, B, C) VALUES (?, COALESCE(?, 'x'), ?)", {"A", "", "C"}},
        {"UPDATE OR INSERT INTO T (\"Nome\", B) VALUES (?, ?) MATCHING (B)", {"Nome", "B"}},
        {"UPDATE T SET A = ?, B = UPPER(?) WHERE T.C = :C AND ? <= D AND ? = UPPER(E)", {"A", "", "C", "D", ""}},
        {"SELECT X FROM T WHERE NOME LIKE ? OR ':' = ?", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::parseSqlParams(QString::fromUtf8(c.sql)).markerColumns, c.columns) << c.sql;
}

}  // namespace

}  // namespace test_SqlParams
