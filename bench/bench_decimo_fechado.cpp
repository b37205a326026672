// A run of a month of a year whose thirteenth's payroll is closed reckons
// that payroll again, without writing to it, for every person whose
// thirteenth the run changes, to name what it still owes him. On 5,000
// employees of PreencheFolha: January run, 13/2019 (SEFIP month December)
// generated and run, then a raise of the career plan typed from 01/01, which
// changes every employee's thirteenth; January run again, with 13/2019 left
// open (the run calculates it again for them) and with it closed (the run
// reckons it for them and undoes it). main() prints closed/open: at most 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "core/schema/Schema.h"
#include "payroll/ExecucaoFolha.h"
#include "support/fixtures/FolhaDatabase.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kServidores = 5000;

double g_aberta = 0, g_fechada = 0;
int g_nomeados = 0;

folha::OpcoesFolha opcoes(const char* mes, folha::Processamento tipo = folha::Processamento::Atualizar) {
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(QString::fromLatin1(mes), QStringLiteral("2019"));
    o.tipo = tipo;
    for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
    return o;
}

// January filled and run, 13/2019 generated from it and run, and the raise
// typed: every reference of the plan 10 % higher.
std::unique_ptr<fixtures::FolhaDatabase> banco(bool fechada) {
    auto b = std::make_unique<fixtures::FolhaDatabase>();
    fixtures::FolhaOpcoes o;
    o.servidores = kServidores;
    o.classes = o.comissoes = o.dependentes = o.afastamentos = true;
    o.lancamentosManuais = 11;
    fixtures::PreencheFolha(b->connection(), o);
    db::Connection& c = b->connection();
    folha::ExecutaFolha(c, opcoes("01"));
    c.execute(QStringLiteral(
        "INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP, SITUACAO)"
        " VALUES ('13', '2019', 'FOLHA 13/2019', '01', '2019', '12', '2019', 'ABERTA')"));
    c.execute(QStringLiteral("UPDATE SERVIDORES SET DECIMO = 'S'"));
    const folha::RelatorioFolha treze = folha::ExecutaFolha(c, opcoes("13", folha::Processamento::Decimo));
    if (treze.desfecho != folha::Desfecho::Concluido) std::fprintf(stderr, "13/2019 was not run\n");
    if (fechada) c.execute(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '13'"));
    c.execute(QStringLiteral("UPDATE REFERENCIAS SET N_VALOR = N_VALOR * 1.1"));
    return b;
}

void janeiro(benchmark::State& state, bool fechada) {
    double* medido = fechada ? &g_fechada : &g_aberta;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = banco(fechada);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const folha::RelatorioFolha r = folha::ExecutaFolha(b->connection(), opcoes("01"));
        const auto t1 = Clock::now();
        state.PauseTiming();
        if (r.desfecho != folha::Desfecho::Concluido || r.calculados != kServidores)
            state.SkipWithError("the run did not calculate every employee");
        *medido = std::chrono::duration<double>(t1 - t0).count();
        if (fechada) g_nomeados = int(r.decimosAPagar.size());
        state.ResumeTiming();
    }
}

void BM_DecimoAberto(benchmark::State& state) { janeiro(state, false); }
void BM_DecimoFechado(benchmark::State& state) { janeiro(state, true); }

}  // namespace

BENCHMARK(BM_DecimoAberto)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DecimoFechado)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_aberta > 0 && g_fechada > 0)
        std::printf("13/2019 open: %.2f s; closed: %.2f s (%d named); closed/open %.2f (target at most 2)\n", g_aberta,
                    g_fechada, g_nomeados, g_fechada / g_aberta);
    return 0;
}
