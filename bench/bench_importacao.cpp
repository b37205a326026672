// The employee sheet's initial load on 5,000 employees (200 jobs, 20 cost
// centres, 30 locations): the load itself (the sheet read and checked, the
// five registries wiped and the employees, their period rows and the
// registries written in one transaction) against the same rows written by
// prepared INSERTs bound in a loop in one transaction after the same wipe, on
// the same embedded database in the same run. The load must stay within 1.5
// times the bare writes; the program prints both times and the ratio and
// exits non-zero past the limit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "BenchRelatorios.h"
#include "imports/PlanilhaServidores.h"
#include "platform/text/CsvSheet.h"
#include "support/fixtures/Planilhas.h"

namespace {

constexpr double kLimite = 1.5;
const planilhas::ContextoServidores kContexto{QStringLiteral("01"), QStringLiteral("2019"), QStringLiteral("RECIFE"),
                                              QStringLiteral("PE"), false, QStringLiteral("Z")};

fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = [] {
        auto* d = new fixtures::FolhaDatabase;
        fixtures::FolhaOpcoes o;
        o.servidores = 10;
        fixtures::PreencheFolha(d->connection(), o);
        return d;
    }();
    return *db;
}

const QByteArray& planilha() {
    static const QByteArray bytes = fixtures::PlanilhaFuncionarios(5000, 200, 20, 30);
    return bytes;
}

// Both sides write every row: the period rows, classes and references a
// previous iteration left are removed outside the timing.
void limpaMantidos(benchmark::State& state) {
    state.PauseTiming();
    db::Connection& c = banco().connection();
    c.execute(QStringLiteral("DELETE FROM MENSAL WHERE MES = ? AND ANO = ?"), {kContexto.mes, kContexto.ano});
    c.execute(QStringLiteral("DELETE FROM CLASSES"));
    c.execute(QStringLiteral("DELETE FROM REFERENCIAS"));
    // The deleted rows stay in the pages until a later reader collects them:
    // read the tables once here, so that the load (which reads them for the
    // rows it keeps) does not pay for this emptying.
    db::Transaction t(c);
    for (const char* tabela : {"MENSAL", "CLASSES", "REFERENCIAS"}) {
        db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela)));
        s.execute();
        s.next();
    }
    t.commit();
    state.ResumeTiming();
}

void BM_Importacao(benchmark::State& state) {
    db::Connection& c = banco().connection();
    int gravados = 0;
    for (auto _ : state) {
        limpaMantidos(state);
        const planilhas::PlanoServidores p =
            planilhas::PlanejaServidores(CsvSheet::parse(planilha()), kContexto, QStringLiteral("funcionarios.csv"));
        if (!p.ok()) state.SkipWithError("sheet refused");
        const planilhas::ResultadoServidores r = planilhas::GravaServidores(c, kContexto, p, {});
        if (r.desfecho != planilhas::Desfecho::Concluido) state.SkipWithError("not written");
        gravados = r.servidores;
    }
    state.counters["employees"] = gravados;
}

void BM_InsertsCrus(benchmark::State& state) {
    db::Connection& c = banco().connection();
    // The same statements and values, decided outside the timing.
    const planilhas::PlanoServidores p =
        planilhas::PlanejaServidores(CsvSheet::parse(planilha()), kContexto, QStringLiteral("funcionarios.csv"));
    const carga::Plano comandos = planilhas::ComandosServidores(kContexto, p, {}, QDate(2019, 7, 1));
    for (auto _ : state) {
        limpaMantidos(state);
        db::Transaction t(c);
        std::map<QString, std::unique_ptr<db::Statement>> preparados;
        for (const carga::Passo& passo : comandos.passos) {
            std::unique_ptr<db::Statement>& s = preparados[passo.sql];
            if (!s) s = std::make_unique<db::Statement>(t, passo.sql);
            for (size_t i = 0; i < passo.valores.size(); ++i) s->bind(static_cast<int>(i) + 1, passo.valores[i]);
            s->execute();
        }
        t.commit();
    }
    state.counters["employees"] = double(p.servidores.size());
}

BENCHMARK(BM_Importacao)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InsertsCrus)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    bench::Relator r;
    const int rc = bench::Executa(argc, argv, [] { (void)banco(); (void)planilha(); }, &r);
    if (rc != 0) return rc;
    const double a = r.ms["BM_Importacao"], b = r.ms["BM_InsertsCrus"];
    if (a <= 0 || b <= 0) return 0;   // filtered out
    std::printf("Import = %.1f ms, Inserts = %.1f ms, Import/Inserts = %.2f (limit %.1f)\n", a, b, a / b, kLimite);
    return a / b <= kLimite ? 0 : 1;
}
