// What every report benchmark shares: the 5,000-employee payroll, the first
// page painted at 120 % as the preview shows it, and a main() that keeps the
// embedded server's lock and the painting off the desktop.
#pragma once

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "core/Alocador.h"
#include "platform/report/Render.h"
#include "support/fixtures/FolhaDatabase.h"

namespace bench {

// A fresh payroll of 5,000 employees for January 2019, with whatever else
// `o` asks for; the caller keeps it for the run.
inline fixtures::FolhaDatabase* NovaFolha5000(fixtures::FolhaOpcoes o = {}) {
    auto* d = new fixtures::FolhaDatabase;
    o.servidores = 5000;
    fixtures::PreencheFolha(d->connection(), o);
    return d;
}

// The preview's zoom of 120 %: what the user waits for before seeing anything.
inline void PintaPrimeiraPagina(const report::Document& d) {
    const double pxPerMm = 96 / 25.4 * 1.2;
    QImage img(int(d.setup.width() * pxPerMm), int(d.setup.height() * pxPerMm), QImage::Format_RGB32);
    QPainter p(&img);
    report::paintPage(p, d.pages.front(), d.setup, pxPerMm);
}

// The bare read a file writer is measured against: the statement with its
// values bound by name and by position, every column of every row read,
// nothing formatted. Returns the number of rows.
inline int LeTudo(db::Connection& conn, const QString& sql, const std::vector<std::pair<QString, QString>>& nomes,
                  const std::vector<QString>& posicionais = {}) {
    db::Transaction t(conn, {.readOnly = true});
    db::Statement s(t, sql);
    for (const auto& [n, v] : nomes) s.bind(n, v);
    for (size_t i = 0; i < posicionais.size(); ++i) s.bind(int(i) + 1, posicionais[i]);
    s.execute();
    int linhas = 0;
    const int n = s.columnCount();
    while (s.next()) {
        for (int i = 1; i <= n; ++i) benchmark::DoNotOptimize(s.value(i));
        ++linhas;
    }
    return linhas;
}

// Keeps each benchmark's mean time, for the ratios a program prints at its end.
class Relator : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    int erros = 0;   // runs that stopped with an error: no ratio to give
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.error_occurred) ++erros;
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                // The name without its "/min_time:…" suffix.
                ms[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// prepara() builds the database before the runs so no benchmark pays for it.
template <class Prepara>
int Executa(int argc, char** argv, Prepara prepara, benchmark::BenchmarkReporter* reporter = nullptr) {
    // The allocator as the program sets it.
    AjustaAlocador();
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        const QString lock = QDir::temp().filePath(QStringLiteral("tessel-bench-fblock-%1").arg(::getuid()));
        QDir().mkpath(lock);
        ::setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 0);
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    prepara();
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A side that stopped with an error leaves its ratio out: the run must
    // not pass for that.
    const auto* relator = dynamic_cast<const Relator*>(reporter);
    return relator && relator->erros > 0 ? 1 : 0;
}

}  // namespace bench
