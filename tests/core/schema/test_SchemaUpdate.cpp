// The schema update on older databases: it brings them to the structure of a
// new one, a second run changes nothing, real failures are reported with the
// rest still run, and a key is added over duplicates only after they are gone.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "SchemaCatalog.h"
#include "SchemaTestSupport.h"
#include "support/fixtures/VersaoAnterior.h"

namespace test_SchemaUpdate {

using namespace schematest;

namespace {

// One new database, read once and only by the tests that compare with it, as
// the reference every update is held against.
class SchemaUpdate : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        delete reference_;
        reference_ = nullptr;
    }
    static const Structure& reference() {
        if (!reference_) {
            fixtures::TestDatabase db(newDatabase());
            reference_ = new Structure(readStructure(db.connection()));
        }
        return *reference_;
    }

private:
    static Structure* reference_;
};
Structure* SchemaUpdate::reference_ = nullptr;

std::set<int> failedNumbers(const schema::UpdateReport& r) {
    std::set<int> out;
    for (const auto& f : r.failures) out.insert(f.number);
    return out;
}

QString describe(const schema::UpdateReport& r) {
    QString s;
    for (const auto& f : r.failures) s += QStringLiteral("\n  %1 %2: %3").arg(f.number).arg(f.statement, f.message);
    return s;
}

// --- Older databases reach the structure of a new one ---------------------

class FromAnOlderDatabase : public SchemaUpdate, public ::testing::WithParamInterface<int> {};

TEST_P(FromAnOlderDatabase, ReachesTheStructureOfANewDatabase) {
    fixtures::TestDatabase db(fixtures::baseTablesTemplate());
    applyStepsBefore(db.connection(), GetParam());
    const schema::UpdateReport report = schema::runUpdate(db.connection(), {}, reconnectOf(db));
    EXPECT_TRUE(report.ok()) << describe(report).toStdString();
    EXPECT_EQ(report.run, report.total);
    EXPECT_EQ(report.applied + report.alreadyDone, report.total);
    const QStringList actual = readStructure(db.connection()).lines();
    const QStringList expected = reference().lines();
    EXPECT_EQ(missingFrom(expected, actual), QStringList());
    EXPECT_EQ(missingFrom(actual, expected), QStringList());
    EXPECT_EQ(actual, expected);  // same column order as well
}

// 1: only the base tables; 133 and 150: with the procedures already there
// (dropped and created again); 196: the historical list all done.
INSTANTIATE_TEST_SUITE_P(StoppedBefore, FromAnOlderDatabase, ::testing::Values(1, 60, 133, 150, 196));

TEST_F(SchemaUpdate, OnlyTheBaseTablesFailNothingButTheAbsentProceduresDrops) {
    fixtures::TestDatabase db(fixtures::baseTablesTemplate());
    const schema::UpdateReport report = schema::runUpdate(db.connection(), {}, reconnectOf(db));
    EXPECT_TRUE(report.ok()) << describe(report).toStdString();
    EXPECT_EQ(report.alreadyDone, 2);  // the two drops: nothing to drop yet
    EXPECT_EQ(report.applied, report.total - 2);
}

TEST_F(SchemaUpdate, ASecondRunChangesNothingAndReportsNothing) {
    fixtures::TestDatabase db(newDatabase());
    const schema::UpdateReport report = schema::runUpdate(db.connection(), {}, reconnectOf(db));
    EXPECT_TRUE(report.ok()) << describe(report).toStdString();
    EXPECT_EQ(report.applied + report.alreadyDone, report.total);
    EXPECT_EQ(readStructure(db.connection()).lines(), reference().lines());
    db::Transaction tr(db.connection());
    db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM OPCOES"));
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(db::toInt(st.value(1)), 1) << "the options row was added again";
}

// --- A database missing a base table ----------------------------------------

struct MissingTable {
    const char* table;
    std::set<int> failing;  // the steps that can only fail without it
};

void PrintTo(const MissingTable& m, std::ostream* os) { *os << m.table; }

std::set<int> range(int from, int to, std::set<int> more = {}) {
    for (int i = from; i <= to; ++i) more.insert(i);
    return more;
}

class WithoutABaseTable : public SchemaUpdate, public ::testing::WithParamInterface<MissingTable> {};

TEST_P(WithoutABaseTable, ReportsTheStepsOnItAndRunsAllTheOthers) {
    const MissingTable& c = GetParam();
    const QString missing = QString::fromLatin1(c.table);
    fixtures::TestDatabase db;
    for (const schema::BaseTable& t : schema::baseTables())
        if (t.name != missing) db.connection().execute(t.sql);

    const schema::UpdateReport report = schema::runUpdate(db.connection(), {}, reconnectOf(db));
    EXPECT_EQ(failedNumbers(report), c.failing) << describe(report).toStdString();
    EXPECT_FALSE(report.interrupted);
    EXPECT_EQ(report.run, report.total);
    for (const auto& f : report.failures) {
        EXPECT_FALSE(f.message.isEmpty()) << f.number;
        EXPECT_FALSE(f.statement.isEmpty()) << f.number;
    }

    // Everything else is as in a new database.
    const bool proceduresFailed = c.failing.count(133) > 0;
    QStringList expected;
    for (const QString& l : reference().lines()) {
        const QStringList w = l.split(u' ');
        if ((w[0] == u"column" || w[0] == u"key") && w[1] == missing) continue;
        if (w[0] == u"fk" && (w[2] == missing || w[4] == missing)) continue;
        if ((w[0] == u"proc" || w[0] == u"source") && proceduresFailed) continue;
        expected << l;
    }
    EXPECT_EQ(readStructure(db.connection()).lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithoutABaseTable,
    ::testing::Values(MissingTable{"DEPENDENTES", {123, 124}},
                      MissingTable{"CENTROS", {48, 49, 52, 53, 156}},
                      // The foreign keys to it and the wider password columns go with it.
                      MissingTable{"USUARIOS", {86, 87, 158, 195, 196, 197}},
                      MissingTable{"ORGAO", range(17, 47, range(174, 180, {88, 89, 92, 93, 94, 200}))},
                      // The audit procedures read it: they cannot be created either.
                      MissingTable{"FINANCEIRO", {1, 5, 97, 133, 135, 205, 207}},
                      MissingTable{"MENSAL", range(170, 173, {2, 6, 7, 107, 108, 133, 135, 163, 164, 206})}),
    [](const auto& p) { return std::string(p.param.table); });

TEST_F(SchemaUpdate, UsersWithoutAPrimaryKeyGetNoForeignKeysAndSaySo) {
    fixtures::TestDatabase db;
    for (const schema::BaseTable& t : schema::baseTables()) {
        if (t.name == u"USUARIOS")
            db.connection().execute(QStringLiteral(
                "CREATE TABLE USUARIOS (IDUSUARIO VARCHAR(4) NOT NULL, USUARIO VARCHAR(100), CPF VARCHAR(14),"
                " SENHA VARCHAR(20), CONFIRMA VARCHAR(20), NIVEL VARCHAR(50))"));
        else
            db.connection().execute(t.sql);
    }
    const schema::UpdateReport report = schema::runUpdate(db.connection(), {}, reconnectOf(db));
    EXPECT_EQ(failedNumbers(report), (std::set<int>{158, 195})) << describe(report).toStdString();
}

// --- Keys over tables that lived without one -----------------------------------

struct Duplicates {
    const char* name;
    bool types;  // a payslip type code stored twice
    bool lots;   // a payslip lot code stored twice
};

void PrintTo(const Duplicates& d, std::ostream* os) { *os << d.name; }

class KeyOverDuplicates : public SchemaUpdate, public ::testing::WithParamInterface<Duplicates> {};

bool hasKey(db::Connection& conn, const char* table) {
    return readStructure(conn).primaryKeys.contains(QString::fromLatin1(table));
}

TEST_P(KeyOverDuplicates, IsAddedOnlyWhereNoCodeRepeats) {
    const Duplicates& c = GetParam();
    fixtures::TestDatabase db(fixtures::baseTablesTemplate());
    db::Connection& conn = db.connection();
    applyStepsBefore(conn, 198);  // the payslip tables exist, without keys
    const QString tipo = QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES (?, ?)");
    const QString lote = QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, IDTIPO) VALUES (?, ?, ?)");
    conn.execute(tipo, {QStringLiteral("001"), QStringLiteral("MENSAL")});
    conn.execute(tipo, {QStringLiteral("002"), QStringLiteral("FÉRIAS")});
    conn.execute(lote, {QStringLiteral("000000001"), QStringLiteral("JANEIRO"), QStringLiteral("001")});
    conn.execute(lote, {QStringLiteral("000000007"), QStringLiteral("FEVEREIRO"), QStringLiteral("001")});
    if (c.types) conn.execute(tipo, {QStringLiteral("002"), QStringLiteral("FÉRIAS DE NOVO")});
    if (c.lots) conn.execute(lote, {QStringLiteral("000000007"), QStringLiteral("MARÇO"), QStringLiteral("002")});

    schema::UpdateReport report = schema::runUpdate(conn, {}, reconnectOf(db));
    std::set<int> expected;
    if (c.types) expected.insert(198);
    if (c.lots) expected.insert(199);
    EXPECT_EQ(failedNumbers(report), expected) << describe(report).toStdString();
    for (const auto& f : report.failures) {
        const QString code = f.number == 198 ? QStringLiteral("002") : QStringLiteral("000000007");
        const QString table = f.number == 198 ? QStringLiteral("TIPOCOMPROVANTE") : QStringLiteral("LOTESHOLERITES");
        EXPECT_TRUE(f.message.contains(code) && f.message.contains(table)) << f.message.toStdString();
    }
    EXPECT_EQ(hasKey(db.connection(), "TIPOCOMPROVANTE"), !c.types);
    EXPECT_EQ(hasKey(db.connection(), "LOTESHOLERITES"), !c.lots);

    // Once the clerk has removed the duplicates, the next run adds the keys.
    db::Connection& again = db.connection();
    if (c.types) again.execute(QStringLiteral("DELETE FROM TIPOCOMPROVANTE WHERE TIPO = ?"), {QStringLiteral("FÉRIAS DE NOVO")});
    if (c.lots) again.execute(QStringLiteral("DELETE FROM LOTESHOLERITES WHERE DESCRICAO = ?"), {QStringLiteral("MARÇO")});
    report = schema::runUpdate(again, {}, reconnectOf(db));
    EXPECT_TRUE(report.ok()) << describe(report).toStdString();
    EXPECT_TRUE(hasKey(db.connection(), "TIPOCOMPROVANTE"));
    EXPECT_TRUE(hasKey(db.connection(), "LOTESHOLERITES"));
}

INSTANTIATE_TEST_SUITE_P(Codes, KeyOverDuplicates,
                         ::testing::Values(Duplicates{"None", false, false}, Duplicates{"Types", true, false},
                                           Duplicates{"Lots", false, true}, Duplicates{"Both", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- The run itself ---------------------------------------------------------

TEST_F(SchemaUpdate, GaugeAdvancesOncePerStepAndTheAttachmentIsRenewedBeforeEachDrop) {
    fixtures::TestDatabase db(fixtures::baseTablesTemplate());
    std::vector<int> seen;
    int total = 0;
    std::vector<int> reconnectedAfter;
    auto reconnect = reconnectOf(db);
    const schema::UpdateReport report = schema::runUpdate(
        db.connection(),
        [&](int done, int all) {
            seen.push_back(done);
            total = all;
        },
        [&]() -> db::Connection& {
            reconnectedAfter.push_back(seen.empty() ? 0 : seen.back());
            return reconnect();
        });
    ASSERT_TRUE(report.ok()) << describe(report).toStdString();
    ASSERT_EQ(int(seen.size()), total);
    for (int i = 0; i < total; ++i) ASSERT_EQ(seen[size_t(i)], i + 1);
    EXPECT_EQ(total, int(schema::updateStatements().size()));
    // Steps 132 and 134 drop the procedures; the runs before them are 131 and 133 steps long.
    EXPECT_EQ(reconnectedAfter, (std::vector<int>{131, 133}));
}

TEST_F(SchemaUpdate, AFailedReconnectionStopsTheRunThere) {
    fixtures::TestDatabase db(fixtures::baseTablesTemplate());
    const schema::UpdateReport report = schema::runUpdate(db.connection(), {}, []() -> db::Connection& {
        throw db::DbError(db::ErrorKind::Connection, QStringLiteral("servidor fora do ar"));
    });
    EXPECT_TRUE(report.interrupted);
    EXPECT_EQ(report.run, 131);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].number, 132);
    EXPECT_EQ(report.failures[0].message, QStringLiteral("servidor fora do ar"));
    const Structure s = readStructure(db.connection());
    bool hasHolerite = false;  // step 136, after the stop
    bool hasRegime = false;    // step 125, before it
    for (const Column& c : s.columns) {
        if (c.table == u"SERVIDORES" && c.name == u"HOLERITE") hasHolerite = true;
        if (c.table == u"SERVIDORES" && c.name == u"REGIME") hasRegime = true;
    }
    EXPECT_TRUE(hasRegime);
    EXPECT_FALSE(hasHolerite);
}

// --- A database the update has not brought to this version ------------------

// Any one table or column of the steps the payroll reads missing makes the
// database one the update has not reached, until the update runs; one of an
// earlier step does not: those are not this check's to judge.
TEST_F(SchemaUpdate, ADatabaseWithoutAnyOfTheLastStepsIsOutdatedUntilTheUpdateRuns) {
    {
        fixtures::TestDatabase db(newDatabase());
        EXPECT_FALSE(schema::lacksLastSteps(db.connection()));
    }
    int casos = 0;
    for (const schema::UpdateStep& passo : schema::updateStatements()) {
        const bool daFolha = passo.number >= schema::kFirstPayrollStep;
        if (passo.kind != schema::StepKind::AddColumns && passo.kind != schema::StepKind::CreateTable) continue;
        if (!daFolha && passo.number != 200) continue;
        SCOPED_TRACE(passo.summary().toStdString());
        fixtures::TestDatabase db(newDatabase());
        fixtures::DesfazPasso(db.connection(), passo);
        EXPECT_EQ(schema::lacksLastSteps(db.connection()), daFolha);
        const schema::UpdateReport report = schema::runUpdate(db.connection(), {}, reconnectOf(db));
        EXPECT_TRUE(report.ok()) << describe(report).toStdString();
        EXPECT_FALSE(schema::lacksLastSteps(db.connection()));
        casos += daFolha;
    }
    EXPECT_GE(casos, 4);  // LANCAMENTOS_DEIXADOS, N_NAOCOBRADO, I_DIASTRABALHADOS, AVISO_NAOCOBRADO
}

TEST(SchemaUpdateList, KeepsTheHistoricalNumberingAndDropsOnlyAfterAReconnection) {
    const auto& steps = schema::updateStatements();
    ASSERT_GE(steps.size(), 195u);
    std::vector<int> reconnecting;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].number, int(i) + 1);
        if (steps[i].reconnectBefore) reconnecting.push_back(steps[i].number);
        if (steps[i].kind == schema::StepKind::DropProcedure) {
            EXPECT_TRUE(steps[i].reconnectBefore) << steps[i].number;
        }
    }
    EXPECT_EQ(reconnecting, (std::vector<int>{132, 134}));
}

}  // namespace

}  // namespace test_SchemaUpdate
