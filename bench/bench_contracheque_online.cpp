// The whole-unit online payslip script over a payroll of 5,000 employees
// (every centre in one autonomous unit, everyone marked for the online
// payslip), beside the bare reads of the same employees and postings (the
// same statements, every column read, nothing formatted) and one write of
// the same bytes; and the unit check for employees no unit's script would
// hold, alone (the form runs it in its snapshot). main() prints Script/Raw
// and exits non-zero past 1.5, and the check's share of the script's run.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

#include "exchange/ContrachequeOnline.h"
#include "platform/text/TextFile.h"
#include "registries/CentrosSemUnidade.h"

namespace {

using namespace contrachequeonline;

fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = [] {
        auto* d = bench::NovaFolha5000();
        db::Connection& c = d->connection();
        c.execute(QStringLiteral("UPDATE CENTROS SET CODIGO_UA = '0001', CNPJ_UA = '12.345.678/0001-90'"));
        c.execute(QStringLiteral("UPDATE SERVIDORES SET HOLERITE = 'S'"));
        return d;
    }();
    return *db;
}

db::Connection& conn() { return banco().connection(); }

QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

Selecao selecao() {
    Selecao s;
    s.variante = Variante::Geral;
    s.mes = QStringLiteral("01");
    s.ano = QStringLiteral("2019");
    s.unidade = {QStringLiteral("01"), QStringLiteral("UNIDADE"), QStringLiteral("0001"), QStringLiteral("12.345.678/0001-90")};
    s.unidades = {QStringLiteral("0001 - 01 - 12.345.678/0001-90 - UNIDADE")};
    return s;
}

int leTudo(const QString& sql) {
    const Selecao s = selecao();
    return bench::LeTudo(conn(), sql, {{QStringLiteral("MES"), s.mes}, {QStringLiteral("ANO"), s.ano},
                                       {QStringLiteral("CODIGOUA"), s.unidade.codigo}, {QStringLiteral("CNPJ"), s.unidade.cnpj}});
}

void BM_ScriptFormulario(benchmark::State& state) {
    for (auto _ : state) {
        // As the form reads: the check for employees without a unit in the same snapshot.
        QString semUnidade;
        const std::vector<Servidor> v = Le(conn(), selecao(), &semUnidade);
        const Script s = Monta(selecao(), v);
        if (!semUnidade.isEmpty() || !s || !textfile::save(pasta().filePath(QStringLiteral("script.sql")), s.bytes)) state.SkipWithError("not written");
        state.counters["rows"] = s.tuplas;
    }
}

void BM_ScriptApiCrua(benchmark::State& state) {
    static const QByteArray bytes = Monta(selecao(), Le(conn(), selecao())).bytes;
    for (auto _ : state) {
        int linhas = leTudo(SqlLancamentos(Variante::Geral));
        linhas += leTudo(SqlServidores(Variante::Geral));
        QSaveFile f(pasta().filePath(QStringLiteral("script.cru")));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) state.SkipWithError("not written");
        state.counters["rows"] = linhas;
    }
}

void BM_Verificacao(benchmark::State& state) {
    const Selecao s = selecao();
    for (auto _ : state) {
        db::Transaction t(conn(), db::snapshotRead());
        if (!semunidade::Le(t, semunidade::Selecao::Contracheque, {{QStringLiteral("MES"), s.mes}, {QStringLiteral("ANO"), s.ano}},
                            s.unidades)
                 .empty())
            state.SkipWithError("employees without a unit");
        t.commit();
    }
}

BENCHMARK(BM_ScriptFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ScriptApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Verificacao)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    bench::Relator r;
    const int rc = bench::Executa(argc, argv, [] { (void)banco(); }, &r);
    const double a = r.ms["BM_ScriptFormulario"], b = r.ms["BM_ScriptApiCrua"];
    if (a > 0 && b > 0) {
        std::printf("Script/Raw = %.2f (target <= 1.5)\n", a / b);
        if (const double v = r.ms["BM_Verificacao"]; v > 0) std::printf("Unit check = %.1f %% of the script's run\n", 100 * v / a);
        if (a / b > 1.5) return 1;
    }
    return rc;
}
