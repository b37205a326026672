// The Banco do Brasil remittance over a payroll of 5,000 employees at bank
// 001, side by side in one run:
//   Form: what "Gerar" does, from the payee statement to the committed file
//         (read the payees, build and check every record, write the file whole);
//   Raw:  the bare client API reading the same rows, plus one buffered write
//         of the same bytes with the same fsync and rename (QSaveFile);
//   Build: the records alone, from payees already in memory.
// main() prints Form/Raw: the price of the checks and layouts over the floor
// that reading and writing set.
// The same pair, in the same run, for the Caixa CNAB 240 NSGD file (the
// 5,000 employees moved to bank 104) and for the Bradesco online payslip file
// (the 5,000 marked for the payslip with about 11 postings each, as many as
// one file of 5,000 can number: the master and the two lists of postings,
// each one statement).
#include <benchmark/benchmark.h>

#include "BenchRelatorios.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "bank/Caixa.h"
#include "bank/Cnab240.h"
#include "bank/HoleriteOnline.h"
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

// The payee statement as the figures source runs it, bound the same way.
const QString kFavorecidosCru = QStringLiteral(
    "SELECT A.IDSERVIDOR, B.SERVIDOR, B.CPF, A.N_BRUTO, A.N_DESCONTOS, A.N_LIQUIDO, B.IDBANCO, B.BANCO_AGENCIA,"
    " B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, B.BANCO_OPERACAO"
    " FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
    " WHERE A.MES = ? AND A.ANO = ? AND A.N_LIQUIDO > 0"
    " AND B.BANCO_CONTA <> '000000000000' AND B.BANCO_AGENCIA <> '0000'"
    " AND A.SITUACAO = 'ATIVO' AND B.IDBANCO = ? ORDER BY A.IDSERVIDOR");

void BM_ApiCrua(benchmark::State& state) {
    const QString caminho = pasta().filePath(QStringLiteral("CRU.REM"));
    const QByteArray& bytes = bytesEsperados();
    int linhas = 0;
    for (auto _ : state) {
        db::Transaction t(banco().connection(), {.readOnly = true});
        db::Statement s(t, kFavorecidosCru);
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

// ------------------------------------------------ Caixa and the payslip file

// A second payroll: everyone paid through Caixa and marked for the payslip,
// with the hand-typed postings that bring each payslip to about 15 items.
fixtures::FolhaDatabase& bancoCaixa() {
    static fixtures::FolhaDatabase* db = [] {
        auto* d = new fixtures::FolhaDatabase;
        fixtures::FolhaOpcoes o;
        o.servidores = 5000;
        // The payslip file numbers its records in five positions, and a
        // payslip takes 8 records besides its postings: 5,000 payslips fit
        // under 99,999 records at up to 11 postings each on average. Eight
        // typed postings over the calculated ones come near that.
        o.lancamentosManuais = 8;
        fixtures::PreencheFolha(d->connection(), o);
        db::Connection& c = d->connection();
        c.execute(QStringLiteral("UPDATE SERVIDORES SET IDBANCO = '00104', HOLERITE = 'S'"));
        c.execute(QStringLiteral(
            "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, EMPRESA_BANCO_CODIGO, EMPRESA_BANCO,"
            " EMPRESA_NUMEROCONVENIO, EMPRESA_CNPJ, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE,"
            " CONTACORRENTE_DIGITO, EMPRESA, EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO,"
            " EMPRESA_CIDADE, EMPRESA_CEP1, EMPRESA_CEP2, REMESSA, TIPO_COMPROMISSO, CODIGO_COMPROMISSO)"
            " VALUES ('002', 'FOLHA CAIXA', '104', 'CAIXA ECONOMICA FEDERAL', '123456', '12345678000190', '01234', '5',"
            " '000000067890', '1', 'PREFEITURA DE EXEMPLO', 'RUA A', '00100', 'CENTRO', 'EXEMPLO', '57000', '000', 0,"
            " '01', '0001')"));
        return d;
    }();
    return *db;
}

// What the Caixa form gathers: the agreement, the payees, the typed values.
remessa::Entrada entradaCaixa() {
    db::Connection& c = bancoCaixa().connection();
    remessa::Entrada e;
    e.convenio = *remessa::LeConvenio(c, QStringLiteral("002"));
    e.favorecidos = remessa::LeFavorecidos(c, QStringLiteral("01"), QStringLiteral("2019"), QStringLiteral("104"), {});
    e.pagamento = QStringLiteral("10022019");
    e.mes = QStringLiteral("01");
    e.ano = QStringLiteral("2019");
    e.momento = QDateTime(QDate(2019, 2, 5), QTime(10, 30, 15));
    e.nsa = QStringLiteral("000001");
    return e;
}

const QByteArray& bytesCaixa() {
    static const QByteArray b = caixa::GeraCNAB240NSGD(entradaCaixa()).bytes;
    return b;
}

void BM_CaixaFormulario(benchmark::State& state) {
    const QString caminho = pasta().filePath(QStringLiteral("FOL_05022019_000001.REM"));
    qsizetype tamanho = 0;
    for (auto _ : state) {
        const remessa::Gerado g = caixa::GeraCNAB240NSGD(entradaCaixa());
        if (!g || !textfile::save(caminho, g.bytes)) state.SkipWithError(g.recusa.left(200).toUtf8().constData());
        tamanho = g.bytes.size();
    }
    state.counters["bytes"] = double(tamanho);
}

void BM_CaixaConstrucao(benchmark::State& state) {
    const remessa::Entrada e = entradaCaixa();
    for (auto _ : state) benchmark::DoNotOptimize(caixa::GeraCNAB240NSGD(e).bytes.size());
    state.counters["payees"] = double(e.favorecidos.size());
}

// Reads every column of every row of a statement, then writes `bytes` as the
// program does (a buffered write, fsync and rename through QSaveFile).
int leTudo(db::Statement& s, int colunas) {
    s.execute();
    int linhas = 0;
    while (s.next()) {
        for (int i = 1; i <= colunas; ++i) benchmark::DoNotOptimize(s.value(i));
        ++linhas;
    }
    return linhas;
}
bool grava(const QString& caminho, const QByteArray& bytes) {
    QSaveFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

void BM_CaixaApiCrua(benchmark::State& state) {
    const QString caminho = pasta().filePath(QStringLiteral("CRU_CAIXA.REM"));
    const QByteArray& bytes = bytesCaixa();
    int linhas = 0;
    for (auto _ : state) {
        db::Transaction t(bancoCaixa().connection(), {.readOnly = true});
        for (const char* sql : {"SELECT COD_CONVENIO, CONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, CONTACORRENTE_DIGITO,"
                                " EMPRESA, EMPRESA_CIDADE, EMPRESA_BANCO, EMPRESA_BANCO_CODIGO, EMPRESA_ENDERECO,"
                                " EMPRESA_NUMERO, EMPRESA_BAIRRO, EMPRESA_CEP1, EMPRESA_CEP2, EMPRESA_NUMEROCONVENIO,"
                                " EMPRESA_CNPJ, TIPO_COMPROMISSO, CODIGO_COMPROMISSO, REMESSA FROM CONVENIOS WHERE COD_CONVENIO = ?"}) {
            db::Statement c(t, QString::fromLatin1(sql));
            c.bind(1, QStringLiteral("002"));
            leTudo(c, 20);
        }
        db::Statement s(t, kFavorecidosCru);
        s.bind(1, QStringLiteral("01"));
        s.bind(2, QStringLiteral("2019"));
        s.bind(3, QStringLiteral("00104"));
        linhas = leTudo(s, 12);
        if (!grava(caminho, bytes)) state.SkipWithError("not written");
    }
    state.counters["rows"] = linhas;
}

filtro::Valores filtrosAtivos() {
    filtro::Valores v;
    v.PSITUACAO = QStringLiteral("ATIVO");
    return v;
}

holerite::Entrada entradaHolerite() {
    holerite::Entrada e;
    e.codigoEmpresa = QStringLiteral("123456789");
    e.lote = {QStringLiteral("000000001"), QStringLiteral("FOLHA JANEIRO"), QStringLiteral("001"), QStringLiteral("MENSAL"),
              QStringLiteral("01"), QStringLiteral("2019"), {}};
    e.cnpjOrgao = QStringLiteral("12.345.678/0001-90");
    e.data = QStringLiteral("05022019");
    e.tipoRemessa = QStringLiteral("I");
    e.operacao = QStringLiteral("I");
    e.mensagem = QStringLiteral("BOM TRABALHO");
    e.servidores = holerite::LeServidores(bancoCaixa().connection(), e.lote.MES, e.lote.ANO, filtrosAtivos());
    return e;
}

const QByteArray& bytesHolerite() {
    static const QByteArray b = holerite::GeraHoleriteOnline(entradaHolerite()).bytes;
    return b;
}

void BM_HoleriteFormulario(benchmark::State& state) {
    const QString caminho = pasta().filePath(QStringLiteral("HOLERITEBRADESCO.REM"));
    qsizetype tamanho = 0;
    size_t servidores = 0, lancamentos = 0;
    for (auto _ : state) {
        const holerite::Entrada e = entradaHolerite();
        const remessa::Gerado g = holerite::GeraHoleriteOnline(e);
        if (!g || !textfile::save(caminho, g.bytes)) state.SkipWithError(g.recusa.left(200).toUtf8().constData());
        tamanho = g.bytes.size();
        servidores = e.servidores.size();
        lancamentos = 0;
        for (const holerite::Servidor& s : e.servidores) lancamentos += s.creditos.size() + s.descontos.size() - 2;
    }
    state.counters["employees"] = double(servidores);
    state.counters["postings"] = servidores ? double(lancamentos) / double(servidores) : 0;
    state.counters["records"] = double(tamanho / 252);
}

void BM_HoleriteApiCrua(benchmark::State& state) {
    const QString caminho = pasta().filePath(QStringLiteral("CRU_HOLERITE.REM"));
    const QByteArray& bytes = bytesHolerite();
    const filtro::Valores v = filtrosAtivos();
    const QHash<QString, QString> p = holerite::ParametrosSelecao(QStringLiteral("01"), QStringLiteral("2019"), v);
    const std::pair<QString, int> consultas[] = {
        {holerite::SqlServidores(v), 11}, {holerite::SqlLancamentos('C', v), 4}, {holerite::SqlLancamentos('D', v), 4}};
    int linhas = 0;
    for (auto _ : state) {
        linhas = 0;
        for (const auto& [sql, colunas] : consultas) {
            db::Transaction t(bancoCaixa().connection(), {.readOnly = true});
            db::Statement s(t, sql);
            for (const QString& nome : s.paramNames()) s.bind(nome, p.value(nome));
            linhas += leTudo(s, colunas);
        }
        if (!grava(caminho, bytes)) state.SkipWithError("not written");
    }
    state.counters["rows"] = linhas;
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Construcao)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CaixaFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CaixaApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CaixaConstrucao)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_HoleriteFormulario)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_HoleriteApiCrua)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    bench::Relator r;
    const int rc = bench::Executa(argc, argv, [] {
        (void)bytesEsperados();
        (void)bytesCaixa();
        (void)bytesHolerite();
    }, &r);
    const double a = r.ms["BM_Formulario"], b = r.ms["BM_ApiCrua"];
    if (a > 0 && b > 0) std::printf("Form/Raw = %.2f (target <= 1.5); build alone %.2f ms\n", a / b, r.ms["BM_Construcao"]);
    const double ca = r.ms["BM_CaixaFormulario"], cb = r.ms["BM_CaixaApiCrua"];
    if (ca > 0 && cb > 0)
        std::printf("Caixa CNAB 240 NSGD Form/Raw = %.2f (target <= 1.5); build alone %.2f ms\n", ca / cb,
                    r.ms["BM_CaixaConstrucao"]);
    const double ha = r.ms["BM_HoleriteFormulario"], hb = r.ms["BM_HoleriteApiCrua"];
    if (ha > 0 && hb > 0) std::printf("Online payslip Form/Raw = %.2f (target <= 1.5)\n", ha / hb);
    return rc;
}
