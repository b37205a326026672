// The events of the year (every payroll from "01" on) over twelve payrolls of
// 5,000 employees, side by side with its two queries read alone: the request
// up to its first page painted at 120 %, and the whole PDF export.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "reports/forms/AnoSecretarias.h"
#include "support/fixtures/Relatorios.h"

namespace {

// January as the payroll fixture makes it, February to December copied from it.
void CopiaMeses(db::Connection& conn) {
    // One transaction covers all three tables and eleven months, so the copied year becomes
    // visible as a whole at the commit.
    db::Transaction t(conn);
    for (const char* tabela : {"PARAMETROS", "MENSAL", "FINANCEIRO"}) {
        QStringList colunas;
        {
            // The column list comes from the Firebird catalogue, so the copy follows the schema.
            // Computed columns are left out because an INSERT may not name them.
            db::Statement s(t, QStringLiteral(
                                   "SELECT TRIM(R.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F"
                                   " ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ?"
                                   " AND F.RDB$COMPUTED_BLR IS NULL ORDER BY R.RDB$FIELD_POSITION"));
            s.bind(1, db::Value(QLatin1String(tabela)));
            s.execute();
            while (s.next()) colunas << s.text(1);
        }
        QStringList selecao = colunas;
        // The anchors match the whole name, so a column that merely contains MES stays as it is.
        // The CAST gives the parameter a type, which Firebird cannot infer for a bare ? in a
        // select list.
        selecao.replaceInStrings(QRegularExpression(QStringLiteral("^MES$")), QStringLiteral("CAST(? AS VARCHAR(2))"));
        // Only month '01' is read, so months already copied are not copied again. Columns MES, ANO
        // would give (MES, ANO) SELECT CAST(? AS VARCHAR(2)), ANO.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE MES = '01' AND ANO = '2019'")
                                .arg(QLatin1String(tabela), colunas.join(QStringLiteral(", ")),
                                     selecao.join(QStringLiteral(", ")));
        for (int m = 2; m <= 12; ++m) {
            db::Statement s(t, sql);
            // Two digits, zero padded, as in the '01' of the source rows: 2 becomes "02" and 12
            // stays "12".
            s.bind(1, db::Value(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))));
            s.execute();
        }
    }
    t.commit();
}

fixtures::FolhaDatabase& banco() {
    // The static initializer runs once, on the first call. A second run of CopiaMeses on the same
    // database would insert February to December again.
    static fixtures::FolhaDatabase* db = [] {
        auto* d = bench::NovaFolha5000();
        CopiaMeses(d->connection());
        return d;
    }();
    return *db;
}

const relatorios::Parametros kParametros = {{QStringLiteral("MES"), QStringLiteral("01")},
                                            {QStringLiteral("ANO"), QStringLiteral("2019")}};

report::Document gera() {
    return relatorios::GeraResumoAno(banco().connection(), fixtures::ContextoRelatorios(), QStringLiteral("01"),
                                     QStringLiteral("2019"), QStringLiteral("Resumo Geral"));
}

void BM_Queries(benchmark::State& state) {
    for (auto _ : state) {
        relatorios::TFrm_Relatorio66 r(fixtures::ContextoRelatorios());
        r.abreDados(banco().connection(), kParametros);
    }
}

void BM_FirstPageAt120(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        const report::Document d = gera();
        // The document is built inside the loop, so its queries and layout count in the time along
        // with the painting.
        pages = int(d.pages.size());
        bench::PintaPrimeiraPagina(d);
    }
    state.counters["pages"] = pages;
}

void BM_WholePdf(benchmark::State& state) {
    // Created outside the loop, so that making the folder is not timed; each iteration writes the
    // same r.pdf, and the folder goes when the function ends.
    QTemporaryDir dir;
    for (auto _ : state) report::writePdf({gera()}, dir.filePath(QStringLiteral("r.pdf")));
}

BENCHMARK(BM_Queries)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FirstPageAt120)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return bench::Executa(argc, argv, banco);
}
