// The audit procedures on a small payroll of two periods: which events and
// employees they list, their counts and sums, and the nine filters.
#include <gtest/gtest.h>

#include <map>

#include "SchemaTestSupport.h"

namespace test_AuditProcedures {

using namespace schematest;

namespace {

// Current period 03/2024, compared period 02/2024.
//   ANA   (00000001) bond 1, bank 00001: ATIVO in both periods
//   BRUNO (00000002) bond 2, bank 00104: SUSTADO now, ATIVO before; member of group 001
//   CARLA (00000003) bond 1, bank 00001: no events at all
//   DAVI  (00000004) bond 1, bank 00104: events now but no period row
// Events 600 and 700 hold only zero amounts (now and before); 800 moves only in January.
class AuditProcedures : public ::testing::Test {
protected:
    // Runs once for the whole suite. Both tests only select from this data, so they can share it;
    // a test that wrote to it would change the sums the other expects.
    static void SetUpTestSuite() {
        db_ = new fixtures::TestDatabase(newDatabase());
        db::Connection& c = db_->connection();
        const QString emp = QStringLiteral(
            "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, D_ADMISSAO, IDVINCULO, IDBANCO) VALUES (?, ?, ?, ?, ?)");
        c.execute(emp, {QStringLiteral("00000001"), QStringLiteral("ANA"), QDate(2010, 1, 4), QStringLiteral("1"),
                        QStringLiteral("00001")});
        c.execute(emp, {QStringLiteral("00000002"), QStringLiteral("BRUNO"), QDate(2015, 6, 1), QStringLiteral("2"),
                        QStringLiteral("00104")});
        c.execute(emp, {QStringLiteral("00000003"), QStringLiteral("CARLA"), QDate(2020, 2, 3), QStringLiteral("1"),
                        QStringLiteral("00001")});
        // DAVI gets no MENSAL row below. That makes him the case that tells filters on the
        // employee row (bond, bank) from filters on the period row (situation, job, cost centre,
        // location, plan).
        c.execute(emp, {QStringLiteral("00000004"), QStringLiteral("DAVI"), QDate(2022, 8, 15), QStringLiteral("1"),
                        QStringLiteral("00104")});
        // The year is fixed in the statement, so only the month separates the current period from
        // the compared one.
        const QString per = QStringLiteral(
            "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS)"
            " VALUES (?, ?, '2024', ?, ?, ?, ?, ?)");
        for (const char* mes : {"02", "03"}) {
            c.execute(per, {QStringLiteral("00000001"), QString::fromLatin1(mes), QStringLiteral("ATIVO"),
                            QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("0001")});
            // Only BRUNO's situation depends on the month. The QByteArray makes == compare the
            // characters; two plain const char* would be compared by address.
            c.execute(per, {QStringLiteral("00000002"), QString::fromLatin1(mes),
                            QString::fromLatin1(QByteArray(mes) == "03" ? "SUSTADO" : "ATIVO"), QStringLiteral("0002"),
                            QStringLiteral("0002"), QStringLiteral("0002"), QStringLiteral("0002")});
        }
        // CARLA has a period row but no postings, so she must appear per employee with zeros and
        // add nothing to the sums per event.
        c.execute(per, {QStringLiteral("00000003"), QStringLiteral("03"), QStringLiteral("ATIVO"),
                        QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("0001")});
        // Only the extra events are added here. 100 and 998, also posted below, are already among
        // the seed rows of a new database, which is where the expected names "Salário base" and
        // "INSS" come from.
        const QString ev = QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES (?, ?, ?)");
        c.execute(ev, {QStringLiteral("500"), QStringLiteral("GRATIFICAÇÃO"), QStringLiteral("C")});
        c.execute(ev, {QStringLiteral("600"), QStringLiteral("ZERADO AGORA"), QStringLiteral("C")});
        c.execute(ev, {QStringLiteral("700"), QStringLiteral("ZERADO ANTES"), QStringLiteral("C")});
        c.execute(ev, {QStringLiteral("800"), QStringLiteral("SÓ JANEIRO"), QStringLiteral("C")});
        struct Posting {
            const char* emp;
            const char* mes;
            const char* ev;
            const char* tipo;
            // Whole cents keep the amounts exact: 100000 becomes 1000.00 through
            // Decimal::fromCents.
            qint64 cents;
        };
        // The expected rows of both tests are sums over this table, so a changed amount must be
        // followed through every case. For event 100, March gives 1000.00 + 2000.00 + 500.00 =
        // 3500.00 over 3 postings and February gives 900.00 + 2000.00 = 2900.00 over 2.
        const Posting postings[] = {
            {"00000001", "03", "100", "C", 100000}, {"00000001", "03", "998", "D", 11000},
            {"00000001", "03", "500", "C", 20000},  {"00000001", "03", "600", "C", 0},
            {"00000001", "02", "100", "C", 90000},  {"00000001", "02", "998", "D", 9900},
            {"00000001", "02", "700", "C", 0},      {"00000001", "01", "800", "C", 5000},
            {"00000002", "03", "100", "C", 200000}, {"00000002", "03", "998", "D", 22000},
            {"00000002", "02", "100", "C", 200000}, {"00000002", "02", "500", "C", 15000},
            {"00000004", "03", "100", "C", 50000},
        };
        for (const Posting& p : postings)
            c.execute(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR)"
                                     " VALUES (?, ?, '2024', ?, ?, ?)"),
                      {QString::fromLatin1(p.emp), QString::fromLatin1(p.mes), QString::fromLatin1(p.ev),
                       QString::fromLatin1(p.tipo), Decimal::fromCents(p.cents)});
        // BRUNO is the only member, so the group filter must reduce every sum to his postings
        // alone.
        c.execute(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('001', 'AUDITADOS')"));
        c.execute(QStringLiteral("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', '00000002')"));
    }
    static void TearDownTestSuite() { delete db_; }

public:
    // The nine filters, "0" each unless set.
    struct Filters {
        // "0" switches a filter off. Each member is passed as text and keeps the leading zeros of
        // the stored code, as in "00104" or "0002".
        const char* servidor = "0";
        const char* situacao = "0";
        const char* cargo = "0";
        const char* centro = "0";
        const char* locacao = "0";
        const char* pccs = "0";
        const char* vinculo = "0";
        const char* banco = "0";
        const char* grupo = "0";
    };

    // Rows keyed by their first column, the other columns as text ("1500.00 2 ...").
    static std::map<QString, QString> run(const char* procedure, const Filters& f) {
        db::Transaction tr(db_->connection());
        // A procedure name cannot be a bound parameter, so it is put into the text; the thirteen
        // values are bound. The name must come from the test itself, as it does in both callers.
        db::Statement st(tr, QStringLiteral("SELECT * FROM %1(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(QString::fromLatin1(procedure)));
        // The order is the procedure's parameter order: month and year of the current period,
        // month and year of the compared one, then the nine filters. Swapping two entries would
        // still run, since all are text, but would filter by the wrong column.
        const char* values[] = {"03",     "2024",   "02",      "2024",   f.servidor, f.situacao, f.cargo,
                                f.centro, f.locacao, f.pccs, f.vinculo, f.banco,     f.grupo};
        // Parameters count from 1 and the array from 0, hence i + 1.
        for (int i = 0; i < 13; ++i) st.bind(i + 1, QString::fromLatin1(values[i]));
        st.execute();
        std::map<QString, QString> rows;
        while (st.next()) {
            QStringList cols;
            // Starts at column 2 because column 1 becomes the key of the row.
            for (int i = 2; i <= st.columnCount(); ++i) cols << db::toText(st.value(i));
            // The map orders rows by key, so the order in which the procedure returns them is not
            // part of the comparison.
            rows[db::toText(st.value(1))] = cols.join(u' ');
        }
        return rows;
    }

protected:
    static fixtures::TestDatabase* db_;
};
// The pointer is static because googletest builds a new fixture object for each test, while the
// database has to last for the whole suite.
fixtures::TestDatabase* AuditProcedures::db_ = nullptr;

using Rows = std::map<QString, QString>;

// Lives outside the fixture, which is why Filters is declared public there.
struct PerEventCase {
    const char* name;
    AuditProcedures::Filters filters;
    Rows rows;  // event -> "name type value-now count-now value-before count-before"
};

TEST_F(AuditProcedures, PerEventSumsAndCountsBothPeriodsUnderTheFilters) {
    // Builds a Filters by letting the caller set a few members by name; the others stay "0", and a
    // case shows only what it filters by.
    auto filters = [](auto set) {
        Filters f;
        set(f);
        return f;
    };
    // The same four events are listed in every case: filters change the sums, not which events
    // appear. Zero amounts are not counted either, so 700 shows a count of 0 despite its February
    // posting. Bond 1 selects ANA and DAVI, so event 100 gives 1000.00 + 500.00 = 1500.00 now and
    // only ANA's 900.00 before. Situation is matched in each period separately: BRUNO's 2000.00
    // drops out of March but stays in February's 2900.00.
    const PerEventCase cases[] = {
        {"no filter", Filters{},
         // 600 moved only zeros now: not listed; 700 only zeros before: listed with zeros; 800: other period.
         {{"100", "Salário base C 3500.00 3 2900.00 2"},
          {"500", "GRATIFICAÇÃO C 200.00 1 150.00 1"},
          {"700", "ZERADO ANTES C 0.00 0 0.00 0"},
          {"998", "INSS D 330.00 2 99.00 1"}}},
        {"situation ATIVO: BRUNO only before, DAVI (no period row) never",
         filters([](Filters& f) { f.situacao = "ATIVO"; }),
         {{"100", "Salário base C 1000.00 1 2900.00 2"},
          {"500", "GRATIFICAÇÃO C 200.00 1 150.00 1"},
          {"700", "ZERADO ANTES C 0.00 0 0.00 0"},
          {"998", "INSS D 110.00 1 99.00 1"}}},
        {"group 001", filters([](Filters& f) { f.grupo = "001"; }),
         {{"100", "Salário base C 2000.00 1 2000.00 1"},
          {"500", "GRATIFICAÇÃO C 0.00 0 150.00 1"},
          {"700", "ZERADO ANTES C 0.00 0 0.00 0"},
          {"998", "INSS D 220.00 1 0.00 0"}}},
        {"bond 1 is on the employee row: DAVI counts", filters([](Filters& f) { f.vinculo = "1"; }),
         {{"100", "Salário base C 1500.00 2 900.00 1"},
          {"500", "GRATIFICAÇÃO C 200.00 1 0.00 0"},
          {"700", "ZERADO ANTES C 0.00 0 0.00 0"},
          {"998", "INSS D 110.00 1 99.00 1"}}},
        {"bank 00104", filters([](Filters& f) { f.banco = "00104"; }),
         {{"100", "Salário base C 2500.00 2 2000.00 1"},
          {"500", "GRATIFICAÇÃO C 0.00 0 150.00 1"},
          {"700", "ZERADO ANTES C 0.00 0 0.00 0"},
          {"998", "INSS D 220.00 1 0.00 0"}}},
        {"employee DAVI", filters([](Filters& f) { f.servidor = "00000004"; }),
         {{"100", "Salário base C 500.00 1 0.00 0"},
          {"500", "GRATIFICAÇÃO C 0.00 0 0.00 0"},
          {"700", "ZERADO ANTES C 0.00 0 0.00 0"},
          {"998", "INSS D 0.00 0 0.00 0"}}},
        {"cost centre 0002 with job 0002", filters([](Filters& f) { f.centro = "0002"; f.cargo = "0002"; }),
         {{"100", "Salário base C 2000.00 1 2000.00 1"},
          {"500", "GRATIFICAÇÃO C 0.00 0 150.00 1"},
          {"700", "ZERADO ANTES C 0.00 0 0.00 0"},
          {"998", "INSS D 220.00 1 0.00 0"}}},
        {"location and plan 0001", filters([](Filters& f) { f.locacao = "0001"; f.pccs = "0001"; }),
         {{"100", "Salário base C 1000.00 1 900.00 1"},
          {"500", "GRATIFICAÇÃO C 200.00 1 0.00 0"},
          {"700", "ZERADO ANTES C 0.00 0 0.00 0"},
          {"998", "INSS D 110.00 1 99.00 1"}}},
    };
    for (const PerEventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole map, so an event too many fails just as a wrong sum does. EXPECT lets
        // the remaining cases run, and the trace above names the one that failed.
        EXPECT_EQ(run("SP_AUDITORIA01", c.filters), c.rows);
    }
}

struct PerEmployeeCase {
    const char* name;
    AuditProcedures::Filters filters;
    // Each of the four amounts is preceded by its count, the reverse of the order per event. ANA's
    // "2 1200.00" is 1000.00 + 200.00 in March; her zero posting of event 600 is not counted.
    Rows rows;  // employee -> "name admission  credits-now debits-now  credits-before debits-before"
};

// Filters empty an employee's figures but never remove the row: all four employees are expected in
// every case, with zeros where the filter excludes them.
TEST_F(AuditProcedures, PerEmployeeListsEveryEmployeeWithCreditsAndDebitsOfBothPeriods) {
    Filters ativo;
    ativo.situacao = "ATIVO";
    Filters grupo;
    grupo.grupo = "001";
    // BRUNO's February credits are 2000.00 + 150.00 = 2150.00 over 2 postings, with no debit.
    // Under ATIVO his March figures become zero while these stay, and DAVI's 500.00 goes too
    // because he has no period row to match. ANA's January posting of event 800 enters neither
    // period.
    const PerEmployeeCase cases[] = {
        {"no filter", Filters{},
         {{"00000001", "ANA 2010-01-04 2 1200.00 1 110.00 1 900.00 1 99.00"},
          {"00000002", "BRUNO 2015-06-01 1 2000.00 1 220.00 2 2150.00 0 0.00"},
          {"00000003", "CARLA 2020-02-03 0 0.00 0 0.00 0 0.00 0 0.00"},
          {"00000004", "DAVI 2022-08-15 1 500.00 0 0.00 0 0.00 0 0.00"}}},
        {"situation ATIVO", ativo,
         {{"00000001", "ANA 2010-01-04 2 1200.00 1 110.00 1 900.00 1 99.00"},
          {"00000002", "BRUNO 2015-06-01 0 0.00 0 0.00 2 2150.00 0 0.00"},
          {"00000003", "CARLA 2020-02-03 0 0.00 0 0.00 0 0.00 0 0.00"},
          {"00000004", "DAVI 2022-08-15 0 0.00 0 0.00 0 0.00 0 0.00"}}},
        {"group 001", grupo,
         {{"00000001", "ANA 2010-01-04 0 0.00 0 0.00 0 0.00 0 0.00"},
          {"00000002", "BRUNO 2015-06-01 1 2000.00 1 220.00 2 2150.00 0 0.00"},
          {"00000003", "CARLA 2020-02-03 0 0.00 0 0.00 0 0.00 0 0.00"},
          {"00000004", "DAVI 2022-08-15 0 0.00 0 0.00 0 0.00 0 0.00"}}},
    };
    for (const PerEmployeeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run("SP_AUDITORIA02", c.filters), c.rows);
    }
}

}  // namespace

}  // namespace test_AuditProcedures
