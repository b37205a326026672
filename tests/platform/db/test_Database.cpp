/*
 * Checks the database layer against a real Firebird engine: how values are converted, stored and
 * read back, how parameters are bound, and how transactions end, wait and see each other's work.
 * Tests that need a database build their own temporary one. A statement belongs to a transaction
 * and is prepared once, then bound, executed and stepped with next() before its columns are read;
 * parameter and column positions start at 1. Writes last only if the transaction commits, so
 * inserts usually sit in a block of their own, and a second attachment is used where the result
 * must come from the database itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Retaining.h"
#include "support/TempDatabase.h"

namespace test_Database {

using db::Blob;
using db::Statement;
using db::Transaction;
using db::Value;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

QString u8(const char* s) { return QString::fromUtf8(s); }

// Runs in a transaction of its own, so it does not count rows that another transaction has yet to
// commit. The table name is joined into the text because SQL takes no parameter in that place.
qint64 countRows(db::Connection& c, const QString& table) {
    Transaction t(c);
    Statement s(t, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    s.execute();
    EXPECT_TRUE(s.next());
    return db::toInt(s.value(1));
}

// ----------------------------------------------------------- every column type

const char* const kTypesTable =
    "CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, VC VARCHAR(20), CH CHAR(6),"
    " N152 NUMERIC(15,2), N156 NUMERIC(15,6), N41 NUMERIC(4,1), N92 NUMERIC(9,2),"
    " I INTEGER, S SMALLINT, BI BIGINT, D DATE, TS TIMESTAMP, DP DOUBLE PRECISION,"
    " TX BLOB SUB_TYPE TEXT, BN BLOB SUB_TYPE 0)";
// This order is shared by the value lists in typedRows() and the column numbers in kScales; a
// column moved here must move there too.
const char* const kColumns = "ID, VC, CH, N152, N156, N41, N92, I, S, BI, D, TS, DP, TX, BN";
// Must match the names in kColumns, the question marks of the INSERT and the length of each value
// list, since the loops index the lists up to it without a check.
constexpr int kColumnCount = 15;
// The scale each NUMERIC column must come back with.
const std::pair<int, int> kScales[] = {{4, 2}, {5, 6}, {6, 1}, {7, 2}};

// One row of TIPOS, as bound and as expected back. When out is given it must hold a value for
// every column, including those that do not change.
struct TypedRow {
    const char* what;
    std::vector<Value> in;
    std::vector<Value> out;  // empty: what went in comes back
};

// Holds the zero byte and everything above 127, so a binary column that stopped at a terminator or
// went through a character set would come back different.
QByteArray allBytes() {
    QByteArray b;
    for (int i = 0; i < 256; ++i) b.append(char(i));
    return b;
}

// The IDs rise from 1 in list order, because the test reads the rows back ordered by ID and pairs
// them with this list. Decimal takes the unscaled number and the scale, so Decimal(123456, 2) is
// 1234.56.
std::vector<TypedRow> typedRows() {
    const Value null;
    QString longText;
    // The piece is 22 characters, so the text reaches 110,000.
    for (int i = 0; i < 5000; ++i) longText += u8("Ação €5 – ü São João; ");  // > several blob segments
    // In the conversion rows a value with too many places is rounded to the column's scale, halves
    // going away from zero: 12.345 becomes 12.35, -0.25 becomes -0.3, and -2.5 in a SMALLINT
    // becomes -3. The double 2.675 must give 2.68 although its binary value lies slightly below
    // the half. Text may use a dot for thousands and a comma for decimals, blanks past a CHAR's
    // width are dropped, and text and bytes convert into each other as Windows-1252. Empty text
    // stays empty and does not become NULL.
    return {
        {"accents, extremes and binary",
         {qint64(1), u8("Atenção"), u8("AB"), Decimal(123456, 2), Decimal(-1234567, 6), Decimal(-5, 1),
          Decimal(2147483647, 2), qint64(-2147483648LL), qint64(-32768), kMax, QDate(2024, 2, 29),
          QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 123)), -0.1, u8("Ação €5 – ü\r\nSão João"),
          Blob{allBytes()}},
         {}},
        {"all NULL",
         {qint64(2), null, null, null, null, null, null, null, null, null, null, null, null, null, null},
         {}},
        {"blanks, zero and the other extremes",
         {qint64(3), u8("São João"), u8("  X"), Decimal(0, 2), Decimal(1, 6), Decimal(9999, 1),
          Decimal(-2147483648LL, 2), qint64(0), qint64(32767), kMin, QDate(1858, 11, 17),
          QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 1e300, longText, Blob{}},
         {}},
        {"lenient conversions round half away from zero",
         {qint64(4), qint64(42), u8("ABCDEF   "), Decimal(12345, 3), u8("1.234,56"), qint64(7), 2.675,
          u8("12"), Decimal(15, 1), u8(" -7 "), u8("2024-01-31"), QDate(2024, 1, 31), Decimal(1, 1),
          Blob{QByteArray("Aten\xE7\xE3o")}, u8("Atenção")},
         {qint64(4), u8("42"), u8("ABCDEF"), Decimal(1235, 2), Decimal(1234560000, 6), Decimal(70, 1),
          Decimal(268, 2), qint64(12), qint64(2), qint64(-7), QDate(2024, 1, 31),
          QDateTime(QDate(2024, 1, 31), QTime(0, 0)), 0.1, u8("Atenção"), Blob{QByteArray("Aten\xE7\xE3o")}}},
        {"negative halves",
         {qint64(5), u8(""), u8(""), Decimal(-12345, 3), u8("-0,0000005"), Decimal(-25, 2), -2.675, Decimal(-5, 1),
          Decimal(-25, 1), Decimal(-15, 1), null, null, null, u8(""), null},
         {qint64(5), u8(""), u8(""), Decimal(-1235, 2), Decimal(-1, 6), Decimal(-3, 1), Decimal(-268, 2),
          qint64(-1), qint64(-3), qint64(-2), null, null, null, u8(""), null}},
    };
}

// Writes the typed rows through one prepared statement, commits, and compares each column on
// another attachment with what was bound or with the converted value.
TEST(Database, EveryColumnTypeRoundTrips) {
    TempDatabase tdb;
    tdb.connection().execute(u8(kTypesTable));
    const auto rows = typedRows();
    {
        Transaction t(tdb.connection());
        Statement ins(t, QStringLiteral("INSERT INTO TIPOS (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(u8(kColumns)));
        ASSERT_EQ(ins.paramCount(), kColumnCount);
        for (const auto& r : rows) {
            // Positions count from 1 and the vector from 0. Every position is bound again for each
            // row, so nothing carries over from the row before.
            for (int i = 0; i < kColumnCount; ++i) ins.bind(i + 1, r.in[size_t(i)]);
            ins.execute();  // one prepared statement, many rows
            EXPECT_EQ(ins.affected(), 1);
        }
        t.commit();
    }
    // A fresh attachment, so nothing can come from a client-side cache.
    auto other = tdb.attachAnother();
    Transaction t(*other);
    Statement sel(t, QStringLiteral("SELECT %1 FROM TIPOS ORDER BY ID").arg(u8(kColumns)));
    sel.execute();
    ASSERT_EQ(sel.columnCount(), kColumnCount);
    for (const auto& r : rows) {
        ASSERT_TRUE(sel.next()) << r.what;
        const auto& expected = r.out.empty() ? r.in : r.out;
        for (int i = 0; i < kColumnCount; ++i)
            EXPECT_EQ(sel.value(i + 1), expected[size_t(i)]) << r.what << ", column " << sel.columnName(i + 1).toStdString();
        // Checks the scale by itself, so that a value of the right amount but the wrong number of
        // places is caught. NULL columns are skipped because std::get would throw on a Value that
        // holds no Decimal.
        for (auto [col, scale] : kScales)
            if (!sel.isNull(col)) {
                EXPECT_EQ(std::get<Decimal>(sel.value(col)).scale(), scale) << r.what << " col " << col;
            }
    }
    // The rows read must also be no more than the rows written.
    EXPECT_FALSE(sel.next());
}

// A plain date or time bound to any temporal column, in a zone whose clocks
// once jumped from midnight to one o'clock: the day's midnight stays midnight.
TEST(Database, PlainDatesAndTimesFillEveryTemporalColumn) {
    // qgetenv gives the same empty result for an unset and an empty variable, so whether it was
    // set is kept separately.
    const QByteArray zonaAntes = qgetenv("TZ");
    const bool tinhaZona = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // Puts the zone back in its destructor, because a failed ASSERT returns from the test early
    // and the changed zone would reach the tests that follow. Declared before the database, it
    // runs after that has closed.
    struct Volta {
        QByteArray zona;
        bool tinha;
        ~Volta() { tinha ? qputenv("TZ", zona) : qunsetenv("TZ"); }
    } volta{zonaAntes, tinhaZona};

    TempDatabase tdb;
    tdb.connection().execute(u8("CREATE TABLE TEMPOS (ID INTEGER NOT NULL PRIMARY KEY, D DATE, T TIME, TS TIMESTAMP)"));
    const QDate virada(2018, 11, 4);   // 00:00 did not exist there that day
    const QTime tarde(13, 45, 30, 250);
    const Value null;
    // A date bound to a TIME gives midnight, and to a TIMESTAMP that day's midnight. A time bound
    // to a TIMESTAMP takes the date 1858-11-17, the engine's day zero.
    const struct {
        const char* what;
        std::vector<Value> in, out;   // D, T, TS
    } casos[] = {
        {"a date", {virada, virada, virada}, {virada, QTime(0, 0), QDateTime(virada, QTime(0, 0))}},
        {"a time", {null, tarde, tarde}, {null, tarde, QDateTime(QDate(1858, 11, 17), tarde)}},
        {"invalid ones are NULL", {QDate(), QTime(), QDate()}, {null, null, null}},
    };
    {
        Transaction t(tdb.connection());
        Statement ins(t, u8("INSERT INTO TEMPOS (ID, D, T, TS) VALUES (?, ?, ?, ?)"));
        qint64 id = 0;
        for (const auto& c : casos) {
            // Numbers the rows in list order, so ORDER BY ID pairs them with the cases again.
            ins.bind(1, ++id);
            for (int i = 0; i < 3; ++i) ins.bind(i + 2, c.in[size_t(i)]);
            ins.execute();
        }
        t.commit();
    }
    Transaction t(tdb.connection());
    Statement sel(t, u8("SELECT D, T, TS FROM TEMPOS ORDER BY ID"));
    sel.execute();
    for (const auto& c : casos) {
        ASSERT_TRUE(sel.next()) << c.what;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sel.value(i + 1), c.out[size_t(i)]) << c.what << ", column " << i + 1;
    }
}

// Looks at the stored bytes, since a round trip alone would also succeed with another encoding
// used both ways. "Atenção" must take 7 bytes, one per letter, where UTF-8 would take 9; "€ – ü"
// takes 5 instead of 10.
TEST(Database, TextIsStoredAsWindows1252Bytes) {
    TempDatabase tdb;
    tdb.connection().execute(u8("CREATE TABLE T (VC VARCHAR(20), CH CHAR(4), TX BLOB SUB_TYPE TEXT)"));
    tdb.connection().execute(u8("INSERT INTO T VALUES (?, ?, ?)"), {u8("Atenção"), u8("ção"), u8("€ – ü")});
    Transaction t(tdb.connection());
    // The cast to OCTETS takes away the character set, so the columns come back as raw bytes in a
    // Blob.
    Statement s(t, u8("SELECT OCTET_LENGTH(VC), CAST(VC AS VARCHAR(20) CHARACTER SET OCTETS),"
                      " CAST(CH AS CHAR(4) CHARACTER SET OCTETS), OCTET_LENGTH(TX) FROM T"));
    s.execute();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.integer(1), 7);
    EXPECT_EQ(s.value(2), Value(Blob{QByteArray("\x41\x74\x65\x6E\xE7\xE3\x6F")}));
    EXPECT_EQ(s.value(3), Value(Blob{QByteArray("\xE7\xE3o ")}));  // CHAR keeps its pad as octets
    EXPECT_EQ(s.integer(4), 5);
}

// Reading shares the QString of a text that repeats; many distinct texts of
// the same length, repeats after other values, and texts too long to share
// must all come back as written.
TEST(Database, RepeatedAndDistinctTextsReadBackExactly) {
    TempDatabase tdb;
    tdb.connection().execute(u8("CREATE TABLE T (ID INTEGER, CODIGO VARCHAR(3), NOME VARCHAR(60), SIGLA CHAR(9))"));
    // 7 and 53 share no factor, so the codes run through 53 different values of three digits
    // before they repeat.
    auto codigo = [](int i) { return QStringLiteral("%1").arg((i * 7) % 53, 3, 10, QLatin1Char('0')); };
    // The length depends on i % 50 and the ending on i % 11, so a name recurs only after 550 rows;
    // the last 50 rows repeat the first 50.
    auto nome = [](int i) {
        return u8("São João ") + QString(i % 50, QChar(u'ç')) + QString::number(i % 11);  // 10 to 61 chars
    };
    // Every fifth row uses its own number and the others cycle through Ç0, Ç1 and Ç2, so the same
    // text returns after different ones. The column is a CHAR(9), yet the texts must come back
    // without its padding.
    auto sigla = [](int i) { return QStringLiteral("Ç%1").arg(i % 5 == 0 ? i : i % 3); };
    const int rows = 600;
    {
        Transaction t(tdb.connection());
        Statement ins(t, u8("INSERT INTO T VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < rows; ++i) {
            ins.bind(1, qint64(i));
            ins.bind(2, codigo(i));
            ins.bind(3, nome(i));
            ins.bind(4, sigla(i));
            ins.execute();
        }
        t.commit();
    }
    Transaction t(tdb.connection());
    Statement sel(t, u8("SELECT ID, CODIGO, NOME, SIGLA FROM T ORDER BY ID"));
    sel.execute();
    int seen = 0;
    while (sel.next()) {
        const int i = int(sel.integer(1));
        // The ID must equal the count of rows read so far, which catches a skipped, doubled or
        // misplaced row; the check after the loop catches a read that ends early.
        ASSERT_EQ(i, seen++);
        ASSERT_EQ(sel.value(2), Value(codigo(i))) << i;
        ASSERT_EQ(sel.text(3), nome(i)) << i;
        ASSERT_EQ(sel.value(4), Value(sigla(i))) << i;
    }
    EXPECT_EQ(seen, rows);
}

TEST(Database, AStatementNeedsItsTransactionOpen) {
    TempDatabase tdb;
    tdb.connection().execute(u8("CREATE TABLE T (ID INTEGER)"));
    Transaction t(tdb.connection());
    Statement ins(t, u8("INSERT INTO T VALUES (?)"));
    ins.bind(1, qint64(1));
    ins.execute();
    t.commit();
    // The commit closes the transaction for statements already prepared on it and for new ones
    // alike. The count of 1 then shows that the refused execute added no row.
    EXPECT_THROW(ins.execute(), db::DbError);
    EXPECT_THROW(Statement(t, u8("SELECT 1 FROM RDB$DATABASE")), db::DbError);
    EXPECT_EQ(countRows(tdb.connection(), u8("T")), 1);
}

// The engine refuses a lock time-out past 32767 s in every transaction it
// would start; a longer setting waits that long instead.
TEST(Database, ALockTimeoutLongerThanTheEngineTakesStillStartsTransactions) {
    TempDatabase tdb;
    db::ConnectParams p = tdb.params();
    for (const int seconds : {32767, 100000}) {
        SCOPED_TRACE(seconds);
        p.lockTimeoutSeconds = seconds;
        auto c = db::Connection::attach(p);
        EXPECT_NO_THROW(c->execute(u8("SELECT 1 FROM RDB$DATABASE")));
        // The transaction's own setting is a second way for the number to reach the engine, so it
        // is tried as well as the connection's.
        db::TransactionOptions own;
        own.lockTimeoutSeconds = seconds;
        EXPECT_NO_THROW(Transaction(*c, own).commit());
    }
}

// No transaction of the program waits for good: a connection that names no
// time-out (or 0) takes the layer's default, and a transaction's own wins.
TEST(Database, EveryTransactionThatWaitsHasALockTimeout) {
    // Has to equal the default of the connection layer; change both together.
    constexpr qint64 kPadrao = 15;
    TempDatabase tdb;
    // Asks the engine's monitoring table about the very transaction that runs the query, so the
    // result is the time-out in force and not the one requested.
    auto timeoutOf = [](db::Connection& c, const db::TransactionOptions& o) {
        Transaction t(c, o);
        Statement s(t, u8("SELECT MON$LOCK_TIMEOUT FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION"));
        s.execute();
        EXPECT_TRUE(s.next());
        return s.integer(1);
    };
    // Zero and negative numbers count as not set: -5 on the connection with 0 on the transaction
    // gives 15. With 7 and 3 the transaction's 3 wins, and with 7 and 0 the connection's 7
    // applies.
    const struct {
        std::optional<int> conexao;   // nullopt: as ConnectParams leaves it
        int transacao;
        qint64 esperado;
    } casos[] = {
        {std::nullopt, 0, kPadrao},
        {0, 0, kPadrao},
        {-5, 0, kPadrao},
        {7, 0, 7},
        {7, 3, 3},
        {0, 2, 2},
    };
    for (const auto& c : casos) {
        // The -999 only labels the case without a setting in the trace; the connection gets the
        // default of ConnectParams.
        SCOPED_TRACE(c.conexao.value_or(-999));
        db::ConnectParams p = tdb.params();
        p.lockTimeoutSeconds = c.conexao.value_or(db::ConnectParams{}.lockTimeoutSeconds);
        auto conn = db::Connection::attach(p);
        db::TransactionOptions o;
        o.lockTimeoutSeconds = c.transacao;
        EXPECT_EQ(timeoutOf(*conn, o), c.esperado);
    }
}

// A table whose rows were changed, dropped and made again, then filled: in
// rounds, as a benchmark does. With the embedded engine's garbage collector
// cleaning the dropped table's old versions in the background, a round now
// and then never returned from the INSERT (or the CREATE), or the engine
// stopped at a consistency check; every round must finish.
TEST(Database, ATableChangedDroppedAndMadeAgainIsFilledAgainInEveryRound) {
    TempDatabase tdb;
    db::Connection& c = tdb.connection();
    constexpr int kRounds = 12;
    constexpr int kRowsPerRound = 3000;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // The first round has no table to drop.
        if (round > 0) c.execute(u8("DROP TABLE GIRO"));
        c.execute(u8("CREATE TABLE GIRO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(100), VALOR NUMERIC(15,2))"));
        {
            // The block ends the insert's statement and transaction, so the update below starts on
            // committed rows.
            Transaction t(c);
            Statement ins(t, u8("INSERT INTO GIRO (ID, NOME, VALOR) VALUES (?, ?, ?)"));
            for (int i = 1; i <= kRowsPerRound; ++i) {
                ins.bind(1, qint64(i));
                ins.bind(2, QStringLiteral("SERVIDOR %1").arg(i));
                ins.bind(3, Decimal::fromCents(i * 101));
                ins.execute();
            }
            t.commit();
        }
        Transaction t(c);
        // Changes every row after its insert was committed, which leaves older row versions behind
        // for the next round's DROP TABLE to deal with.
        Statement upd(t, u8("UPDATE GIRO SET NOME = ?, VALOR = ? WHERE ID = ?"));
        for (int i = 1; i <= kRowsPerRound; ++i) {
            upd.bind(1, QStringLiteral("SERVIDORA %1").arg(i));
            upd.bind(2, Decimal::fromCents(i * 103));
            upd.bind(3, qint64(i));
            upd.execute();
            // Each ID exists exactly once; a count of 0 would mean that a row of this round's fill
            // is missing.
            ASSERT_EQ(upd.affected(), 1);
        }
        t.commit();
        ASSERT_EQ(countRows(c, u8("GIRO")), kRowsPerRound);
    }
}

// Reads one filled row and one of NULLs through the typed readers, which also convert: text() of
// the NUMERIC gives "-1.50" with both places, and decimal() of the INTEGER gives 9 with scale 0.
TEST(Database, TypedReadersMatchValues) {
    TempDatabase tdb;
    tdb.connection().execute(u8("CREATE TABLE T (A VARCHAR(10), B CHAR(5), N NUMERIC(15,2), I INTEGER, D DATE)"));
    tdb.connection().execute(u8("INSERT INTO T VALUES (?, ?, ?, ?, ?)"),
                             {u8("São"), u8("ab"), Decimal(-150, 2), qint64(9), QDate(2020, 5, 1)});
    tdb.connection().execute(u8("INSERT INTO T VALUES (NULL, NULL, NULL, NULL, NULL)"));
    Transaction t(tdb.connection());
    // NULLS LAST fixes the filled row as the first; N is selected twice so that one copy can be
    // looked up by its alias.
    Statement s(t, u8("SELECT A, B, N, I, D, N AS TEXTO FROM T ORDER BY I NULLS LAST"));
    s.execute();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.text(1), u8("São"));
    EXPECT_EQ(s.text(2), u8("ab"));
    EXPECT_EQ(s.decimal(3), Decimal(-150, 2));
    EXPECT_EQ(s.text(3), u8("-1.50"));
    EXPECT_EQ(s.integer(4), 9);
    EXPECT_EQ(s.decimal(4), Decimal(9, 0));
    EXPECT_EQ(s.date(5), QDate(2020, 5, 1));
    EXPECT_EQ(s.value(u8("texto")), Value(Decimal(-150, 2)));
    // Names are matched without regard to case. An unknown name gives 0, which can't be a column
    // because positions start at 1.
    EXPECT_EQ(s.columnIndex(u8("i")), 4);
    EXPECT_EQ(s.columnIndex(u8("nada")), 0);
    ASSERT_TRUE(s.next());
    // On NULL the readers return an empty text, zero or an invalid date and do not fail, so only
    // isNull() tells a NULL from a real zero or empty text.
    EXPECT_TRUE(s.isNull(1));
    EXPECT_EQ(s.text(1), QString());
    EXPECT_EQ(s.integer(4), 0);
    EXPECT_EQ(s.decimal(3), Decimal());
    EXPECT_FALSE(s.date(5).isValid());
    EXPECT_FALSE(s.next());
}

// ------------------------------------------------------------ parameters

class PeriodRows : public ::testing::Test {
protected:
    // The rows added to the five of SetUp, by IDSERVIDOR.
    static QStringList fixtureRows(db::Connection& c) {
        // The five rows of SetUp all have a month, so a NULL month marks those a test inserted
        // with IDSERVIDOR alone.
        Transaction t(c, {.readOnly = true});
        Statement s(t, u8("SELECT IDSERVIDOR FROM FIN WHERE MES IS NULL ORDER BY IDSERVIDOR"));
        s.execute();
        QStringList out;
        while (s.next()) out << s.text(1);
        return out;
    }
    // The tests rely on these totals: 2024 has four rows worth 2350 cents, two of them in month 01
    // worth 350, and 2023 has one row worth 800. Server 1 owns three of the five rows.
    void SetUp() override {
        db::Connection& c = tdb.connection();
        c.execute(u8("CREATE TABLE FIN (IDSERVIDOR VARCHAR(8), MES VARCHAR(2), ANO VARCHAR(4), N_VALOR NUMERIC(15,2))"));
        const struct {
            const char *id, *mes, *ano;
            qint64 cents;
        } rows[] = {{"1", "01", "2024", 100}, {"2", "01", "2024", 250},  {"1", "02", "2024", 400},
                    {"1", "01", "2023", 800}, {"3", "12", "2024", 1600}};
        Transaction t(c);
        Statement ins(t, u8("INSERT INTO FIN VALUES (:ID, :MES, :ANO, :VALOR)"));
        for (const auto& r : rows) {
            ins.bind(u8("ID"), u8(r.id));
            ins.bind(u8("MES"), u8(r.mes));
            ins.bind(u8("ANO"), u8(r.ano));
            ins.bind(u8("VALOR"), Decimal::fromCents(r.cents));
            ins.execute();
        }
        t.commit();
    }
    TempDatabase tdb;
};

// The two names fill three places in the statement: :MES appears twice but is listed and bound
// once. paramNames() gives the different names in order of first use, while paramCount() counts
// the places.
TEST_F(PeriodRows, ANameUsedTwiceIsBoundOnce) {
    Transaction t(tdb.connection());
    Statement s(t, u8("SELECT COUNT(*), SUM(N_VALOR) FROM FIN WHERE ANO = :ANO AND (MES = :MES OR :MES = '00')"));
    EXPECT_EQ(s.paramNames(), QStringList({u8("ANO"), u8("MES")}));
    EXPECT_EQ(s.paramCount(), 3);
    const struct {
        const char *ano, *mes;
        qint64 count, cents;
    } cases[] = {{"2024", "01", 2, 350}, {"2024", "00", 4, 2350}, {"2023", "01", 1, 800}, {"2022", "00", 0, 0}};
    for (const auto& c : cases) {
        // The names are bound in another case than the statement writes them and must still be
        // found.
        s.bind(u8("ano"), u8(c.ano));
        s.bind(u8("Mes"), u8(c.mes));
        s.execute();
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.integer(1), c.count) << c.ano << "/" << c.mes;
        // For 2022 no row matches, so SUM is NULL and reads as 0 cents. Month '00' makes the
        // second half of the OR true for every row, which selects the whole year.
        EXPECT_EQ(s.decimal(2).cents(), c.cents) << c.ano << "/" << c.mes;
    }
}

TEST_F(PeriodRows, BindingsStayUntilReboundOrCleared) {
    Transaction t(tdb.connection());
    Statement ins(t, u8("INSERT INTO FIN (IDSERVIDOR, MES, ANO, N_VALOR) VALUES (?, ?, ?, ?)"));
    ins.bind(1, u8("9"));
    ins.bind(2, u8("03"));
    ins.bind(3, u8("2025"));
    ins.bind(4, Decimal::fromCents(5));
    ins.execute();
    ins.bind(1, u8("10"));  // only the key changes
    ins.execute();
    // Clearing leaves every parameter NULL, so row 11 gets only its key. Its year is NULL too,
    // which is why the query below also asks for ANO IS NULL.
    ins.clearBindings();
    ins.bind(1, u8("11"));
    ins.execute();
    // IDSERVIDOR is text, so the order is 10, 11, 9.
    Statement s(t, u8("SELECT IDSERVIDOR, MES, N_VALOR FROM FIN WHERE ANO = '2025' OR ANO IS NULL ORDER BY 1"));
    s.execute();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.text(1), u8("10"));
    EXPECT_EQ(s.text(2), u8("03"));
    EXPECT_EQ(s.decimal(3).cents(), 5);
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.text(1), u8("11"));
    EXPECT_TRUE(s.isNull(2));
    EXPECT_TRUE(s.isNull(3));
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.text(1), u8("9"));
    EXPECT_FALSE(s.next());
}

TEST_F(PeriodRows, AffectedRowsCountWhatWasTouched) {
    db::Connection& c = tdb.connection();
    EXPECT_EQ(c.execute(u8("UPDATE FIN SET N_VALOR = N_VALOR + ? WHERE ANO = ?"), {Decimal::fromCents(1), u8("2024")}), 4);
    EXPECT_EQ(c.execute(u8("UPDATE FIN SET N_VALOR = 0 WHERE ANO = '1999'")), 0);
    Transaction t(c);
    Statement del(t, u8("DELETE FROM FIN WHERE IDSERVIDOR = :ID"));
    del.bind(u8("ID"), u8("1"));
    del.execute();
    EXPECT_EQ(del.affected(), 3);
    // The count belongs to the latest execute and does not add up: the same DELETE finds nothing
    // the second time and gives 0.
    del.execute();
    EXPECT_EQ(del.affected(), 0);
    t.commit();
    EXPECT_EQ(countRows(c, u8("FIN")), 2);
    // Two rows are left to read, but a SELECT changes none and so counts 0.
    EXPECT_EQ(c.execute(u8("SELECT * FROM FIN")), 0);
}

TEST_F(PeriodRows, SingletonResultsComeBackAsOneRow) {
    // The colons in the body mark the procedure's own variables and must reach the engine
    // unchanged, not be taken for parameters.
    tdb.connection().execute(u8("CREATE PROCEDURE SOMA (ANO VARCHAR(4)) RETURNS (TOTAL NUMERIC(15,2)) AS "
                                "BEGIN SELECT SUM(N_VALOR) FROM FIN WHERE ANO = :ANO INTO :TOTAL; END"));
    Transaction t(tdb.connection());
    Statement p(t, u8("EXECUTE PROCEDURE SOMA(:ANO)"));
    p.bind(u8("ANO"), u8("2024"));
    p.execute();
    // A procedure call and an INSERT with RETURNING hand back their single row without a cursor;
    // next() must still offer it once and then report the end, so callers can read it like a
    // query.
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(1), Value(Decimal(2350, 2)));
    EXPECT_FALSE(p.next());
    Statement r(t, u8("INSERT INTO FIN (IDSERVIDOR, N_VALOR) VALUES (?, ?) RETURNING N_VALOR * 2"));
    r.bind(1, u8("7"));
    // The text 0,25 is stored as 0.25, and RETURNING doubles it to 0.50.
    r.bind(2, u8("0,25"));
    r.execute();
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.decimal(1), Decimal(50, 2));
}

// ------------------------------------------------------------ transactions

TEST_F(PeriodRows, RollbackAndTheDestructorUndoCommitKeeps) {
    db::Connection& c = tdb.connection();
    auto insertOne = [](Transaction& t) {
        Statement s(t, u8("INSERT INTO FIN (IDSERVIDOR) VALUES ('X')"));
        s.execute();
    };
    {
        Transaction t(c);
        insertOne(t);
        t.rollback();
        // After the rollback the transaction is closed, not restarted.
        EXPECT_FALSE(t.active());
    }
    EXPECT_EQ(countRows(c, u8("FIN")), 5);
    {
        // The same insert with neither commit nor rollback: leaving the block destroys the
        // transaction, which must undo the row and leave the five.
        Transaction t(c);
        insertOne(t);
    }  // never committed
    EXPECT_EQ(countRows(c, u8("FIN")), 5);
    {
        Transaction t(c);
        insertOne(t);
        t.commit();
        // A transaction ends once; a second commit is an error and not a silent success.
        EXPECT_THROW(t.commit(), db::DbError);
    }
    auto other = tdb.attachAnother();
    EXPECT_EQ(countRows(*other, u8("FIN")), 6);
}

TEST_F(PeriodRows, RetainingKeepsTheStatementsAndSettlesOnlyWhatCameBefore) {
    db::Connection& c = tdb.connection();
    auto other = tdb.attachAnother();
    Transaction t(c);
    // One prepared statement serves all three inserts. A is settled by the first retaining commit,
    // B is undone by the retaining rollback, and C is settled by the second commit, so the other
    // attachment sees A and C.
    Statement ins(t, u8("INSERT INTO FIN (IDSERVIDOR) VALUES (?)"));
    ins.bind(1, u8("A"));
    ins.execute();
    db::commitRetaining(t);
    // Unlike commit(), the retaining form leaves the transaction open, which is what keeps the
    // prepared statement usable.
    EXPECT_TRUE(t.active());
    EXPECT_EQ(countRows(*other, u8("FIN")), 6);   // settled, visible elsewhere
    ins.bind(1, u8("B"));
    ins.execute();                                 // the same prepared statement
    db::rollbackRetaining(t);
    ins.bind(1, u8("C"));
    ins.execute();
    db::commitRetaining(t);
    EXPECT_EQ(fixtureRows(*other), (QStringList{u8("A"), u8("C")}));
    // A row held across a retaining commit is released by it.
    Statement up(t, u8("UPDATE FIN SET N_VALOR = 1 WHERE IDSERVIDOR = 'A'"));
    up.execute();
    db::commitRetaining(t);
    // Without waiting, an update of a row still held would fail at once instead of blocking the
    // test.
    Transaction outra(*other, {.wait = false});
    Statement held(outra, u8("UPDATE FIN SET N_VALOR = 2 WHERE IDSERVIDOR = 'A'"));
    EXPECT_NO_THROW(held.execute());
    outra.commit();
    t.commit();
    // The plain commit has closed the transaction, so there is nothing left to retain and both
    // calls must throw.
    EXPECT_THROW(db::commitRetaining(t), db::DbError);
    EXPECT_THROW(db::rollbackRetaining(t), db::DbError);
}

TEST_F(PeriodRows, ReadCommittedSeesWhatOthersCommitMeanwhile) {
    auto other = tdb.attachAnother();
    // With default options a transaction is read committed: each execute sees what is committed by
    // then. The count stays 5 while the delete is pending, without waiting for the writer, and
    // drops to 1 afterwards, when only the 2023 row is left.
    Transaction reader(*other);
    Statement count(reader, u8("SELECT COUNT(*) FROM FIN"));
    count.execute();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(1), 5);
    {
        Transaction writer(tdb.connection());
        Statement s(writer, u8("DELETE FROM FIN WHERE ANO = '2024'"));
        s.execute();
        count.execute();
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.integer(1), 5);  // not yet committed
        writer.commit();
    }
    // The statement has to be executed again; the result already read does not change by itself.
    count.execute();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(1), 1);  // the same reader transaction, after the commit
}

TEST_F(PeriodRows, ASnapshotSeesTheDatabaseAsItWasWhenItStarted) {
    auto other = tdb.attachAnother();
    // Both kinds, read-only or not: the one that starts before the commit
    // keeps the rows it started with, on a second statement too.
    for (db::TransactionOptions o : {db::snapshotRead(), db::TransactionOptions{.snapshot = true}}) {
        Transaction reader(*other, o);
        // Prepares a new statement for every count, so an unchanged result comes from the
        // transaction's snapshot and not from an older cursor. The -1 stands for no row at all,
        // which no COUNT can give.
        auto count = [&reader](const char* sql) {
            Statement s(reader, u8(sql));
            s.execute();
            return s.next() ? s.integer(1) : -1;
        };
        EXPECT_EQ(count("SELECT COUNT(*) FROM FIN WHERE ANO = '2024'"), 4);
        {
            Transaction writer(tdb.connection());
            Statement s(writer, u8("INSERT INTO FIN VALUES ('9', '03', '2024', 1.00)"));
            s.execute();
            writer.commit();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM FIN WHERE ANO = '2024'"), 4);
        EXPECT_EQ(count("SELECT COUNT(*) FROM FIN WHERE IDSERVIDOR = '9'"), 0);
        reader.commit();
        // Same options, but started after the writer's commit, so its snapshot includes the new
        // row.
        Transaction later(*other, o);
        Statement s(later, u8("SELECT COUNT(*) FROM FIN WHERE IDSERVIDOR = '9'"));
        s.execute();
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.integer(1), 1);   // a snapshot started after the commit sees it
        later.commit();
        // Removes the row so that the second kind of snapshot also starts from four rows in 2024.
        tdb.connection().execute(u8("DELETE FROM FIN WHERE IDSERVIDOR = '9'"));
    }
    // A read-only snapshot writes nothing.
    Transaction ro(*other, db::snapshotRead());
    // Preparing and executing are in one expression, so the test holds whichever of the two is
    // refused.
    EXPECT_THROW(Statement(ro, u8("DELETE FROM FIN")).execute(), db::DbError);
}

// ------------------------------------------------------------ Value helpers

TEST(DbValue, ConversionsAreLenientWhereNatural) {
    EXPECT_EQ(db::toText(Value()), QString());
    EXPECT_EQ(db::toText(Value(Decimal(-5, 2))), u8("-0.05"));
    EXPECT_EQ(db::toText(Value(QDate(2024, 3, 1))), u8("2024-03-01"));
    EXPECT_EQ(db::toInt(Value(u8(" 12 "))), 12);
    // 2.5 rounds away from zero to 3, the same rule the bound values follow.
    EXPECT_EQ(db::toInt(Value(Decimal(25, 1))), 3);
    EXPECT_EQ(db::toInt(Value()), 0);
    EXPECT_EQ(db::toDecimal(Value(u8("1.234,56"))), Decimal(123456, 2));
    EXPECT_EQ(db::toDecimal(Value(qint64(3))), Decimal(3, 0));
    // Text dates are also taken day first, besides the year-first form that toText() writes.
    EXPECT_EQ(db::toDate(Value(u8("31/01/2024"))), QDate(2024, 1, 31));
    EXPECT_EQ(db::toDate(Value(QDateTime(QDate(2024, 1, 31), QTime(10, 0)))), QDate(2024, 1, 31));
    EXPECT_FALSE(db::toDate(Value()).isValid());
    EXPECT_TRUE(db::isNull(Value()));
    // Empty text is a value, not NULL, although toText() of a NULL compares equal to it; code that
    // must tell them apart has to ask isNull().
    EXPECT_FALSE(db::isNull(Value(u8(""))));
}

}  // namespace

}  // namespace test_Database
