// The audit comparison per employee (form 108, every filter "0") over 5,000
// employees: period 02/2019 copied from 01/2019 with one employee in ten
// changed. Side by side: the bare SELECT from the procedure, the report's own
// data set, the request up to its first page painted at 120 %, and the whole
// PDF export.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QTemporaryDir>

#include "reports/forms/Auditoria.h"
#include "reports/selection/FiltroRelatorio.h"
#include "support/fixtures/Relatorios.h"

namespace {

// The table's columns in order, with MES given as a literal: the copy's select list.
QString colunas(db::Transaction& tr, const QString& tabela, bool copia) {
    // Reads the names in field position order, without computed columns, which an INSERT cannot
    // fill. Running in the caller's transaction, it needs no second one during the setup.
    db::Statement s(tr, QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F"
                                       " ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ?"
                                       " AND F.RDB$COMPUTED_BLR IS NULL ORDER BY R.RDB$FIELD_POSITION"));
    s.bind(1, db::Value(tabela));
    s.execute();
    QStringList out;
    while (s.next()) {
        const QString c = s.text(1);
        // The literal keeps the place of MES, so the select list still lines up with the insert
        // list. For columns MES, ANO the result is "MES, ANO" with copia false and "'02', ANO"
        // with copia true.
        out << (copia && c == QLatin1String("MES") ? QStringLiteral("'02'") : c);
    }
    return out.join(QStringLiteral(", "));
}

fixtures::FolhaDatabase& banco() {
    // Built once, on the first call, and shared by all the benchmarks here; they only query it
    // afterwards, so each one measures the same two periods.
    static fixtures::FolhaDatabase* db = [] {
        auto* d = bench::NovaFolha5000();
        db::Transaction tr(d->connection());
        for (const QString& t : {QStringLiteral("MENSAL"), QStringLiteral("FINANCEIRO")}) {
            // The two calls differ only in the copia flag: the first names the target columns, the
            // second supplies their values with the month replaced.
            db::Statement s(tr, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE MES = '01' AND ANO = '2019'")
                                    .arg(t, colunas(tr, t, false), colunas(tr, t, true)));
            s.execute();
        }
        // Must follow the copy, since it changes rows of month '02' that do not exist before it.
        // MOD picks employee numbers that end in 0, such as 120 but not 121, and adds 1 to each of
        // their 'C' rows. January keeps its values, which gives the comparison its differences.
        db::Statement muda(tr, QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = N_VALOR + 1 WHERE MES = '02' AND ANO = '2019'"
                                              " AND TIPO = 'C' AND MOD(CAST(IDSERVIDOR AS INTEGER), 10) = 0"));
        muda.execute();
        tr.commit();
        return d;
    }();
    return *db;
}

relatorios::Parametros parametros() {
    selecao::Filtros f;
    f.MES = QStringLiteral("02");
    f.ANO = QStringLiteral("2019");
    // The filters carry a single period, 02/2019, so the one to compare with, 01/2019, is added by
    // hand as MES2 and ANO2. The names must match the :MES2 and :ANO2 markers in the SELECT of
    // BM_BareSelect.
    relatorios::Parametros p = selecao::Parametros(f);
    p.insert(QStringLiteral("MES2"), QStringLiteral("01"));
    p.insert(QStringLiteral("ANO2"), QStringLiteral("2019"));
    return p;
}

report::Document gera() {
    return relatorios::GeraAuditoria(banco().connection(), fixtures::ContextoRelatorios(),
                                     relatorios::FormaAuditoria::Servidores, parametros(),
                                     QStringLiteral("Servidores - Auditoria"), QString());
}

void BM_BareSelect(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        // The query object is a temporary, so building and destroying it are both part of each
        // timed iteration. The counter keeps the row count of the last one.
        rows = report::ReportQuery(banco().connection(),
                                   QStringLiteral("SELECT * FROM SP_AUDITORIA02(:MES, :ANO, :MES2, :ANO2, :PSERVIDOR,"
                                                  " :PSITUACAO, :PCARGO, :PCENTRO, :PLOCACAO, :PPCCS, :PVINCULO, :PBANCO,"
                                                  " :PGRUPOSERVIDORES)"),
                                   parametros())
                   .size();
    }
    state.counters["rows"] = rows;
}

void BM_ReportDataSet(benchmark::State& state) {
    for (auto _ : state) {
        // A new report object for each iteration, so no data set opened earlier is reused; nothing
        // is laid out or painted here.
        relatorios::TFrm_RelatorioAuditoria r(relatorios::FormaAuditoria::Servidores, fixtures::ContextoRelatorios());
        r.abreDados(banco().connection(), parametros());
    }
}

void BM_FirstPageAt120(benchmark::State& state) {
    int pages = 0, lines = 0;
    for (auto _ : state) {
        const report::Document d = gera();
        pages = int(d.pages.size());
        bench::PintaPrimeiraPagina(d);
        // Reset for each document, so the counter reports the lines of one report and not a sum
        // over the iterations. Each comparison adds 1 for a DetailBand1 and 0 for other bands, so
        // headers and footers do not count.
        lines = 0;
        for (const report::Page& pg : d.pages)
            for (const report::BandInstance& b : pg.bands) lines += b.name == QLatin1String("DetailBand1");
    }
    state.counters["pages"] = pages;
    state.counters["lines"] = lines;
}

void BM_WholePdf(benchmark::State& state) {
    QTemporaryDir dir;
    // Generating the document is inside the timed expression, so the result covers queries, layout
    // and export together.
    for (auto _ : state) report::writePdf({gera()}, dir.filePath(QStringLiteral("r.pdf")));
}

BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReportDataSet)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FirstPageAt120)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return bench::Executa(argc, argv, banco);
}
