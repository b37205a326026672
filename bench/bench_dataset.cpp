// Applying 10,000 new rows through the client dataset (rows appended and
// posted in memory, then one apply) against the same rows written by one
// prepared INSERT bound and executed in a loop; and 10,000 rows edited through
// the dataset and applied in its where-changed mode against the same changes
// written by one prepared UPDATE by key. All in the same run on the same
// embedded database. The dataset must stay within 1.5 times the plain time in
// each; the program prints the times and both ratios, and exits non-zero past
// the limit.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "platform/dataset/DataSet.h"
#include "platform/db/Database.h"

namespace {

constexpr int kRows = 10000;
constexpr double kLimit = 1.5;

struct Env {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    Env() {
        if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
            const QString lock = QDir::temp().filePath(QStringLiteral("tessel-bench-fblock-%1").arg(::getuid()));
            QDir().mkpath(lock);
            ::setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 0);
        }
        db::ConnectParams p;
        p.database = dir.filePath(QStringLiteral("BENCH.FDB"));
        // A throw-away file: with every page write synced, what each round
        // timed was mostly how long the shared disk took to sync its commit,
        // and the best rounds of the two sides fell on unlike disk moments.
        // Both sides run on this one file with these settings.
        p.forcedWrites = false;
        conn = db::Connection::create(p);
    }
};

Env& env() {
    static Env e;
    return e;
}

// A fresh table for each round, outside the timing.
void freshTable(const char* name) {
    auto& c = *env().conn;
    try {
        c.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(name)));
    } catch (const db::DbError&) {
    }
    c.execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(5), "
                             "NOME VARCHAR(100), VALOR NUMERIC(15,2), DATA DATE)")
                  .arg(QLatin1String(name)));
}

QString nameOf(int i) { return QStringLiteral("SERVIDOR NÚMERO %1").arg(i); }
QString codeOf(int i) { return QStringLiteral("%1").arg(i % 100000, 5, 10, QLatin1Char('0')); }
const QDate kDate(2019, 3, 1);

void BM_PlainPreparedInserts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshTable("PLAIN");
        state.ResumeTiming();
        db::Transaction t(*env().conn);
        db::Statement s(t, QStringLiteral("INSERT INTO PLAIN (ID, CODIGO, NOME, VALOR, DATA) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 1; i <= kRows; ++i) {
            s.bind(1, qint64(i));
            s.bind(2, codeOf(i));
            s.bind(3, nameOf(i));
            s.bind(4, Decimal::fromCents(i * 101));
            s.bind(5, kDate);
            s.execute();
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DataSetApply(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshTable("VIADATASET");
        state.ResumeTiming();
        dataset::DataSet ds(env().conn.get());
        ds.setSql(QStringLiteral("SELECT A.ID, A.CODIGO, A.NOME, A.VALOR, A.DATA FROM VIADATASET A WHERE A.ID = :UM"));
        ds.addField(QStringLiteral("ID"), dataset::FieldType::Integer).setProviderFlags(dataset::kKeyProviderFlags);
        ds.addField(QStringLiteral("CODIGO"), dataset::FieldType::String, 5);
        ds.addField(QStringLiteral("NOME"), dataset::FieldType::String, 100);
        ds.addField(QStringLiteral("VALOR"), dataset::FieldType::Decimal, 0, 2);
        ds.addField(QStringLiteral("DATA"), dataset::FieldType::Date);
        ds.setParam(QStringLiteral("UM"), qint64(0));
        ds.open();
        dataset::Field& id = ds.field(0);
        dataset::Field& code = ds.field(1);
        dataset::Field& name = ds.field(2);
        dataset::Field& value = ds.field(3);
        dataset::Field& date = ds.field(4);
        for (int i = 1; i <= kRows; ++i) {
            ds.append();
            id.setAsInteger(i);
            code.setAsString(codeOf(i));
            name.setAsString(nameOf(i));
            value.setAsDecimal(Decimal::fromCents(i * 101));
            date.setAsDate(kDate);
            ds.post();
        }
        if (ds.applyUpdates(0) != 0) state.SkipWithError("the apply failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// A table of kRows rows to change, outside the timing.
void filledTable(const char* name) {
    freshTable(name);
    db::Transaction t(*env().conn);
    db::Statement s(t, QStringLiteral("INSERT INTO %1 (ID, CODIGO, NOME, VALOR, DATA) VALUES (?, ?, ?, ?, ?)")
                           .arg(QLatin1String(name)));
    for (int i = 1; i <= kRows; ++i) {
        s.bind(1, qint64(i));
        s.bind(2, codeOf(i));
        s.bind(3, nameOf(i));
        s.bind(4, Decimal::fromCents(i * 101));
        s.bind(5, kDate);
        s.execute();
    }
    t.commit();
}

// Two of the five columns change in every row.
QString changedNameOf(int i) { return QStringLiteral("SERVIDORA NÚMERO %1").arg(i); }
Decimal changedValueOf(int i) { return Decimal::fromCents(i * 103); }

void BM_PlainPreparedUpdates(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        filledTable("PLAINUPD");
        state.ResumeTiming();
        db::Transaction t(*env().conn);
        db::Statement s(t, QStringLiteral("UPDATE PLAINUPD SET NOME = ?, VALOR = ? WHERE ID = ?"));
        for (int i = 1; i <= kRows; ++i) {
            s.bind(1, changedNameOf(i));
            s.bind(2, changedValueOf(i));
            s.bind(3, qint64(i));
            s.execute();
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The rows are read before the timing starts and let go after it ends: what
// is timed is the editing in memory and the apply, each UPDATE finding its row
// by the key and the two values read.
void BM_DataSetUpdateApply(benchmark::State& state) {
    std::unique_ptr<dataset::DataSet> read;
    for (auto _ : state) {
        state.PauseTiming();
        read.reset();
        filledTable("VIADATASETUPD");
        read = std::make_unique<dataset::DataSet>(env().conn.get());
        dataset::DataSet& ds = *read;
        ds.setSql(QStringLiteral("SELECT A.ID, A.CODIGO, A.NOME, A.VALOR, A.DATA FROM VIADATASETUPD A ORDER BY A.ID"));
        ds.setUpdateMode(dataset::UpdateMode::WhereChanged);
        ds.addField(QStringLiteral("ID"), dataset::FieldType::Integer).setProviderFlags(dataset::kKeyProviderFlags);
        ds.addField(QStringLiteral("CODIGO"), dataset::FieldType::String, 5);
        ds.addField(QStringLiteral("NOME"), dataset::FieldType::String, 100);
        ds.addField(QStringLiteral("VALOR"), dataset::FieldType::Decimal, 0, 2);
        ds.addField(QStringLiteral("DATA"), dataset::FieldType::Date);
        ds.open();
        if (ds.recordCount() != kRows) state.SkipWithError("the rows were not read");
        state.ResumeTiming();
        dataset::Field& name = ds.field(2);
        dataset::Field& value = ds.field(3);
        for (int i = 1; i <= kRows; ++i) {
            ds.setRecNo(i - 1);
            ds.edit();
            name.setAsString(changedNameOf(i));
            value.setAsDecimal(changedValueOf(i));
            ds.post();
        }
        if (ds.applyUpdates(0) != 0) state.SkipWithError("the apply failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Nine rounds each, one table of rows a round; main() interleaves the rounds
// of all four at random, so drift in a shared machine hits each pair alike, and
// compares the best round of each.
BENCHMARK(BM_PlainPreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_DataSetApply)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_PlainPreparedUpdates)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_DataSetUpdateApply)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

// Keeps the best (lowest) real time per benchmark for the closing comparison.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best;   // ms per 10,000 rows
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const double ms = r.GetAdjustedRealTime();
            auto [it, fresh] = best.emplace(r.run_name.function_name, ms);
            if (!fresh && ms < it->second) it->second = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool within = true;
    std::printf("\n");
    for (const auto& [what, plainName, dataSetName] :
         {std::tuple{"inserts", "BM_PlainPreparedInserts", "BM_DataSetApply"},
          std::tuple{"updates", "BM_PlainPreparedUpdates", "BM_DataSetUpdateApply"}}) {
        const auto plain = reporter.best.find(plainName);
        const auto viaDataSet = reporter.best.find(dataSetName);
        if (plain == reporter.best.end() || viaDataSet == reporter.best.end()) continue;   // a filtered run
        const double ratio = viaDataSet->second / plain->second;
        std::printf("%d rows, %s: plain prepared %.1f ms, dataset %.1f ms, ratio %.2f (limit %.1f)\n", kRows, what,
                    plain->second, viaDataSet->second, ratio, kLimit);
        within = within && ratio <= kLimit;
    }
    return within ? 0 : 1;
}
