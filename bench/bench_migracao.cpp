// A new organisation loaded from another system's database of 5,000
// employees: the whole run as the form makes it (the source read, the dry run
// with every row bound once to check it, the write of CARGOS, LOCACOES,
// SERVIDORES, MENSAL and the clearings in one transaction), beside a plain
// loader: the same source tables read whole, then the same rows of those four
// tables written by prepared INSERTs bound in a loop in one transaction. Both on the same program database, emptied before each
// round outside the timing (the deleted rows collected too). The run must stay within 1.5 times the plain
// write; the program prints both times and the ratio and exits non-zero past it.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "imports/EmpresaNova.h"
#include "imports/Migracao.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/FontesMigracao.h"

namespace {

constexpr int kServidores = 5000;
constexpr double kLimite = 1.5;
const QStringList kTabelas = {QStringLiteral("CARGOS"), QStringLiteral("LOCACOES"), QStringLiteral("SERVIDORES"),
                              QStringLiteral("MENSAL")};

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<db::Connection> origem;
    fixtures::FolhaDatabase* destino = nullptr;
    QStringList sistema;
    // The four tables' rows as the plan writes them, for the plain side.
    std::map<QString, std::vector<carga::Passo>> linhas;
};

Ambiente& amb() {
    static Ambiente a;
    return a;
}

void esvazia() {
    db::Connection& c = amb().destino->connection();
    for (const QString& t : kTabelas) c.execute(QStringLiteral("DELETE FROM ") + migracao::Identificador(t));
    // The deleted rows stay in the pages until a later reader collects them:
    // read the tables once here, so that no round (the run counts the rows
    // it will clear, the plain loader reads nothing) pays for the last
    // round's emptying.
    db::Transaction t(c);
    for (const QString& tabela : kTabelas) migracao::ContaLinhas(t, tabela);
    t.commit();
}

migracao::Plano planeja() {
    db::TransactionOptions leitura;
    leitura.readOnly = true;
    db::Transaction to(*amb().origem, leitura);
    db::Transaction td(amb().destino->connection(), leitura);
    return migracao::PlanejaEmpresaNova(&to, td, amb().sistema, {QStringLiteral("0001"), QStringLiteral("12.345.678/0001-90")});
}

void prepara() {
    Ambiente& a = amb();
    const QString arquivo = a.pasta.filePath(QStringLiteral("OUTRO.FDB"));
    fixtures::OutroSistemaOpcoes o;
    o.servidores = kServidores;
    fixtures::CriaBancoOutroSistema(arquivo, o);
    a.origem = db::Connection::attach(fixtures::parametrosTeste(arquivo));
    a.destino = new fixtures::FolhaDatabase;
    a.sistema = fixtures::CodigosDoSistema();
    const migracao::Plano p = planeja();
    for (size_t i = 0; i < p.escrita.passos.size(); ++i) {
        const QString& t = p.tabelas[size_t(p.donoDoPasso[i])].tabela;
        if (kTabelas.contains(t) && p.escrita.passos[i].sql.startsWith(QLatin1String("INSERT")))
            a.linhas[t].push_back(p.escrita.passos[i]);
    }
    if (a.linhas[QStringLiteral("SERVIDORES")].size() != size_t(kServidores)) {
        std::fprintf(stderr, "the plan does not hold the %d employees\n", kServidores);
        std::exit(2);
    }
}

void BM_PlanoEEscrita(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        esvazia();
        state.ResumeTiming();
        const migracao::Plano p = planeja();
        if (!p.ok() || !migracao::Executa(amb().destino->connection(), p).ok) state.SkipWithError("not written");
    }
    state.SetItemsProcessed(state.iterations() * kServidores);
}

void BM_InsercoesPreparadas(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        esvazia();
        state.ResumeTiming();
        {
            db::TransactionOptions leitura;
            leitura.readOnly = true;
            db::Transaction to(*amb().origem, leitura);
            std::vector<db::Value> lidos;
            for (const char* sql : {"SELECT CODCARGO, DESCRICAO FROM CARGOS", "SELECT CODLOTACAO, DESCRICAO FROM LOTACOES",
                                    "SELECT * FROM SERVIDORES ORDER BY MATRICULA"}) {
                db::Statement q(to, QString::fromLatin1(sql));
                q.execute();
                while (q.next())
                    for (int i = 1; i <= q.columnCount(); ++i) lidos.push_back(q.value(i));
            }
            benchmark::DoNotOptimize(lidos.data());
        }
        db::Transaction t(amb().destino->connection());
        for (const QString& tabela : kTabelas) {
            const std::vector<carga::Passo>& linhas = amb().linhas[tabela];
            db::Statement s(t, linhas.front().sql);
            for (const carga::Passo& l : linhas) {
                for (size_t i = 0; i < l.valores.size(); ++i) s.bind(int(i) + 1, l.valores[i]);
                s.execute();
            }
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kServidores);
}

BENCHMARK(BM_InsercoesPreparadas)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_PlanoEEscrita)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// The best (lowest) round of each.
class Relator : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> melhor;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const double ms = r.GetAdjustedRealTime();
            auto [it, novo] = melhor.emplace(r.run_name.function_name, ms);
            if (!novo && ms < it->second) it->second = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char intercala[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, intercala);
    int n = int(args.size());
    Relator relator;
    bench::Executa(n, args.data(), prepara, &relator);
    const auto simples = relator.melhor.find("BM_InsercoesPreparadas");
    const auto plano = relator.melhor.find("BM_PlanoEEscrita");
    if (simples == relator.melhor.end() || plano == relator.melhor.end()) return 0;   // a filtered run
    const double razao = plano->second / simples->second;
    std::printf("\n%d servidores: prepared INSERTs %.1f ms, plan and write %.1f ms, ratio %.2f (limit %.1f)\n",
                kServidores, simples->second, plano->second, razao, kLimite);
    return razao <= kLimite ? 0 : 1;
}
