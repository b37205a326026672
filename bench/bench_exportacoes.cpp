// The audit-court and transparency exports over a payroll of 5,000 employees
// (every centre in one autonomous unit, everyone marked for SICAP and the
// portal), each beside the bare reads of the same rows (the same statements,
// every column read, nothing formatted) and one write of the same bytes:
//   SICAP: the employee and pay-detail files of bimester 1 (with the four
//          registry files and the empty one, written as a set);
//   Mensal: the monthly transparency file;
//   Cadastro: Cadastro.csv;
//   Script: the model II portal script.
//   SICAP's unit check for employees no unit's files would hold, alone (the
//   form runs it in its snapshot).
// main() prints each Form/Raw and exits non-zero past 1.5, and the check's
// share of the SICAP run.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

#include "exports/Cadastro.h"
#include "exports/ScriptTransparencia.h"
#include "exports/Sicap.h"
#include "exports/Transparencia.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/TextFile.h"

namespace {

// The same text as the CNPJ_UA that banco() writes to CENTROS. It is bound beside unit "0001" in
// the SICAP statements, so the two literals have to change together.
const QString kCnpj = QStringLiteral("12.345.678/0001-90");

// The first call builds the database and later calls return the same one. The pointer is never
// deleted, so the database lives until the process ends. main() hands this function to Executa as
// a callback, and the benchmarks reach the database through conn().
fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = [] {
        // February, the close of the first bimester: SICAP reads its employees
        // from there, and the other files read the same month.
        auto* d = bench::NovaFolha5000({.mes = QStringLiteral("02")});
        db::Connection& c = d->connection();
        // There is no WHERE, so all centres share the unit that entradaSicap() names.
        // BM_SicapVerificacao relies on this to find no employee outside a unit.
        c.execute(QStringLiteral("UPDATE CENTROS SET CODIGO_UA = '0001', CNPJ_UA = '12.345.678/0001-90'"));
        c.execute(QStringLiteral("UPDATE SERVIDORES SET SICAP = 'S', TRANSPARENCIA = 'S'"));
        // NULL is tested by itself because NULL NOT IN (...) is unknown in SQL and would leave
        // those rows as they were. Rows already holding '1' or '2' keep their value.
        c.execute(QStringLiteral("UPDATE MENSAL SET PREVIDENCIA = '2' WHERE PREVIDENCIA IS NULL OR PREVIDENCIA NOT IN ('1', '2')"));
        return d;
    }();
    return *db;
}

// One directory serves the whole run. Iterations write the same file names over and over, and the
// directory is removed when the static object is destroyed at normal exit.
QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

db::Connection& conn() { return banco().connection(); }

// Named parameters go in `nomes` and those bound by position in `posicionais`. The result is used
// as the number of rows read.
int leTudo(const QString& sql, const std::vector<std::pair<QString, QString>>& nomes, const std::vector<QString>& posicionais = {}) {
    return bench::LeTudo(conn(), sql, nomes, posicionais);
}

// QSaveFile writes to a temporary file and puts it in place at commit(). The && chain stops at the
// first failure, so a short write is never committed and an earlier file of that name stays as it
// was.
bool grava(const QString& caminho, const QByteArray& bytes) {
    QSaveFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// The fields are filled by position, so adding or moving one in sicap::Entrada changes what the
// later values mean. The closing list is what the unit check receives as `unidades`.
sicap::Entrada entradaSicap() {
    return {QStringLiteral("0001"), kCnpj, QStringLiteral("1"), QStringLiteral("2019"), QStringLiteral("2019"), {},
            {QStringLiteral("0001 - 01 - 12.345.678/0001-90 - PREFEITURA")}};
}

// An empty result is the expected one. Any employee returned means the updates in banco() no
// longer cover everyone, and the benchmark is marked as failed.
void BM_SicapVerificacao(benchmark::State& state) {
    const sicap::Entrada e = entradaSicap();
    for (auto _ : state) {
        // Opened inside the loop, so the start of the snapshot and its commit count in the time,
        // and each iteration reads from a snapshot of its own.
        db::Transaction t(conn(), db::snapshotRead());
        if (!semunidade::Le(t, semunidade::Selecao::Sicap,
                            {{QStringLiteral("MES1"), QStringLiteral("01")}, {QStringLiteral("MES2"), QStringLiteral("02")},
                             {QStringLiteral("ANO"), e.anoFolha}},
                            e.unidades)
                 .empty())
            state.SkipWithError("employees without a unit");
        t.commit();
    }
}

// Reading, building and saving are all timed. SkipWithError does not leave the loop body by
// itself, so the counter line below it still runs in that iteration.
void BM_SicapFormulario(benchmark::State& state) {
    int linhas = 0;
    for (auto _ : state) {
        const sicap::Leitura l = sicap::Le(conn(), entradaSicap());
        const sicap::Arquivos a = sicap::Monta(l, entradaSicap(), pasta().path());
        if (!a || !textfile::saveAll(a.arquivos)) state.SkipWithError("not written");
        // Counts employees and pay details only, while BM_SicapApiCrua also adds the rows of three
        // registry tables. The two "rows" counters are therefore not comparable one to one.
        linhas = int(l.servidores.size() + l.detalhamento.size());
    }
    state.counters["rows"] = linhas;
}

void BM_SicapApiCrua(benchmark::State& state) {
    // Built before the timed loop and static, because the library may call this function several
    // times while it settles the iteration count. Only the reads and the writes below are
    // measured.
    static const sicap::Arquivos a = sicap::Monta(sicap::Le(conn(), entradaSicap()), entradaSicap(), pasta().path());
    int linhas = 0;
    for (auto _ : state) {
        linhas = leTudo(QStringLiteral("SELECT IDCARGO, CARGO FROM CARGOS ORDER BY IDCARGO"), {});
        linhas += leTudo(QStringLiteral("SELECT IDEVENTO, EVENTO, TIPO FROM EVENTOS ORDER BY IDEVENTO"), {});
        linhas += leTudo(QStringLiteral("SELECT IDLOCACAO, LOCACAO FROM LOCACOES ORDER BY IDLOCACAO"), {});
        // Positional values follow the order of the statement's markers. The employees take one
        // month, 02, while the pay details below take both months of the bimester, 01 and 02.
        linhas += leTudo(sicap::SqlServidores(), {}, {"02", "2019", "0001", kCnpj});
        linhas += leTudo(sicap::SqlDetalhamento(), {}, {"01", "02", "2019", "0001", kCnpj});
        // The suffix keeps these copies from overwriting the files the form's benchmark saved in
        // the same directory.
        for (const auto& p : a.arquivos)
            if (!grava(p.path + QStringLiteral(".cru"), p.bytes)) state.SkipWithError("not written");
    }
    state.counters["rows"] = linhas;
}

// The DataSet is new in each iteration, so preparing and opening the statement count as part of
// the form's work. Parameters are set before open(), and MontaMensal then reads the open set.
void BM_MensalFormulario(benchmark::State& state) {
    for (auto _ : state) {
        dataset::DataSet d(&conn());
        d.setSql(transparencia::SqlMensal());
        d.setParam(QStringLiteral("MES"), QStringLiteral("02"));
        d.setParam(QStringLiteral("ANO"), QStringLiteral("2019"));
        d.open();
        const transparencia::Arquivo a = transparencia::MontaMensal(d);
        if (!a || !textfile::save(pasta().filePath(QStringLiteral("TRANSPARENCIA.csv")), a.bytes)) state.SkipWithError("not written");
        state.counters["rows"] = a.linhas;
    }
}

void BM_MensalApiCrua(benchmark::State& state) {
    // The bytes come from the same statement and parameters as the form's file, built once outside
    // the timed loop, so both sides write equal content.
    static const QByteArray bytes = [] {
        dataset::DataSet d(&conn());
        d.setSql(transparencia::SqlMensal());
        d.setParam(QStringLiteral("MES"), QStringLiteral("02"));
        d.setParam(QStringLiteral("ANO"), QStringLiteral("2019"));
        d.open();
        return transparencia::MontaMensal(d).bytes;
    }();
    for (auto _ : state) {
        state.counters["rows"] = leTudo(transparencia::SqlMensal(), {{"MES", "02"}, {"ANO", "2019"}});
        if (!grava(pasta().filePath(QStringLiteral("TRANSPARENCIA.cru")), bytes)) state.SkipWithError("not written");
    }
}

// The statement takes no period. The row count is reported by BM_CadastroApiCrua alone.
void BM_CadastroFormulario(benchmark::State& state) {
    for (auto _ : state) {
        dataset::DataSet d(&conn());
        d.setSql(cadastro::Sql());
        d.open();
        const cadastro::Arquivo a = cadastro::Monta(d);
        if (!a || !textfile::save(pasta().filePath(QStringLiteral("Cadastro.csv")), a.bytes)) state.SkipWithError("not written");
    }
}

void BM_CadastroApiCrua(benchmark::State& state) {
    static const QByteArray bytes = [] {
        dataset::DataSet d(&conn());
        d.setSql(cadastro::Sql());
        d.open();
        return cadastro::Monta(d).bytes;
    }();
    for (auto _ : state) {
        state.counters["rows"] = leTudo(cadastro::Sql(), {});
        if (!grava(pasta().filePath(QStringLiteral("Cadastro.cru")), bytes)) state.SkipWithError("not written");
    }
}

void BM_ScriptFormulario(benchmark::State& state) {
    using scripttransparencia::Modelo;
    for (auto _ : state) {
        const auto f = scripttransparencia::Le(conn(), Modelo::II, QStringLiteral("02"), QStringLiteral("2019"));
        const auto s = scripttransparencia::Monta(Modelo::II, f, QStringLiteral("02"), QStringLiteral("2019"));
        if (!s || !textfile::save(pasta().filePath(QStringLiteral("script.sql")), s.bytes)) state.SkipWithError("not written");
        state.counters["rows"] = s.linhas;
    }
}

void BM_ScriptApiCrua(benchmark::State& state) {
    using scripttransparencia::Modelo;
    // Built once from the same month, year and model as BM_ScriptFormulario. Changing the period
    // in one of them alone would make the ratio compare different work.
    static const QByteArray bytes = scripttransparencia::Monta(
        Modelo::II, scripttransparencia::Le(conn(), Modelo::II, QStringLiteral("02"), QStringLiteral("2019")), QStringLiteral("02"),
        QStringLiteral("2019")).bytes;
    for (auto _ : state) {
        state.counters["rows"] = leTudo(scripttransparencia::Sql(Modelo::II), {}, {"02", "2019"});
        if (!grava(pasta().filePath(QStringLiteral("script.cru")), bytes)) state.SkipWithError("not written");
    }
}

// MinTime(2) keeps each benchmark running for at least two seconds. main() composes these function
// names from a stem and the endings "Formulario" and "ApiCrua", so renaming one drops its pair
// from the comparison without an error.
BENCHMARK(BM_SicapFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SicapApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SicapVerificacao)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MensalFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MensalApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CadastroFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CadastroApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ScriptFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ScriptApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    bench::Relator r;
    const int rc = bench::Executa(argc, argv, [] { (void)banco(); }, &r);
    // Counts the exports past the limit, so one slow export does not stop the others from being
    // printed.
    int alem = 0;
    for (const char* nome : {"Sicap", "Mensal", "Cadastro", "Script"}) {
        const double a = r.ms[std::string("BM_") + nome + "Formulario"], b = r.ms[std::string("BM_") + nome + "ApiCrua"];
        // A pair is compared only when both times are there. If a filter left one out, nothing is
        // printed for it and it does not count as a failure. This also keeps the division away
        // from zero.
        if (a > 0 && b > 0) {
            std::printf("%s Form/Raw = %.2f (target <= 1.5)\n", nome, a / b);
            // The limit itself passes: 30 ms over 20 ms is 1.50 and is accepted, 32 ms over 20 ms
            // is 1.60 and counts.
            if (a / b > 1.5) ++alem;
        }
    }
    // For information only, with no effect on the exit code: a check of 5 ms beside a run of 200
    // ms prints 2.5 %.
    if (const double a = r.ms["BM_SicapFormulario"], v = r.ms["BM_SicapVerificacao"]; a > 0 && v > 0)
        std::printf("Sicap unit check = %.1f %% of the run\n", 100 * v / a);
    // A non-zero code from Executa goes out unchanged, and the ratios decide only when it is 0.
    return rc != 0 ? rc : (alem > 0 ? 1 : 0);
}
