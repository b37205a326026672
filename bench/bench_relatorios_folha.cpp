// The alteration bulletin (every filter "0") over 5,000 employees, side by
// side with its two queries read alone: the request up to its first page
// painted at 120 %, and the whole PDF export.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QTemporaryDir>

#include "reports/forms/Boletim.h"
#include "reports/selection/FiltroRelatorio.h"
#include "support/fixtures/Relatorios.h"

namespace {

fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = bench::NovaFolha5000();
    return *db;
}

relatorios::Parametros parametros() {
    selecao::Filtros f;
    f.MES = QStringLiteral("01");
    f.ANO = QStringLiteral("2019");
    return selecao::Parametros(f);
}

void BM_Queries(benchmark::State& state) {
    for (auto _ : state) {
        relatorios::TFrm_Relatorio21 r(relatorios::FormaBoletim::Periodo, fixtures::ContextoRelatorios());
        r.abreDados(banco().connection(), parametros());
    }
}

void BM_FirstPageAt120(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        const report::Document d = relatorios::GeraBoletim(banco().connection(), fixtures::ContextoRelatorios(),
                                                           relatorios::FormaBoletim::Periodo, parametros());
        pages = int(d.pages.size());
        bench::PintaPrimeiraPagina(d);
    }
    state.counters["pages"] = pages;
}

void BM_WholePdf(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        // The preview hands its composite to the export as it holds it: no copy of the pages.
        report::Composite c;
        c.push_back(relatorios::GeraBoletim(banco().connection(), fixtures::ContextoRelatorios(),
                                            relatorios::FormaBoletim::Periodo, parametros()));
        report::writePdf(c, dir.filePath(QStringLiteral("r.pdf")));
    }
}

BENCHMARK(BM_Queries)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FirstPageAt120)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return bench::Executa(argc, argv, banco);
}
