// The yearly and audit returns over a payroll of 5,000 employees with the
// base year 2018 (twelve months and the thirteenth, alimony beneficiaries),
// side by side in one run, each file as a pair:
//   Form: what the form's button does, from the statements to the committed
//         file (read and group the rows, build and check every line, write
//         the file whole);
//   Raw:  the bare client API running the same statements with the same
//         parameters and reading every column of every row, plus one buffered
//         write of the same bytes with the same fsync and rename (QSaveFile).
// main() prints each Form/Raw, the price of the grouping, the checks and the
// layouts over the floor that reading and writing set, and exits non-zero
// when one passes the limit.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/db/Consulta.h"
#include "statutory/Dirf.h"
#include "statutory/ManadArquivo.h"
#include "statutory/ManadPlanilha.h"
#include "statutory/Rais.h"

namespace {

constexpr double kLimite = 1.5;

fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = bench::NovaFolha5000({.dependentes = true, .declaracoes = true});
    return *db;
}

QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

// Runs the statements as the readers do and reads every column of every row;
// then writes `bytes` as the program does (a buffered write, fsync and rename).
qint64 leEGrava(const std::vector<db::Consulta>& consultas, const QString& caminho, const QByteArray& bytes) {
    qint64 linhas = 0;
    {
        db::Transaction t(banco().connection(), {.readOnly = true});
        for (const db::Consulta& c : consultas) {
            db::Statement s(t, c.sql);
            c.vincula(s);
            s.execute();
            const int colunas = s.columnCount();
            while (s.next()) {
                for (int i = 1; i <= colunas; ++i) benchmark::DoNotOptimize(s.value(i));
                ++linhas;
            }
        }
        t.commit();
    }
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) return -1;
    return linhas;
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---------------------------------------------------------------- DIRF

dirf::Gerado geraDirf() { return dirf::Grava(dirf::Le(banco().connection()), pasta().path()); }

const QByteArray& bytesDirf() {
    static const QByteArray b = [] {
        const dirf::Gerado g = geraDirf();
        if (!g) std::fprintf(stderr, "DIRF refused: %s\n", qPrintable(g.recusa));
        return le(dirf::Caminho(pasta().path()));
    }();
    return b;
}

void BM_DirfFormulario(benchmark::State& state) {
    for (auto _ : state)
        if (!geraDirf()) state.SkipWithError("refused");
    state.counters["bytes"] = double(bytesDirf().size());
}

// The DIRF reads the year's rows once: its bare comparator is that one read
// (a second read in both would hide its price in the ratio).
bool dirfLeOAnoUmaVez() {
    int leituras = 0;
    for (const db::Consulta& c : dirf::Consultas()) leituras += c.sql.count(QStringLiteral("FROM FINANCEIRO"));
    if (leituras != 1) std::fprintf(stderr, "DIRF reads FINANCEIRO %d times\n", leituras);
    return leituras == 1;
}

void BM_DirfApiCrua(benchmark::State& state) {
    const std::vector<db::Consulta> c = dirf::Consultas();
    const QString caminho = pasta().filePath(QStringLiteral("CRU_DIRF.TXT"));
    qint64 linhas = 0;
    for (auto _ : state)
        if ((linhas = leEGrava(c, caminho, bytesDirf())) < 0) state.SkipWithError("not written");
    state.counters["rows"] = double(linhas);
}

// ---------------------------------------------------------------- RAIS

const rais::Escolhas kEscolhas{QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2019"),
                               QStringLiteral("00012345000100"), QStringLiteral("98765432000155")};

QString caminhoRais() { return pasta().filePath(rais::kArquivo); }

rais::Gerado geraRais() {
    db::Connection& c = banco().connection();
    const rais::Entrada e{kEscolhas, rais::LeEmpresa(c), rais::LeFuncionarios(c)};
    if (const QString m = rais::ChecaEscolhas(e.escolhas); !m.isEmpty()) return {{}, m};
    return rais::Grava(e, caminhoRais());
}

const QByteArray& bytesRais() {
    static const QByteArray b = [] {
        const rais::Gerado g = geraRais();
        if (!g) std::fprintf(stderr, "RAIS refused: %s\n", qPrintable(g.recusa));
        return le(caminhoRais());
    }();
    return b;
}

void BM_RaisFormulario(benchmark::State& state) {
    for (auto _ : state)
        if (!geraRais()) state.SkipWithError("refused");
    state.counters["bytes"] = double(bytesRais().size());
}

void BM_RaisApiCrua(benchmark::State& state) {
    const std::vector<db::Consulta> c = rais::Consultas();
    const QString caminho = pasta().filePath(QStringLiteral("CRU_RAIS.DEC"));
    qint64 linhas = 0;
    for (auto _ : state)
        if ((linhas = leEGrava(c, caminho, bytesRais())) < 0) state.SkipWithError("not written");
    state.counters["rows"] = double(linhas);
}

// ---------------------------------------------------------------- MANAD file

manad::Cabecalho cabecalho() {
    return {QStringLiteral("01/01/2018"),  QStringLiteral("31/12/2018"), QStringLiteral("MANAD_2018"),
            QStringLiteral("12.345.678/0001-95"), QStringLiteral("PREFEITURA DE EXEMPLO"), QStringLiteral("2704302"),
            QStringLiteral("RESPONSAVEL"), QStringLiteral("11144477735"), QStringLiteral("90 - Dados Internos UF"),
            {QStringLiteral("ANALISTA"), {}, {}, QStringLiteral("55566677788"), {}, {}, {}}};
}

QString caminhoManad() { return pasta().filePath(QStringLiteral("MANAD_2018.txt")); }

manad::Gerado geraManad() {
    const manad::Cabecalho c = cabecalho();
    if (const QString m = manad::Checa(c); !m.isEmpty()) return {{}, m};
    const manad::Dados d = manad::LeDados(banco().connection(), manad::Data(c.Data_01).year(), manad::Data(c.Data_02).year());
    return manad::GravaArquivo(c, d, caminhoManad());
}

const QByteArray& bytesManad() {
    static const QByteArray b = [] {
        const manad::Gerado g = geraManad();
        if (!g) std::fprintf(stderr, "MANAD refused: %s\n", qPrintable(g.recusa));
        return le(caminhoManad());
    }();
    return b;
}

void BM_ManadFormulario(benchmark::State& state) {
    for (auto _ : state)
        if (!geraManad()) state.SkipWithError("refused");
    state.counters["bytes"] = double(bytesManad().size());
}

void BM_ManadApiCrua(benchmark::State& state) {
    const std::vector<db::Consulta> c = manad::ConsultasArquivo(2018, 2018);
    const QString caminho = pasta().filePath(QStringLiteral("CRU_MANAD.txt"));
    qint64 linhas = 0;
    for (auto _ : state)
        if ((linhas = leEGrava(c, caminho, bytesManad())) < 0) state.SkipWithError("not written");
    state.counters["rows"] = double(linhas);
}

// ---------------------------------------------------------------- MANAD spreadsheet

const QString kCnpj = QStringLiteral("12.345.678/0001-95");

manad::Gerado geraPlanilha() {
    return manad::GravaPlanilha(manad::LePlanilha(banco().connection(), QStringLiteral("12"), QStringLiteral("2018"), kCnpj),
                                pasta().path());
}

const QByteArray& bytesPlanilha() {
    static const QByteArray b = [] {
        const manad::Gerado g = geraPlanilha();
        if (!g) std::fprintf(stderr, "MANAD spreadsheet refused: %s\n", qPrintable(g.recusa));
        return le(manad::CaminhoPlanilha(pasta().path(), QStringLiteral("12"), QStringLiteral("2018")));
    }();
    return b;
}

void BM_PlanilhaFormulario(benchmark::State& state) {
    for (auto _ : state)
        if (!geraPlanilha()) state.SkipWithError("refused");
    state.counters["bytes"] = double(bytesPlanilha().size());
}

void BM_PlanilhaApiCrua(benchmark::State& state) {
    const std::vector<db::Consulta> c{manad::ConsultaPlanilha(QStringLiteral("12"), QStringLiteral("2018"))};
    const QString caminho = pasta().filePath(QStringLiteral("CRU_MANAD.csv"));
    qint64 linhas = 0;
    for (auto _ : state)
        if ((linhas = leEGrava(c, caminho, bytesPlanilha())) < 0) state.SkipWithError("not written");
    state.counters["rows"] = double(linhas);
}

BENCHMARK(BM_DirfFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DirfApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RaisFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RaisApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ManadFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ManadApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlanilhaFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlanilhaApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    bench::Relator r;
    const int rc = bench::Executa(argc, argv, [] {
        (void)bytesDirf();
        (void)bytesRais();
        (void)bytesManad();
        (void)bytesPlanilha();
    }, &r);
    bool dentro = dirfLeOAnoUmaVez();
    for (const char* nome : {"Dirf", "Rais", "Manad", "Planilha"}) {
        const double a = r.ms[std::string("BM_") + nome + "Formulario"], b = r.ms[std::string("BM_") + nome + "ApiCrua"];
        if (a <= 0 || b <= 0) continue;   // filtered out of this run
        std::printf("%s Form/Raw = %.2f (limit %.1f)\n", nome, a / b, kLimite);
        dentro = dentro && a / b <= kLimite;
    }
    return rc != 0 ? rc : dentro ? 0 : 1;
}
