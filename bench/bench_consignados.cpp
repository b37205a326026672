// The consignment exchange on a payroll of 5,000 employees, each side beside
// its plain counterpart in the same run on the same database:
// - a 5,000-row consignment file imported (read, checked, the period's
//   consigned postings cleared and the new ones written in one transaction)
//   against the same postings cleared and written by one prepared INSERT
//   bound in a loop in one transaction, the rows cleared read as bare row
//   versions once before it and once within it (what an import reads so as
//   not to write over another station's change);
// - the three export files of one unit, every centre in it (read, written,
//   saved together), against bare reads of the same rows; and the unit's
//   check for employees no unit's files would hold, alone: the export judges
//   each row of its own read, so the check costs that judgement of 5,000
//   centres and no statement of its own.
// Each side must stay within 1.5 times its counterpart; the program prints
// both ratios and the check's share of the export, and exits non-zero past
// the limit.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <tuple>

#include "BenchRelatorios.h"
#include "exchange/Consignados.h"
#include "exchange/EventosConsignados.h"
#include "exchange/GrupoZavizir.h"
#include "platform/text/CsvSheet.h"
#include "registries/CentrosSemUnidade.h"

namespace {

constexpr double kLimite = 1.5;
// Ranges clear of the system events, so every row is posted.
const consignados::Bases kBases{{300, 310, 320, 330, 340, 350}};
const consignados::Periodo kPeriodo{QStringLiteral("01"), QStringLiteral("2019"), QDate(2019, 1, 1)};

fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = [] {
        auto* d = bench::NovaFolha5000();
        consignados::CadastraEventos(d->connection(), kBases);
        d->connection().execute(QStringLiteral("UPDATE CENTROS SET CODIGO_UA = '0001', CNPJ_UA = '11.111.111/0001-11'"));
        return d;
    }();
    return *db;
}

// One loan a row: the lenders in turn, two loans for every fifth employee.
const QByteArray& arquivo() {
    static const QByteArray bytes = [] {
        QByteArray b("MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n");
        const char* credores[] = {"001", "104", "237", "394", "318", "655"};
        int linhas = 0;
        for (int s = 1; linhas < 5000; ++s)
            for (int k = 0; k < (s % 5 == 0 ? 2 : 1) && linhas < 5000; ++k, ++linhas)
                b += QStringLiteral("%1;01;2019;%2;%3;24;%4,%5;%6\r\n")
                         .arg(s)
                         .arg(QLatin1String(credores[(s + k) % 6]))
                         .arg(k + 1)
                         .arg(100 + s % 900)
                         .arg(s % 100, 2, 10, QLatin1Char('0'))
                         .arg(10000000000LL + s)
                         .toLatin1();
        return b;
    }();
    return bytes;
}

void BM_Importacao(benchmark::State& state) {
    db::Connection& c = banco().connection();
    int gravados = 0;
    for (auto _ : state) {
        const CsvSheet planilha = CsvSheet::parse(arquivo());
        const consignados::Plano p = consignados::Planeja(planilha, consignados::Modelo::Completo, kPeriodo, kBases,
                                                          consignados::LeContexto(c, kPeriodo.mes, kPeriodo.ano, kBases),
                                                          QStringLiteral("c.csv"));
        if (!p.ok()) state.SkipWithError("plan refused");
        const consignados::Resultado r = consignados::Aplica(c, kPeriodo, p, false);
        if (r.desfecho != consignados::Desfecho::Concluido) state.SkipWithError("not applied");
        gravados = r.lancamentosGravados;
    }
    state.counters["postings"] = gravados;
}

void BM_InsertsCrus(benchmark::State& state) {
    db::Connection& c = banco().connection();
    // The same postings, decided outside the timing.
    const consignados::Plano p = consignados::Planeja(CsvSheet::parse(arquivo()), consignados::Modelo::Completo,
                                                      kPeriodo, kBases, consignados::LeContexto(c, kPeriodo.mes, kPeriodo.ano, kBases),
                                                      QStringLiteral("c.csv"));
    // The rows an import is checked against, read as bare row versions: once
    // when the file is checked, once again where it is written, as the import
    // must read them so that another station's change is not written over.
    auto versoes = [&](db::Transaction& t) {
        // The lenders' codes 301 to 360 and the simple import's 088, as runs.
        db::Statement v(t, QStringLiteral("SELECT RDB$RECORD_VERSION FROM FINANCEIRO WHERE MES = ? AND ANO = ? AND"
                                          " (IDEVENTO = '088' OR IDEVENTO BETWEEN '301' AND '360')"));
        v.bind(1, kPeriodo.mes);
        v.bind(2, kPeriodo.ano);
        v.execute();
        qint64 soma = 0;
        while (v.next()) soma += v.integer(1);
        benchmark::DoNotOptimize(soma);
    };
    for (auto _ : state) {
        {
            db::Transaction l(c, db::snapshotRead());
            versoes(l);
            l.commit();
        }
        db::Transaction t(c, {.snapshot = true});
        versoes(t);
        db::Statement apaga(t, QStringLiteral("DELETE FROM FINANCEIRO WHERE MES = ? AND ANO = ? AND IDEVENTO IN"
                                              " (SELECT IDEVENTO FROM EVENTOS WHERE CONSIGNADO = 'S')"));
        apaga.bind(1, kPeriodo.mes);
        apaga.bind(2, kPeriodo.ano);
        apaga.execute();
        db::Statement insere(t, QStringLiteral(
            "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
            " N_BASE, D_DATA, PRIORIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const consignados::Lancamento& l : p.lancamentos) {
            insere.bind(1, l.idservidor);
            insere.bind(2, l.mes);
            insere.bind(3, l.ano);
            insere.bind(4, l.idevento);
            insere.bind(5, l.automatica);
            insere.bind(6, l.tipo);
            insere.bind(7, l.valor);
            insere.bind(8, qint64(l.prazo.value_or(0)));
            insere.bind(9, qint64(l.prazoTotal.value_or(0)));
            insere.bind(10, Decimal::fromCents(0));
            insere.bind(11, l.data);
            insere.bind(12, qint64(l.prioridade));
            insere.execute();
        }
        t.commit();
    }
    state.counters["postings"] = double(p.lancamentos.size());
}

const zavizir::Empresa kEmpresa{QStringLiteral("0001"), QStringLiteral("11.111.111/0001-11"), QStringLiteral("PREFEITURA"),
                                QStringLiteral("0001"), QStringLiteral("01"), QStringLiteral("2019"), false,
                                {QStringLiteral("0001 - 01 - 11.111.111/0001-11 - PREFEITURA")}};

void BM_Exportacao(benchmark::State& state) {
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (auto _ : state) {
        const zavizir::Entrada e = zavizir::LeEntrada(banco().connection(), kEmpresa);
        const zavizir::Geracao g = zavizir::Gera(e, dir.path());
        if (!g.ok || !textfile::saveAll(g.arquivos)) state.SkipWithError("not written");
        bytes = 0;
        for (const textfile::Pending& p : g.arquivos) bytes += p.bytes.size();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_LeiturasCruas(benchmark::State& state) {
    db::Connection& c = banco().connection();
    int linhas = 0;
    for (auto _ : state) {
        linhas = 0;
        db::Transaction t(c, {.readOnly = true});
        db::Statement s(t, QStringLiteral(
            "SELECT A.IDSERVIDOR, A.SERVIDOR, A.CPF, A.RG, A.PISPASEP, A.ENDERECO, A.NUMERO, A.COMPLEMENTO, A.BAIRRO,"
            " A.CIDADE, A.UF, A.CEP, A.DDD_FONE, A.FONE, A.DDD_CELULAR, A.CELULAR, A.EMAIL, A.D_NASCIMENTO,"
            " A.D_ADMISSAO, A.IDVINCULO, V.VINCULO, C.CARGO, C.CBO, B.IDLOCACAO, E.LOCACAO, A.IDBANCO, A.BANCO_AGENCIA,"
            " A.BANCO_AGENCIA_DIGITO, A.BANCO_CONTA, A.BANCO_CONTA_DIGITO, B.N_BRUTO, B.N_DESCONTOS, B.N_LIQUIDO"
            " FROM SERVIDORES A JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND B.MES = ? AND B.ANO = ?"
            " LEFT JOIN CARGOS C ON B.IDCARGO = C.IDCARGO LEFT JOIN CENTROS D ON B.IDCENTRO = D.IDCENTRO"
            " LEFT JOIN VINCULO V ON A.IDVINCULO = V.IDVINCULO LEFT JOIN LOCACOES E ON B.IDLOCACAO = E.IDLOCACAO"
            " WHERE B.SITUACAO = 'ATIVO' AND D.CODIGO_UA = ? AND D.CNPJ_UA = ? ORDER BY A.IDSERVIDOR"));
        s.bind(1, kEmpresa.mes);
        s.bind(2, kEmpresa.ano);
        s.bind(3, kEmpresa.codigoUA);
        s.bind(4, kEmpresa.cnpj);
        s.execute();
        while (s.next()) {
            for (int i = 1; i <= 33; ++i) benchmark::DoNotOptimize(s.value(i));
            ++linhas;
        }
        db::Statement f(t, QStringLiteral(
            "SELECT A.IDSERVIDOR, A.TIPO, A.IDEVENTO, D.EVENTO, A.N_VALOR, D.TRANSPARENCIA FROM FINANCEIRO A"
            " LEFT JOIN EVENTOS D ON A.IDEVENTO = D.IDEVENTO WHERE A.MES = ? AND A.ANO = ?"
            " ORDER BY A.IDSERVIDOR, A.IDEVENTO"));
        f.bind(1, kEmpresa.mes);
        f.bind(2, kEmpresa.ano);
        f.execute();
        while (f.next()) {
            for (int i = 1; i <= 6; ++i) benchmark::DoNotOptimize(f.value(i));
            ++linhas;
        }
        t.commit();
    }
    state.counters["rows"] = linhas;
}

constexpr int kServidores = 5000;

void BM_Verificacao(benchmark::State& state) {
    // The centres as the export's read gives them: every row registered, in
    // the unit, with the columns' trailing blanks.
    const QString centro = QStringLiteral("0001"), ua = QStringLiteral("0001"), cnpj = QStringLiteral("11.111.111/0001-11");
    for (auto _ : state) {
        int fora = 0;
        for (int i = 0; i < kServidores; ++i)
            fora += semunidade::Julga(centro, true, ua, cnpj, kEmpresa.unidades).has_value();
        if (fora != 0) state.SkipWithError("employees without a unit");
        benchmark::DoNotOptimize(fora);
    }
}

BENCHMARK(BM_Importacao)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InsertsCrus)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Exportacao)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LeiturasCruas)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Verificacao)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    bench::Relator r;
    const int rc = bench::Executa(argc, argv, [] { (void)banco(); (void)arquivo(); }, &r);
    if (rc != 0) return rc;
    bool dentro = true;
    for (const auto& [lado, base, nome] : {std::tuple{"BM_Importacao", "BM_InsertsCrus", "Import/Inserts"},
                                           std::tuple{"BM_Exportacao", "BM_LeiturasCruas", "Export/Reads"}}) {
        const double a = r.ms[lado], b = r.ms[base];
        if (a <= 0 || b <= 0) continue;   // filtered out
        std::printf("%s = %.2f (limit %.1f)\n", nome, a / b, kLimite);
        dentro = dentro && a / b <= kLimite;
    }
    if (const double a = r.ms["BM_Exportacao"], v = r.ms["BM_Verificacao"]; a > 0 && v > 0)
        std::printf("Unit check = %.1f %% of the export's run\n", 100 * v / a);
    return dentro ? 0 : 1;
}
