// The Banco do Brasil remittance over a payroll of 5,000 employees at bank
// 001, side by side in one run:
//   Form: what "Gerar" does, from the payee statement to the committed file
//         (read the payees, build and check every record, write the file whole);
//   Raw:  the bare client API reading the same rows, plus one buffered write
//         of the same bytes with the same fsync and rename (QSaveFile);
//   Build: the records alone, from payees already in memory.
// main() prints Form/Raw: the price of the checks and layouts over the floor
// that reading and writing set.
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "bank/Cnab240.h"
#include "bank/Favorecidos.h"
#include "platform/text/TextFile.h"

namespace {

fixtures::FolhaDatabase& banco() {
    static fixtures::FolhaDatabase* db = [] {
        auto* d = bench::NovaFolha5000();
        db::Transaction t(d->connection());
        db::Statement s(t, QStringLiteral(
                               "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, EMPRESA_BANCO_CODIGO, EMPRESA_BANCO,"
                               " EMPRESA_NUMEROCONVENIO, EMPRESA_CNPJ, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE,"
                               " CONTACORRENTE_DIGITO, EMPRESA, EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO,"
                               " EMPRESA_CIDADE, EMPRESA_CEP1, EMPRESA_CEP2, REMESSA) VALUES ('001', 'FOLHA', '001',"
                               " 'BANCO DO BRASIL', '123456', '12345678000190', '01234', '5', '000000067890', '1',"
                               " 'PREFEITURA DE EXEMPLO', 'RUA A', '00100', 'CENTRO', 'EXEMPLO', '57000', '000', 0)"));
        s.execute();
        t.commit();
        return d;
    }();
    return *db;
}

QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

remessa::Entrada entrada(std::vector<remessa::Favorecido> f) {
    remessa::Entrada e;
    e.convenio = *remessa::LeConvenio(banco().connection(), QStringLiteral("001"));
    e.favorecidos = std::move(f);
    e.pagamento = QStringLiteral("10022019");
    e.mes = QStringLiteral("01");
    e.ano = QStringLiteral("2019");
    e.momento = QDateTime(QDate(2019, 2, 5), QTime(10, 30, 15));
    return e;
}

std::vector<remessa::Favorecido> favorecidos() {
    return remessa::LeFavorecidos(banco().connection(), QStringLiteral("01"), QStringLiteral("2019"), QStringLiteral("001"), {});
}

const QByteArray& bytesEsperados() {
    static const QByteArray b = cnab240::GeraBancoDoBrasil(entrada(favorecidos())).bytes;
    return b;
}

void BM_Formulario(benchmark::State& state) {
    const QString caminho = pasta().filePath(QStringLiteral("CNAB240.REM"));
    qsizetype tamanho = 0;
    for (auto _ : state) {
        remessa::Entrada e = entrada(favorecidos());
        const remessa::Gerado g = cnab240::GeraBancoDoBrasil(e);
        if (!g || !textfile::save(caminho, g.bytes)) state.SkipWithError("not written");
        tamanho = g.bytes.size();
    }
    state.counters["bytes"] = double(tamanho);
}

void BM_ApiCrua(benchmark::State& state) {
    const QString caminho = pasta().filePath(QStringLiteral("CRU.REM"));
    // The payee statement as the figures source runs it, bound the same way.
    const QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR, B.SERVIDOR, B.CPF, A.N_BRUTO, A.N_DESCONTOS, A.N_LIQUIDO, B.IDBANCO, B.BANCO_AGENCIA,"
        " B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, B.BANCO_OPERACAO"
        " FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
        " WHERE A.MES = ? AND A.ANO = ? AND A.N_LIQUIDO > 0"
        " AND B.BANCO_CONTA <> '000000000000' AND B.BANCO_AGENCIA <> '0000'"
        " AND A.SITUACAO = 'ATIVO' AND B.IDBANCO = ? ORDER BY A.IDSERVIDOR");
    const QByteArray& bytes = bytesEsperados();
    int linhas = 0;
    for (auto _ : state) {
        db::Transaction t(banco().connection(), {.readOnly = true});
        db::Statement s(t, sql);
        s.bind(1, QStringLiteral("01"));
        s.bind(2, QStringLiteral("2019"));
        s.bind(3, QStringLiteral("00001"));
        s.execute();
        linhas = 0;
        while (s.next()) {
            for (int i = 1; i <= 12; ++i) benchmark::DoNotOptimize(s.value(i));
            ++linhas;
        }
        QSaveFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) state.SkipWithError("not written");
    }
    state.counters["rows"] = linhas;
}

void BM_Construcao(benchmark::State& state) {
    const remessa::Entrada e = entrada(favorecidos());
    for (auto _ : state) benchmark::DoNotOptimize(cnab240::GeraBancoDoBrasil(e).bytes.size());
    state.counters["payees"] = double(e.favorecidos.size());
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Construcao)->Unit(benchmark::kMillisecond)->MinTime(2);

// Keeps each benchmark's mean time for the closing ratio.
class Relator : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                // The name without its "/min_time:…" suffix.
                ms[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Relator r;
    const int rc = bench::Executa(argc, argv, [] { (void)bytesEsperados(); }, &r);
    const double a = r.ms["BM_Formulario"], b = r.ms["BM_ApiCrua"];
    if (a > 0 && b > 0) std::printf("Form/Raw = %.2f (target <= 1.5); build alone %.2f ms\n", a / b, r.ms["BM_Construcao"]);
    return rc;
}
