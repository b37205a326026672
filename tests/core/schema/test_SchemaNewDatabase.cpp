// A new database: every documented table and column with its type, the keys,
// the audit procedures' signatures, and the seed rows.
#include <gtest/gtest.h>
#include <sodium.h>

#include <memory>

#include "SchemaCatalog.h"
#include "SchemaTestSupport.h"

using namespace schematest;

namespace {

class NewDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new TempDatabase;
        user_ = new schema::FirstUser(firstUser());
        schema::createDatabase(db_->connection(), *user_);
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

    static TempDatabase* db_;
    static schema::FirstUser* user_;
    static Structure* structure_;
    static Expected* expected_;
};

TempDatabase* NewDatabase::db_ = nullptr;
schema::FirstUser* NewDatabase::user_ = nullptr;
Structure* NewDatabase::structure_ = nullptr;
Expected* NewDatabase::expected_ = nullptr;

QStringList columnLines(const std::vector<Column>& columns) {
    QStringList out;
    for (const Column& c : columns) out << c.table + u' ' + c.name + u' ' + c.type;
    out.sort();
    return out;
}

TEST_F(NewDatabase, HoldsEveryDocumentedColumnWithItsType) {
    const QStringList actual = columnLines(structure_->columns);
    const QStringList expected = columnLines(expected_->columns);
    EXPECT_EQ(missingFrom(expected, actual), QStringList()) << "documented but missing or typed otherwise";
    EXPECT_EQ(missingFrom(actual, expected), QStringList()) << "in the database but documented nowhere";
    EXPECT_EQ(structure_->tables(), expected_->tables());
}

TEST_F(NewDatabase, KeysAreTheDocumentedOnesAndKeyColumnsAreRequired) {
    EXPECT_EQ(structure_->primaryKeys, expected_->primaryKeys);
    for (const Column& c : structure_->columns) {
        const QStringList key = structure_->primaryKeys.value(c.table).split(u',');
        if (key.contains(c.name)) {
            EXPECT_TRUE(c.notNull) << c.table.toStdString() << "." << c.name.toStdString();
        }
    }
    QStringList fks;
    for (const QString& f : expected_->foreignKeys) fks << f + QStringLiteral(" CASCADE CASCADE");
    QStringList actual = structure_->foreignKeys;
    actual.sort();
    fks.sort();
    EXPECT_EQ(actual, fks);
}

TEST_F(NewDatabase, AuditProceduresTakeAndGiveTheDocumentedParameters) {
    EXPECT_EQ(structure_->procedureParameters, expected_->procedureParameters);
}

TEST_F(NewDatabase, SystemEventsCarryTheirTypesAndPriorities) {
    struct Row {
        const char* code;
        const char* name;
        const char* type;
        int priority;
    };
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
    db::Statement st(tr, QStringLiteral(
        "SELECT IDEVENTO, EVENTO, TIPO, PRIORIDADE, AUTOMATICO, CONSIGNADO || CONSIGNAVEL || DEDUZCONSIG"
        " || PRAZADO || TIRASEFIP || SIOPE || DEDUZSEFIP || BASEHORAEXTRA FROM EVENTOS ORDER BY IDEVENTO"));
    st.execute();
    for (const Row& r : expected) {
        ASSERT_TRUE(st.next()) << "missing event " << r.code;
        EXPECT_EQ(db::toText(st.value(1)), QString::fromLatin1(r.code));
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
    db::Statement st(tr, QStringLiteral("SELECT IDVINCULO, VINCULO FROM VINCULO ORDER BY IDVINCULO"));
    st.execute();
    QStringList rows;
    while (st.next()) rows << db::toText(st.value(1)) + u' ' + db::toText(st.value(2));
    EXPECT_EQ(rows, QStringList({"1 EFETIVO", "2 COMISSIONADO", "3 CONTRATADO", "4 APOSENTADO", "5 PENSIONISTA",
                                 "6 ELETIVO"}));
}

TEST_F(NewDatabase, FirstUserHasTheHighestLevelAndAHashThatVerifies) {
    db::Transaction tr(conn());
    db::Statement st(tr, QStringLiteral("SELECT IDUSUARIO, USUARIO, CPF, SENHA, CONFIRMA, NIVEL FROM USUARIOS"));
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(db::toText(st.value(1)), QStringLiteral("0001"));
    EXPECT_EQ(db::toText(st.value(2)), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(db::toText(st.value(3)), QStringLiteral("123.456.789-09"));
    const QString hash = db::toText(st.value(4));
    EXPECT_EQ(hash, user_->passwordHash);  // the whole hash, not cut to an old width
    EXPECT_EQ(db::toText(st.value(5)), hash);
    EXPECT_EQ(db::toText(st.value(6)), QStringLiteral("AVANÇADO"));
    const QByteArray h = hash.toLatin1();
    const QByteArray p = kFirstUserPassword.toUtf8();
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

TEST(NewDatabaseBuild, FailsLoudlyOnADatabaseThatIsNotEmpty) {
    TempDatabase db;
    db.connection().execute(QStringLiteral("CREATE TABLE CARGOS (X INTEGER)"));
    try {
        schema::createDatabase(db.connection(), firstUser());
        FAIL() << "a database with a table in the way was taken as new";
    } catch (const schema::SchemaError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CARGOS"))) << e.message().toStdString();
    }
}

}  // namespace
