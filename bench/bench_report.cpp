// A listing in the report frame over 5,000 employees (about 100 pages), side
// by side with the bare read of its rows: the request up to its first page
// painted at 120 %, and the whole PDF export. main() prints the ratios to the
// bare read after the runs.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "reports/forms/Relatorio.h"
#include "support/fixtures/Relatorios.h"

namespace {

// Shared by the listing and BM_BareRead, so the ratios compare work on the same rows. The alias
// SERVIDOR keeps a plain name on the UPPER expression, for the field that prints it.
const QString kSql = QStringLiteral(
    "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.CPF, A.D_ADMISSAO, A.IDVINCULO FROM SERVIDORES A"
    " ORDER BY A.SERVIDOR");

// An employee listing in the frame, as the employee listings will print.
class ListagemServidores final : public relatorios::Listagem {
public:
    using Listagem::Listagem;
    // Fills dados_, which corpoDados later runs through the engine, so it has to be called before
    // prepara().
    void abreDados(db::Connection& conn, const relatorios::Parametros& p) override {
        dados_ = report::ReportQuery(conn, kSql, p);
    }

protected:
    std::vector<report::Item> titulosColunas() const override {
        using relatorios::rotulo;
        // Each title has the same left edge and width as its field in corpoDados, so a column must
        // be moved in both places. The columns leave a gap of 2: Servidor starts at 27, is 120
        // wide and ends at 147, and CPF starts at 149.
        return {rotulo("QRLabel1", 0, 1.2, 25, "Código", true, report::Align::Center),
                rotulo("QRLabel2", 27, 1.2, 120, "Servidor", true), rotulo("QRLabel3", 149, 1.2, 35, "CPF", true),
                rotulo("QRLabel4", 186, 1.2, 25, "Admissão", true), rotulo("QRLabel5", 213, 1.2, 20, "Vínculo", true)};
    }
    void corpoDados(report::Engine& e) override {
        using relatorios::campo;
        // The field names are the column names that kSql returns; renaming one there means
        // renaming it here.
        e.run(dados_, detalhe("DetailBand1", 4.5,
                              {campo("IDSERVIDOR", 0, 0.5, 25, report::Align::Center), campo("SERVIDOR", 27, 0.5, 120),
                               campo("CPF", 149, 0.5, 35), campo("D_ADMISSAO", 186, 0.5, 25), campo("IDVINCULO", 213, 0.5, 20)}));
    }
};

fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = [] {
        auto* d = bench::NovaFolha5000();
        // Inserted inside the static initializer, so the row with the logo goes in once however
        // often banco() is called.
        d->connection().execute(QStringLiteral("INSERT INTO ORGAO (IDORGAO, ORGAO, B_LOGO) VALUES (?, ?, ?)"),
                                {QStringLiteral("12.345.678/0001-90"), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"),
                                 db::Blob{fixtures::LogoRelatorios()}});
        return d;
    }();
    return *db;
}

report::Document prepara() {
    // The office and the rows are opened and the title is set before prepara() builds the pages.
    // The report object ends with this function; the document is returned by value.
    ListagemServidores r(QStringLiteral("TFrm_RelatorioBench"), fixtures::ContextoRelatorios());
    r.abreOrgao(banco().connection());
    r.abreDados(banco().connection(), {});
    r.Titulo = QStringLiteral("Relatório dos Servidores - Ordem Alfabética");
    return r.prepara();
}

void BM_BareRead(benchmark::State& state) {
    for (auto _ : state) {
        db::Transaction t(banco().connection());
        db::Statement s(t, kSql);
        s.execute();
        // Fetches every column of every row, numbered from 1. DoNotOptimize keeps the compiler
        // from dropping values nobody uses.
        while (s.next())
            for (int i = 1; i <= s.columnCount(); ++i) benchmark::DoNotOptimize(s.value(i));
    }
}

void BM_FirstPageAt120(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        const report::Document d = prepara();
        pages = int(d.pages.size());
        bench::PintaPrimeiraPagina(d);
    }
    state.counters["pages"] = pages;
}

void BM_WholePdf(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        const report::Document d = prepara();
        report::writePdf({d}, dir.filePath(QStringLiteral("r.pdf")));
    }
}

BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FirstPageAt120)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->MinTime(2);

// Gathers times while the runs are reported and prints the ratios in Finalize, when the bare read
// and the others are all known.
class Ratios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The adjusted time is per iteration, in the unit the benchmark was registered with. The
        // "ms" printed below holds because all three use kMillisecond.
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // MinTime(2) becomes part of the benchmark's name, so changing it above means changing
        // this key. If the bare read did not run, for instance because of a filter, operator[]
        // yields 0 and no ratios are printed. With a read of 20 ms, a run of 50 ms prints 2.50 x.
        const double read = times_["BM_BareRead/min_time:2.000"];
        if (read <= 0) return;
        for (const auto& [name, t] : times_)
            std::printf("%-40s %10.1f ms  %6.2f x the bare read\n", name.c_str(), t, t / read);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    Ratios reporter;
    return bench::Executa(argc, argv, banco, &reporter);
}
