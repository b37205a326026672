// The two bulk procedures of the employee area on 5,000 employees of
// PreencheFolha, the user holding every cost centre: (a) the bulk properties
// (two registry and two period switches) and (b) the career plan of the
// period rows, each beside the bare UPDATE statements that set the same
// columns of the same rows on a copy of the same database. Each run flips the
// values, so every run changes every row. main() prints each ratio (target at most 2).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

#include "employees/AjustaPCCS.h"
#include "employees/PropriedadesServidores.h"
#include "support/fixtures/FolhaDatabase.h"

using Clock = std::chrono::steady_clock;

namespace {

// Both bulk benchmarks compare r.alterados with this number, so the fixture has to give user 0001
// exactly this many employees in period 01/2019; any other count ends in SkipWithError.
constexpr int kServidores = 5000;
// Seconds summed and runs counted under the same text key. registra() fills both maps and main()
// reads them, so a key spelled differently in the two places yields a mean of 0 and no usable
// ratio.
std::map<std::string, double> g_segundos;
std::map<std::string, int> g_execucoes;

// Each benchmark function builds a database of its own, so the values flipped by one never reach
// another and all of them start from the same rows.
std::unique_ptr<fixtures::FolhaDatabase> banco() {
    auto b = std::make_unique<fixtures::FolhaDatabase>();
    fixtures::FolhaOpcoes o;
    o.servidores = kServidores;
    o.classes = true;
    fixtures::PreencheFolha(b->connection(), o);
    db::Connection& c = b->connection();
    // The seeded user 0001 gets every centre.
    c.execute(QStringLiteral("DELETE FROM USUARIOS_CENTROS WHERE IDUSUARIO = '0001'"));
    // The DELETE above empties the user's list first, so selecting all of CENTROS cannot repeat a
    // pair the fixture had already put there.
    c.execute(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) SELECT '0001', IDCENTRO FROM CENTROS"));
    // The two plans between which the career plan benchmarks alternate.
    for (const char* p : {"0901", "0902"})
        c.execute(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES (?, 'BENCH')"), {QString::fromLatin1(p)});
    return b;
}

// Called before the timed loop, so reading the list does not count against the bare UPDATEs.
QStringList ids(db::Connection& c) {
    return fixtures::linhas(c, QStringLiteral("SELECT IDSERVIDOR FROM MENSAL WHERE MES = '01' AND ANO = '2019' ORDER BY 1"));
}

// One measurement goes two ways: into the maps for the ratios, and to SetIterationTime, which a
// benchmark registered with UseManualTime needs in each iteration.
void registra(benchmark::State& state, const char* nome, double s) {
    g_segundos[nome] += s;
    ++g_execucoes[nome];
    state.SetIterationTime(s);
}

// Even runs take b and odd runs take a: with "N" and "S", runs 0 to 3 write S, N, S, N.
// Consecutive runs thus never write the same value.
QString alterna(int i, const char* a, const char* b) { return QString::fromLatin1(i % 2 ? a : b); }

void BM_Propriedades(benchmark::State& state) {
    auto b = banco();
    int i = 0;
    for (auto _ : state) {
        // The clock covers the whole call to executa and nothing else; the check of the result
        // comes after the time is taken.
        const auto t0 = Clock::now();
        const auto r = propriedades::executa(
            b->connection(), {.situacao = QStringLiteral("TODOS")},
            {{5, alterna(i, "N", "S")}, {12, alterna(i, "N", "S")}, {11, alterna(i, "N", "S")}, {13, alterna(i, "N", "S")}},
            QStringLiteral("0001"), QStringLiteral("01"), QStringLiteral("2019"));
        registra(state, "propriedades", std::chrono::duration<double>(Clock::now() - t0).count());
        // A run that changed fewer rows would have done less work than the bare UPDATEs and the
        // ratio would mean nothing.
        if (r.alterados != kServidores) state.SkipWithError("not every employee changed");
        ++i;
    }
}

void BM_PropriedadesNuas(benchmark::State& state) {
    auto b = banco();
    const QStringList lista = ids(b->connection());
    int i = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Opening the transaction, preparing and committing are all inside the timed stretch,
        // since the procedure it is compared with is also timed from start to end.
        db::Transaction t(b->connection());
        // Prepared once per run and executed again with new bindings for each id: 5,000 ids make
        // 10,000 executions.
        db::Statement s(t, QStringLiteral("UPDATE SERVIDORES SET DIRF = ?, HOLERITE = ? WHERE IDSERVIDOR = ?"));
        db::Statement m(t, QStringLiteral(
            "UPDATE MENSAL SET DESCONTA_IRRF = ?, LANCA_TRIENIO = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
        const QString v = alterna(i, "N", "S");
        for (const QString& id : lista) {
            s.bind(1, v);
            s.bind(2, v);
            s.bind(3, id);
            s.execute();
            m.bind(1, v);
            m.bind(2, v);
            m.bind(3, id);
            m.bind(4, QStringLiteral("01"));
            m.bind(5, QStringLiteral("2019"));
            m.execute();
        }
        t.commit();
        registra(state, "propriedades nuas", std::chrono::duration<double>(Clock::now() - t0).count());
        ++i;
    }
}

void BM_AjustaPCCS(benchmark::State& state) {
    auto b = banco();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Moves every CARGOS row to the other plan before the clock starts. Without it the second
        // run would find the period rows already on the right plan, and the count check below
        // would fail.
        b->connection().execute(QStringLiteral("UPDATE CARGOS SET IDPCCS = ?"), {alterna(i, "0901", "0902")});
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const auto r = ajustapccs::executa(b->connection(), QStringLiteral("01"), QStringLiteral("2019"),
                                           QStringLiteral("0001"));
        registra(state, "pccs", std::chrono::duration<double>(Clock::now() - t0).count());
        if (r.alterados != kServidores) state.SkipWithError("not every row changed");
        ++i;
    }
}

void BM_AjustaPCCSNu(benchmark::State& state) {
    auto b = banco();
    const QStringList lista = ids(b->connection());
    int i = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        db::Transaction t(b->connection());
        // Writes the plan straight into the period rows, so CARGOS needs no change here.
        db::Statement m(t, QStringLiteral("UPDATE MENSAL SET IDPCCS = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
        const QString v = alterna(i, "0901", "0902");
        for (const QString& id : lista) {
            m.bind(1, v);
            m.bind(2, id);
            m.bind(3, QStringLiteral("01"));
            m.bind(4, QStringLiteral("2019"));
            m.execute();
        }
        t.commit();
        registra(state, "pccs nu", std::chrono::duration<double>(Clock::now() - t0).count());
        ++i;
    }
}

// UseManualTime reports what registra() passed on. The fixed count of 4 stops the library from
// choosing its own and has each of the two values written twice.
BENCHMARK(BM_Propriedades)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_PropriedadesNuas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_AjustaPCCS)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_AjustaPCCSNu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    // The embedded engine's lock folder: our own, before the first Firebird call.
    const QString lock = QDir::tempPath() + QStringLiteral("/tessel-bench-fblock-%1").arg(::getuid());
    // The folder must exist before the engine looks for it. The final 0 of setenv keeps a
    // FIREBIRD_LOCK that is already set.
    QDir().mkpath(lock);
    ::setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 0);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // A benchmark left out by a filter has no runs and gives 0.0 instead of a division by zero.
    // The tests below then skip a ratio whose bare side did not run.
    auto media = [](const char* n) { return g_execucoes[n] ? g_segundos[n] / g_execucoes[n] : 0.0; };
    if (media("propriedades nuas") > 0)
        std::printf("bulk properties / bare UPDATEs: %.2f (target at most 2)\n",
                    media("propriedades") / media("propriedades nuas"));
    if (media("pccs nu") > 0)
        std::printf("career plan / bare UPDATE: %.2f (target at most 2)\n", media("pccs") / media("pccs nu"));
    return 0;
}
