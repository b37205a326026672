// The monthly SEFIP return of one unit over a payroll of 5,000 employees
// (about fifteen event rows each, some leaves; every centre in the unit),
// side by side in one run:
//   Form: what "Gerar Arquivo SEFIP" does, from the statements to the
//         committed SEFIP.RE (read the selection and its detail rows, build
//         and check every record, write the file whole);
//   Raw:  the bare client API running the same statements with the same
//         values and reading every column, plus one buffered write of the
//         same bytes with the same fsync and rename (QSaveFile).
//   Check: the unit's check for employees no unit's return would hold,
//         alone (the form runs it in its snapshot).
// main() prints Form/Raw: the price of the grouping, the checks and the
// layouts over the floor that reading and writing set; and the check's share
// of the form's run.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "rules/TabelaVigente.h"
#include "statutory/SelecaoSefip.h"

namespace {

fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = [] {
        auto* d = new fixtures::FolhaDatabase;
        fixtures::FolhaOpcoes o;
        o.servidores = 5000;
        o.afastamentos = true;
        o.lancamentosManuais = 10;
        o.sefip = true;
        fixtures::PreencheFolha(d->connection(), o);
        d->connection().execute(QStringLiteral("UPDATE CENTROS SET CODIGO_UA = '0001', CNPJ_UA = '12.345.678/0001-90'"));
        return d;
    }();
    return *db;
}

QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

const QString kUnidade = QStringLiteral("0001 - 01 - 12.345.678/0001-90 - PREFEITURA");

sefip::Pedido pedido() {
    sefip::Pedido p;
    p.filtros.unidade = kUnidade;
    p.filtros.unidades = {kUnidade};
    p.mes = QStringLiteral("01");
    p.ano = QStringLiteral("2019");
    p.escolhas.Campo1 = QStringLiteral("1 - GRF no prazo");
    p.escolhas.Campo2 = QStringLiteral("1 - No prazo");
    p.escolhas.Campo3 = QStringLiteral("1 - Declaração ao FGTS e à Previdência");
    return p;
}

const QByteArray& bytesEsperados() {
    static const QByteArray b = [] {
        const sefip::Resultado r = sefip::GeraSefip(banco().connection(), pedido(), pasta().path());
        if (!r.ok) std::fprintf(stderr, "SEFIP refused: %s\n", qPrintable(r.mensagem));
        QFile f(sefip::Caminho(pasta().path()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return b;
}

void BM_Formulario(benchmark::State& state) {
    int empregados = 0;
    for (auto _ : state) {
        const sefip::Resultado r = sefip::GeraSefip(banco().connection(), pedido(), pasta().path());
        if (!r.ok) state.SkipWithError("refused");
        empregados = r.folha.size();
    }
    state.counters["employees"] = empregados;
    state.counters["bytes"] = double(bytesEsperados().size());
}

void BM_ApiCrua(benchmark::State& state) {
    const sefip::Consultas c = sefip::ConsultasSefip(false);
    const sefip::Parametros p = sefip::ParametrosDe(QStringLiteral("01"), QStringLiteral("2019"), pedido().filtros);
    const std::vector<std::pair<QString, db::Value>> valores = {
        {"VINCULO", p.VINCULO}, {"LOCA1", p.LOCA1}, {"LOCA2", p.LOCA2}, {"DOIS", p.DOIS}, {"UM", p.UM},
        {"GCENT", p.GCENT},     {"MM", p.MM},       {"AAAA", p.AAAA},   {"DT1", p.DT1}};
    const QString caminho = pasta().filePath(QStringLiteral("CRU.RE"));
    const QByteArray& bytes = bytesEsperados();
    qint64 linhas = 0;
    for (auto _ : state) {
        linhas = 0;
        db::Transaction t(banco().connection(), {.readOnly = true});
        for (const QString& sql : {c.folha, c.rubricas, c.maternidade, c.sustado, c.empresa}) {
            db::Statement s(t, sql);
            const QStringList nomes = s.paramNames();
            for (const auto& [nome, v] : valores)
                if (nomes.contains(nome)) s.bind(nome, v);
            s.execute();
            const int colunas = s.columnCount();
            while (s.next()) {
                for (int i = 1; i <= colunas; ++i) benchmark::DoNotOptimize(s.value(i));
                ++linhas;
            }
        }
        {
            db::Statement s(t, regras::consultaVigente(regras::TabelaDatada::INSS));
            s.bind(QStringLiteral("DATA"), p.DT1);
            s.execute();
            while (s.next()) benchmark::DoNotOptimize(s.value(1));
        }
        QSaveFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) state.SkipWithError("not written");
    }
    state.counters["rows"] = double(linhas);
}

void BM_Verificacao(benchmark::State& state) {
    const sefip::Parametros p = sefip::ParametrosDe(QStringLiteral("01"), QStringLiteral("2019"), pedido().filtros);
    for (auto _ : state) {
        db::Transaction t(banco().connection(), db::snapshotRead());
        if (!sefip::LeSemUnidade(t, p, pedido().filtros.unidades).empty()) state.SkipWithError("employees without a unit");
        t.commit();
    }
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Verificacao)->Unit(benchmark::kMillisecond)->MinTime(2);

// Keeps each benchmark's mean time for the closing ratio.
class Relator : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                ms[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Relator r;
    const int rc = bench::Executa(argc, argv, [] { (void)bytesEsperados(); }, &r);
    const double a = r.ms["BM_Formulario"], b = r.ms["BM_ApiCrua"], v = r.ms["BM_Verificacao"];
    if (a > 0 && b > 0) std::printf("Form/Raw = %.2f (target <= 1.5)\n", a / b);
    if (a > 0 && v > 0) std::printf("Unit check = %.1f %% of the form's run\n", 100 * v / a);
    return rc;
}
