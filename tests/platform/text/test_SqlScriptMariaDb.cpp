// Scripts of the SQL-script writer loaded into a real MariaDB server: what
// a text holds comes back as one value, whatever it holds, and a script past
// one statement's limit loads whole.
#include <gtest/gtest.h>

#include "platform/text/SqlScript.h"
#include "support/MariaDb.h"

namespace test_SqlScriptMariaDb {

using sqlscript::Value;

namespace {

// The first row belongs to the period the script deletes and must be gone afterwards; the second
// is of another month and must survive.
const QByteArray kTable =
    "CREATE TABLE t (MATRICULA VARCHAR(8) NOT NULL, MES INT, ANO INT, NOME VARCHAR(2000),"
    " N_VALOR DECIMAL(15,2));\n"
    "INSERT INTO t VALUES ('00000001', 3, 2019, 'VELHA', 1.00), ('00000009', 4, 2019, 'OUTRO MES', 2.00);\n";

// The order of these names must match the order of values added in scriptFor, as the tuples carry
// no names.
sqlscript::Head head() {
    return {QStringLiteral("INSERT INTO t("),
            {QStringLiteral("MATRICULA"), QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("NOME"),
             QStringLiteral("N_VALOR")},
            sqlscript::HeadLayout::RightAligned,
            31};
}

// Builds the script for period 03/2019, one row for each name. Row numbers start at 00000001 in
// the order of the list, and the amounts rise by one cent from -12.50, so a row that is swapped or
// lost shows in two columns.
sqlscript::Script scriptFor(const QStringList& names, qsizetype limit = sqlscript::kStatementLimit) {
    const auto del = sqlscript::deleteLine(QStringLiteral("t"), {{QStringLiteral("MES"), Value::digits("03")},
                                                                 {QStringLiteral("ANO"), Value::digits("2019")}});
    sqlscript::Script s(*del, head(), limit);
    for (int i = 0; i < names.size(); ++i) {
        const QString id = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        EXPECT_TRUE(s.add({Value::text(id), Value::digits("03"), Value::digits("2019"), Value::text(names[i]),
                           Value::money(Decimal::fromCents(-1250 + i))},
                          id));
    }
    return s;
}

}  // namespace

TEST(SqlScriptMariaDb, ValuesReadBackAsTheEscapingRulesSayInBothServerModes) {
    MARIADB_OR_SKIP();
    const QStringList names{QString::fromUtf8("D'ÁVILA"), QString::fromUtf8("NUÑEZ D’ÁVILA"), QStringLiteral("C:\\x"),
                            QStringLiteral("a\r\nb"), QStringLiteral("x'); DELETE FROM t; --"),
                            QStringLiteral("fim \\"), QStringLiteral("\\'")};
    // What the server should hold when the backslash escapes: accents and curly quotes made plain,
    // the line break two blanks. A text ending in a backslash matters most, for a single one would
    // escape the closing quote.
    const QStringList stored{"D'AVILA", "NUNEZ D'AVILA", "C:\\x", "a  b", "x'); DELETE FROM t; --", "fim \\", "\\'"};
    const sqlscript::Script s = scriptFor(names);

    struct Mode {
        const char* sqlMode;
        bool backslashEscapes;
    } modes[] = {{"", true}, {"NO_BACKSLASH_ESCAPES", false}};
    for (const Mode& m : modes) {
        // Each mode starts with its own database object and table, so rows of the first pass
        // cannot satisfy the second.
        testsupport::MariaDb db;
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        ASSERT_TRUE(db.run(kTable)) << db.error().toStdString();
        ASSERT_TRUE(db.run(s.bytes(), QString::fromLatin1(m.sqlMode))) << m.sqlMode << db.error().toStdString();
        const auto rows = db.rows("SELECT MATRICULA, MES, NOME, N_VALOR FROM t ORDER BY MATRICULA");
        ASSERT_EQ(rows.size(), names.size() + 1) << m.sqlMode;   // the period replaced, April kept
        for (int i = 0; i < names.size(); ++i) {
            QString expected = stored[i];
            // With NO_BACKSLASH_ESCAPES the server keeps both backslashes of the literal, so the
            // stored text has them doubled. That is the accepted price of one script for both
            // modes.
            if (!m.backslashEscapes) expected.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
            EXPECT_EQ(rows[i][0], QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'))) << m.sqlMode;
            // MES is an INT column, so the bare 03 of the script comes back as 3.
            EXPECT_EQ(rows[i][1], "3");
            EXPECT_EQ(rows[i][2], expected) << m.sqlMode << " row " << i;
            EXPECT_EQ(rows[i][3], sqlscript::amount(Decimal::fromCents(-1250 + i)));
        }
        EXPECT_EQ(rows.back()[0], "00000009");
    }
}

TEST(SqlScriptMariaDb, AScriptPastOneStatementsLimitLoadsWhole) {
    MARIADB_OR_SKIP();
    QStringList names;
    // Each name is a little over 900 characters, which makes 2400 rows pass two full statements
    // and need a third, yet fits the 2000 of the column.
    for (int i = 0; i < 2400; ++i) names << QStringLiteral("NOME %1 ").arg(i) + QString(900, 'x');
    const sqlscript::Script s = scriptFor(names);
    ASSERT_GT(s.bytes().size(), 2 * sqlscript::kStatementLimit);
    EXPECT_EQ(s.statements(), 3);
    testsupport::MariaDb db;
    ASSERT_TRUE(db.run(kTable)) << db.error().toStdString();
    // A server that takes a statement of 1.5 MiB at the most: the whole
    // script would not pass as one statement, each of its statements does.
    ASSERT_TRUE(db.run("SET GLOBAL max_allowed_packet = 1572864;")) << db.error().toStdString();
    const bool loaded = db.run(s.bytes());
    // The error text is taken before the next run can replace it, and the packet size is put back
    // before the assertion, which on failure would leave the test with the server still at the
    // small value.
    const QString why = db.error();
    db.run("SET GLOBAL max_allowed_packet = 16777216;");
    ASSERT_TRUE(loaded) << why.toStdString();
    // The count filters on the month because the April row stays in the table.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM t WHERE MES = 3"), "2400");
    // The last row shows that the final statement arrived whole: number 00002400 holds the name
    // made with 2399.
    EXPECT_EQ(db.value("SELECT NOME FROM t WHERE MATRICULA = '00002400'"), names.back());
}

}  // namespace test_SqlScriptMariaDb
