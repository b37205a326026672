// The payroll figures of one period (01/2019, 5,000 employees, every filter
// "0"): the nets with their accounts and both regimes' contributions, beside
// bare SELECTs of the same rows through the client API in the same run. The
// figures may cost at most half as much again as the bare reads.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include "payroll/Figuras.h"

namespace {

fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = bench::NovaFolha5000();
    return *db;
}

const QString kMes = QStringLiteral("01"), kAno = QStringLiteral("2019");

// Every column of every row, as a caller that reads rows whole gets them.
qint64 selecao(db::Transaction& t, const QString& sql) {
    db::Statement s(t, sql);
    s.bind(QStringLiteral("MES"), kMes);
    s.bind(QStringLiteral("ANO"), kAno);
    s.execute();
    qint64 n = 0;
    const int colunas = s.columnCount();
    std::vector<db::Value> linha(static_cast<size_t>(colunas));
    while (s.next()) {
        for (int i = 1; i <= colunas; ++i) linha[size_t(i - 1)] = s.value(i);
        benchmark::DoNotOptimize(linha.data());
        ++n;
    }
    return n;
}

const QString kLiquidos = QStringLiteral(
    "SELECT A.IDSERVIDOR, B.SERVIDOR, B.CPF, A.N_BRUTO, A.N_DESCONTOS, A.N_LIQUIDO, B.IDBANCO, B.BANCO_AGENCIA,"
    " B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, B.BANCO_OPERACAO"
    " FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
    " WHERE A.MES = :MES AND A.ANO = :ANO AND A.N_LIQUIDO > 0 ORDER BY A.IDSERVIDOR");
const QString kFinanceiro = QStringLiteral(
    "SELECT A.IDSERVIDOR, A.IDEVENTO, A.N_VALOR, A.N_SALDO, A.N_VALORPATRONAL, C.IDVINCULO, B.SITUACAOFUNCIONAL,"
    " B.DESCONTA_RPPS, B.N_VLRMATERNIDADE FROM FINANCEIRO A"
    " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
    " LEFT JOIN SERVIDORES C ON A.IDSERVIDOR = C.IDSERVIDOR"
    " WHERE A.MES = :MES AND A.ANO = :ANO ORDER BY A.IDSERVIDOR, A.IDEVENTO");

void BM_SelectsNus(benchmark::State& state) {
    qint64 liquidos = 0, financeiro = 0;
    for (auto _ : state) {
        db::TransactionOptions o;
        o.readOnly = true;
        db::Transaction t(banco().connection(), o);
        liquidos = selecao(t, kLiquidos);
        // Once per regime, as the figures read them.
        financeiro = selecao(t, kFinanceiro) + selecao(t, kFinanceiro);
        t.commit();
    }
    state.counters["liquidos"] = double(liquidos);
    state.counters["financeiro"] = double(financeiro);
}

void BM_FigurasDoPeriodo(benchmark::State& state) {
    size_t liquidos = 0, servidores = 0;
    for (auto _ : state) {
        const std::vector<folha::Liquido> l = folha::Liquidos(banco().connection(), kMes, kAno);
        const auto inss = folha::LeContribuicoes(banco().connection(), kMes, kAno, folha::Regime::Geral);
        const auto rpps = folha::LeContribuicoes(banco().connection(), kMes, kAno, folha::Regime::Proprio);
        benchmark::DoNotOptimize(folha::Totaliza(l).liquido);
        benchmark::DoNotOptimize(inss->total().base);
        benchmark::DoNotOptimize(rpps->total().base);
        liquidos = l.size();
        servidores = inss->servidores.size();
    }
    state.counters["liquidos"] = double(liquidos);
    state.counters["servidores"] = double(servidores);
}

// The families apart, to see where the time goes.
void BM_Liquidos(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(folha::Liquidos(banco().connection(), kMes, kAno).size());
}

void BM_ContribuicoesINSS(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(folha::LeContribuicoes(banco().connection(), kMes, kAno, folha::Regime::Geral)->total());
}

void BM_SomasDoAno(benchmark::State& state) {
    size_t n = 0;
    for (auto _ : state) n = folha::SomasDoAno(banco().connection(), kAno).size();
    state.counters["somas"] = double(n);
}

BENCHMARK(BM_SelectsNus)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FigurasDoPeriodo)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Liquidos)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ContribuicoesINSS)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_SomasDoAno)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::Executa(argc, argv, [] { banco(); });
}
