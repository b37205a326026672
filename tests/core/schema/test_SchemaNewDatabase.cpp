// A new database: every documented table and column with its type, the keys,
// the audit procedures' signatures, and the seed rows.
#include <gtest/gtest.h>
#include <sodium.h>

#include <memory>

#include "SchemaCatalog.h"
#include "SchemaTestSupport.h"

namespace test_SchemaNewDatabase {

using namespace schematest;

namespace {

// Holds one new database, its structure as read from the catalog and the expected list, all made
// once for the suite. The tests only read them, so their order does not matter.
class NewDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Kept so that the stored password hash can be compared with the one handed to the schema
        // code.
        user_ = new schema::FirstUser(firstUser());
        db_ = new fixtures::TestDatabase(newDatabase());
        structure_ = new Structure(readStructure(db_->connection()));
        expected_ = new Expected(readExpected());
    }
    static void TearDownTestSuite() {
        delete structure_;
        delete expected_;
        delete user_;
        delete db_;
    }
    static db::Connection& conn() { return db_->connection(); }

    static fixtures::TestDatabase* db_;
    static schema::FirstUser* user_;
    static Structure* structure_;
    static Expected* expected_;
};

fixtures::TestDatabase* NewDatabase::db_ = nullptr;
schema::FirstUser* NewDatabase::user_ = nullptr;
Structure* NewDatabase::structure_ = nullptr;
Expected* NewDatabase::expected_ = nullptr;

// Turns columns into sorted lines such as "CARGOS X INTEGER". Position and notNull are left out:
// the lines compare only table, name and type.
QStringList columnLines(const std::vector<Column>& columns) {
    QStringList out;
    for (const Column& c : columns) out << c.table + u' ' + c.name + u' ' + c.type;
    out.sort();
    return out;
}

TEST_F(NewDatabase, HoldsEveryDocumentedColumnWithItsType) {
    const QStringList actual = columnLines(structure_->columns);
    const QStringList expected = columnLines(expected_->columns);
    // Differences are taken in both directions. A column with the wrong type shows up in both,
    // once with the documented type here and once with the actual type below.
    EXPECT_EQ(missingFrom(expected, actual), QStringList()) << "documented but missing or typed otherwise";
    EXPECT_EQ(missingFrom(actual, expected), QStringList()) << "in the database but documented nowhere";
    EXPECT_EQ(structure_->tables(), expected_->tables());
}

TEST_F(NewDatabase, KeysAreTheDocumentedOnesAndKeyColumnsAreRequired) {
    EXPECT_EQ(structure_->primaryKeys, expected_->primaryKeys);
    for (const Column& c : structure_->columns) {
        // A table without a primary key yields an empty string, whose split holds no column name,
        // so none of its columns is checked.
        const QStringList key = structure_->primaryKeys.value(c.table).split(u',');
        if (key.contains(c.name)) {
            EXPECT_TRUE(c.notNull) << c.table.toStdString() << "." << c.name.toStdString();
        }
    }
    QStringList fks;
    // The expected list has no rules in its lines; each foreign key is required to cascade on both
    // update and delete, so the two words are appended to match the format of Structure.
    for (const QString& f : expected_->foreignKeys) fks << f + QStringLiteral(" CASCADE CASCADE");
    // Sorted as a copy, which leaves the shared structure_ as it was read.
    QStringList actual = structure_->foreignKeys;
    actual.sort();
    fks.sort();
    EXPECT_EQ(actual, fks);
}

TEST_F(NewDatabase, AuditProceduresTakeAndGiveTheDocumentedParameters) {
    // The lists are compared in order, because callers that bind by position depend on the order
    // of the parameters.
    EXPECT_EQ(structure_->procedureParameters, expected_->procedureParameters);
}

TEST_F(NewDatabase, SystemEventsCarryTheirTypesAndPriorities) {
    struct Row {
        const char* code;
        const char* name;
        const char* type;
        int priority;
    };
    // Must stay in ascending order of code: the query sorts by IDEVENTO and the loop reads one row
    // for each entry, so an entry out of place would fail against its neighbour's row.
    const Row expected[] = {
        {"100", "Salário base", "C", 0},
        {"101", "Vencimentos", "C", 0},
        {"102", "Subsídios", "C", 0},
        {"103", "Comissão de cargo", "C", 0},
        {"191", "Anuênio", "C", 2},
        {"192", "Triênio", "C", 2},
        {"193", "Quinquênio", "C", 2},
        {"194", "Decênio", "C", 2},
        {"200", "Décimo terceiro", "C", 2},
        {"887", "Salário Maternidade - RPPS", "C", 0},
        {"888", "Salário Maternidade - INSS", "C", 3},
        {"897", "Salário Família - RPPS", "C", 3},
        {"898", "Salário Família - INSS", "C", 3},
        {"991", "Faltas", "D", 3},
        {"994", "RPPS Décimo", "D", 6},
        {"995", "INSS Décimo", "D", 6},
        {"996", "IRRF Décimo", "D", 9},
        {"997", "RPPS", "D", 6},
        {"998", "INSS", "D", 6},
        {"999", "IRRF", "D", 9},
    };
    db::Transaction tr(conn());
    // The eight flags are joined into one string so that a single comparison covers them. In SQL a
    // NULL operand makes the whole || result NULL, so an unset flag cannot pass as "N".
    db::Statement st(tr, QStringLiteral(
        "SELECT IDEVENTO, EVENTO, TIPO, PRIORIDADE, AUTOMATICO, CONSIGNADO || CONSIGNAVEL || DEDUZCONSIG"
        " || PRAZADO || TIRASEFIP || SIOPE || DEDUZSEFIP || BASEHORAEXTRA FROM EVENTOS ORDER BY IDEVENTO"));
    st.execute();
    for (const Row& r : expected) {
        // ASSERT ends the test here, since without a row there are no values to read.
        ASSERT_TRUE(st.next()) << "missing event " << r.code;
        EXPECT_EQ(db::toText(st.value(1)), QString::fromLatin1(r.code));
        // Names carry accents and are decoded as UTF-8; codes and types are plain ASCII.
        EXPECT_EQ(db::toText(st.value(2)), QString::fromUtf8(r.name)) << r.code;
        EXPECT_EQ(db::toText(st.value(3)), QString::fromLatin1(r.type)) << r.code;
        EXPECT_EQ(db::toInt(st.value(4)), r.priority) << r.code;
        EXPECT_EQ(db::toText(st.value(5)), QStringLiteral("S")) << r.code;
        EXPECT_EQ(db::toText(st.value(6)), QStringLiteral("NNNNNNNN")) << r.code;
    }
    EXPECT_FALSE(st.next()) << "more events than the twenty of the system";
}

TEST_F(NewDatabase, SixBondsTheListingsSelectBy) {
    db::Transaction tr(conn());
    // The order is fixed by the query because the rows are compared as a list, codes included.
    db::Statement st(tr, QStringLiteral("SELECT IDVINCULO, VINCULO FROM VINCULO ORDER BY IDVINCULO"));
    st.execute();
    QStringList rows;
    while (st.next()) rows << db::toText(st.value(1)) + u' ' + db::toText(st.value(2));
    EXPECT_EQ(rows, QStringList({"1 EFETIVO", "2 COMISSIONADO", "3 CONTRATADO", "4 APOSENTADO", "5 PENSIONISTA",
                                 "6 ELETIVO"}));
}

// One row "0001" from 01/01/2019 in each official table, the top band in
// line 4 of INSS and family allowance; the RPPS tables are local law and empty.
TEST_F(NewDatabase, Official2019LegalTablesInTheLinesTheCalculationReads) {
    const struct {
        const char* table;
        const char* query;
        QStringList rows;
    } cases[] = {
        {"INSS",
         "SELECT IDINSS, D_DATA, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_INICIAL2, N_FINAL2, N_ALIQUOTA2,"
         " N_INICIAL3, N_FINAL3, N_ALIQUOTA3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4, N_INSS_TETO FROM INSS",
         {"0001 2019-01-01 0.00 0.00 0.00 0.00 1751.81 8.00 1751.82 2919.72 9.00 2919.73 5839.45 11.00 642.34"}},
        {"IRRF",
         "SELECT IDIRRF, D_DATA, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_ADEDUZIR1, N_INICIAL2, N_FINAL2, N_ALIQUOTA2,"
         " N_ADEDUZIR2, N_INICIAL3, N_FINAL3, N_ALIQUOTA3, N_ADEDUZIR3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4,"
         " N_ADEDUZIR4, N_INICIAL5, N_FINAL5, N_ALIQUOTA5, N_ADEDUZIR5, N_DEDUCAODEPENDENTE FROM IRRF",
         {"0001 2019-01-01 0.00 1903.98 0.00 0.00 1903.99 2826.65 7.50 142.80 2826.66 3751.05 15.00 354.80"
          " 3751.06 4664.68 22.50 636.13 4664.69 9999999999999.99 27.50 869.36 189.59"}},
        {"SFAMILIA_INSS",
         "SELECT IDSFINSS, D_DATA, N_INICIAL1, N_FINAL1, N_SF1, N_INICIAL2, N_FINAL2, N_SF2, N_INICIAL3, N_FINAL3,"
         " N_SF3, N_INICIAL4, N_FINAL4, N_SF4 FROM SFAMILIA_INSS",
         {"0001 2019-01-01 0.00 0.00 0.00 0.00 0.00 0.00 0.00 907.77 46.54 907.78 1364.43 32.80"}},
        {"RPPS", "SELECT IDRPPS FROM RPPS", {}},
        {"SFAMILIA_RPPS", "SELECT IDSFRPPS FROM SFAMILIA_RPPS", {}},
    };
    for (const auto& c : cases) {
        db::Transaction tr(conn());
        db::Statement st(tr, QString::fromLatin1(c.query));
        st.execute();
        QStringList rows;
        while (st.next()) {
            QStringList cols;
            // Starts at column 1, so the row's code and date are compared along with the amounts.
            for (int i = 1; i <= st.columnCount(); ++i) cols << db::toText(st.value(i));
            rows << cols.join(u' ');
        }
        // For the two RPPS tables the expected list is empty, so a single seeded row there would
        // fail.
        EXPECT_EQ(rows, c.rows) << c.table;
    }
}

TEST_F(NewDatabase, FirstUserHasTheHighestLevelAndAHashThatVerifies) {
    db::Transaction tr(conn());
    db::Statement st(tr, QStringLiteral("SELECT IDUSUARIO, USUARIO, CPF, SENHA, CONFIRMA, NIVEL FROM USUARIOS"));
    st.execute();
    ASSERT_TRUE(st.next());
    // The user was given as "1"; the stored code is filled with zeros to four characters.
    EXPECT_EQ(db::toText(st.value(1)), QStringLiteral("0001"));
    EXPECT_EQ(db::toText(st.value(2)), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(db::toText(st.value(3)), QStringLiteral("123.456.789-09"));
    const QString hash = db::toText(st.value(4));
    EXPECT_EQ(hash, user_->passwordHash);  // the whole hash, not cut to an old width
    // Both password columns must hold the same hash.
    EXPECT_EQ(db::toText(st.value(5)), hash);
    EXPECT_EQ(db::toText(st.value(6)), QStringLiteral("AVANÇADO"));
    const QByteArray h = hash.toLatin1();
    const QByteArray p = kFirstUserPassword.toUtf8();
    // Verification takes the salt and limits from the hash string itself, and 0 means a match. The
    // comparison with user_ only shows that the hash was stored unchanged; this shows that it
    // belongs to kFirstUserPassword.
    EXPECT_EQ(crypto_pwhash_str_verify(h.constData(), p.constData(), p.size()), 0);
    EXPECT_FALSE(st.next()) << "one user only";
}

TEST_F(NewDatabase, OptionsHoldOneRowThatKeepsTheCostCentreName) {
    db::Transaction tr(conn());
    db::Statement st(tr, QStringLiteral("SELECT TIRACCUSTO FROM OPCOES"));
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(db::toText(st.value(1)), QStringLiteral("N"));
    EXPECT_FALSE(st.next());
}

// A plain TEST with a database of its own, because it needs one that the schema code has not
// filled yet.
TEST(NewDatabaseBuild, FailsLoudlyOnADatabaseThatIsNotEmpty) {
    fixtures::TestDatabase db;
    // Only the name matters: it takes the place of a table that createDatabase has to make.
    db.connection().execute(QStringLiteral("CREATE TABLE CARGOS (X INTEGER)"));
    // Caught by hand instead of with EXPECT_THROW, so that the message can be checked for the name
    // of the table in the way.
    try {
        schema::createDatabase(db.connection(), firstUser());
        FAIL() << "a database with a table in the way was taken as new";
    } catch (const schema::SchemaError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CARGOS"))) << e.message().toStdString();
    }
}

}  // namespace

}  // namespace test_SchemaNewDatabase
