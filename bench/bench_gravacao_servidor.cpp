// The employee form's save of one employee, the clerk logged into 04/2019,
// on a body of 30, 2,030 and 10,000 employees over 01 to 12/2019
// (PreencheFolha's employees, one of them with a second bond): each month
// generated from the one before and run, then 13/2019; January to March
// closed, April (the clerk's month) and May to December open, 13/2019 open
// or closed by the case: the save costs the same on either body. A few employees had a dismissal or a leave typed
// after the later months were run, so those months hold them otherwise than
// their calculation would now, as a clerk's body has some. Saved: an employee
// with one bond (00000005) and the main bond of a person with two (00000001),
// each as the form's "Salvar" saves him: the record opened for April, its
// telephone changed, the registry's checks, the apply that writes him and
// takes the month's run's turn for his person, and the record read again
// (TdmServidores::Salva). The turn gives the rows as they were saved, so each
// save finds the body as the one before left it; one save before the five
// timed.
// main() prints the median of the five saves of each case.
//
// Under callgrind, `--instr-atstart=no` counts the saves alone: the body is
// built uninstrumented.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TESSEL_INSTRUMENTA() CALLGRIND_START_INSTRUMENTATION
#define TESSEL_SEM_INSTRUMENTAR() CALLGRIND_STOP_INSTRUMENTATION
#else
#define TESSEL_INSTRUMENTA()
#define TESSEL_SEM_INSTRUMENTAR()
#endif

#include "core/schema/Schema.h"
#include "core/uGlobal.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "payroll/CalculoDoRegistro.h"
#include "payroll/ExecucaoFolha.h"
#include "support/fixtures/FolhaDatabase.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSalvas = 5;
const QString kAno = QStringLiteral("2019");
const QString kLogado = QStringLiteral("04");

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void executa(db::Connection& c, const QString& sql, const std::vector<db::Value>& v = {}) { c.execute(sql, v); }

bool roda(db::Connection& c, const QString& mes, folha::Processamento tipo) {
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(mes, kAno);
    o.tipo = tipo;
    for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
    const folha::RelatorioFolha r = folha::ExecutaFolha(c, o);
    if (r.desfecho == folha::Desfecho::Concluido) return true;
    std::fprintf(stderr, "the run of %s/2019 did not end: %s\n", qPrintable(mes), qPrintable(r.mensagem));
    return false;
}

// The body of `servidores` employees, built once per process.
fixtures::FolhaDatabase* corpo(int servidores) {
    static std::map<int, std::unique_ptr<fixtures::FolhaDatabase>> feitos;
    auto& b = feitos[servidores];
    if (b) return b.get();
    b = std::make_unique<fixtures::FolhaDatabase>();
    db::Connection& c = b->connection();
    fixtures::FolhaOpcoes o;
    o.servidores = servidores - 1;
    o.classes = o.comissoes = o.dependentes = o.afastamentos = true;
    o.lancamentosManuais = 3;
    fixtures::PreencheFolha(c, o);
    // A second bond of employee 1, the same person, whose INSS his main bond withholds.
    const QString segundo = QStringLiteral("%1").arg(servidores, 8, 10, QLatin1Char('0'));
    executa(c, QStringLiteral(
        "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, D_ADMISSAO, D_NASCIMENTO, CPF, PISPASEP, IDBANCO, BANCO_AGENCIA,"
        " BANCO_CONTA, BANCO_CONTA_DIGITO, IDVINCULO, VINCULO_PRINCIPAL, RAIS, DIRF, SEFIP, SICAP, DECIMO)"
        " SELECT ?, SERVIDOR, '2016-03-01', D_NASCIMENTO, CPF, PISPASEP, IDBANCO, BANCO_AGENCIA, BANCO_CONTA,"
        " BANCO_CONTA_DIGITO, '3', '00000001', 'S', 'S', 'S', 'S', 'S' FROM SERVIDORES WHERE IDSERVIDOR = '00000001'"),
            {segundo});
    executa(c, QStringLiteral(
        "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS, LANCA_SALARIO,"
        " DESCONTA_INSS, DESCONTA_RPPS, DESCONTA_IRRF, LANCA_FUNCAO, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO,"
        " LANCA_DECENIO, DECIMO_ANIV, N_FALTAS) SELECT ?, '01', '2019', 'ATIVO', IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS,"
        " 'S', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 0 FROM MENSAL WHERE IDSERVIDOR = '00000001'"
        " AND MES = '01' AND ANO = '2019'"),
            {segundo});
    executa(c, QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) SELECT '0001', IDCENTRO FROM CENTROS"
                              " WHERE IDCENTRO NOT IN (SELECT IDCENTRO FROM USUARIOS_CENTROS WHERE IDUSUARIO = '0001')"));
    if (!roda(c, QStringLiteral("01"), folha::Processamento::Atualizar)) return nullptr;
    for (int m = 2; m <= 12; ++m) {
        executa(c, QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP,"
                                  " ANO_SEFIP, SITUACAO) VALUES (?, ?, ?, ?, ?, ?, ?, 'ABERTA')"),
                {doisDigitos(m), kAno, QStringLiteral("FOLHA %1/2019").arg(doisDigitos(m)), doisDigitos(m - 1), kAno,
                 doisDigitos(m), kAno});
        if (!roda(c, doisDigitos(m), folha::Processamento::Mensal)) return nullptr;
    }
    // 13/2019 generated and run: each case opens or closes it.
    executa(c, QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP,"
                              " ANO_SEFIP, SITUACAO) VALUES ('13', ?, 'FOLHA 13/2019', '12', ?, '12', ?, 'ABERTA')"),
            {kAno, kAno, kAno});
    if (!roda(c, QStringLiteral("13"), folha::Processamento::Decimo)) return nullptr;
    executa(c, QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES IN ('01', '02', '03') AND ANO = ?"),
            {kAno});
    // Corrections typed since the later months were run, one employee in a
    // hundred: a dismissal on 15/06, or a leave over July.
    executa(c, QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-06-15' WHERE IDSERVIDOR > '00000010'"
                              " AND MOD(CAST(IDSERVIDOR AS INTEGER), 200) = 7"));
    executa(c, QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) SELECT IDSERVIDOR,"
                              " '90', '2019-07-01', '2019-08-01' FROM SERVIDORES WHERE IDSERVIDOR > '00000010'"
                              " AND MOD(CAST(IDSERVIDOR AS INTEGER), 200) = 107"));
    return b.get();
}

// The clerk, logged into April, opens `id`, changes his telephone and saves him.
bool salva(db::Connection& c, const QString& id, int vez) {
    TdmServidores dm(nullptr, &c);
    dm.Abre(id, kLogado, kAno);
    dm.cdsServidores().edit();
    dm.cdsMensal().edit();
    dm.cdsServidores().fieldByName(QStringLiteral("FONE")).setAsString(vez % 2 ? QStringLiteral("3281-1101")
                                                                              : QStringLiteral("3281-1100"));
    // The form's own apply: the record posted and applied, read again by the save alone.
    const TdmServidores::ResultadoSalvar r = dm.Salva({.grava = [&dm] {
        for (dataset::DataSet* ds : {&dm.cdsMensal(), &dm.cdsServidores()})
            if (ds->isEditing()) ds->post();
        return dm.cdsServidores().applyUpdates(0) == 0;
    }});
    if (r.recusa) std::fprintf(stderr, "the save was refused: %s\n", qPrintable(r.recusa->mensagem));
    return r.desfecho == TdmServidores::Desfecho::Gravado;
}

std::map<std::string, std::vector<double>> g_salvas;

void BM_GravacaoServidor(benchmark::State& state) {
    const int servidores = int(state.range(0));
    const QString id = state.range(1) ? QStringLiteral("00000001") : QStringLiteral("00000005");
    const bool decimoFechado = state.range(2) != 0;
    fixtures::FolhaDatabase* b = corpo(servidores);
    if (!b) {
        state.SkipWithError("the body could not be built");
        return;
    }
    executa(b->connection(), QStringLiteral("UPDATE PARAMETROS SET SITUACAO = ? WHERE MES = '13' AND ANO = ?"),
            {decimoFechado ? QStringLiteral("FECHADA") : QStringLiteral("ABERTA"), kAno});
    ReiniciaGlobal();
    Global().MesFolha = kLogado;
    Global().AnoFolha = kAno;
    Global().CodigoUsuario = QStringLiteral("0001");   // who holds every cost centre of the body
    int i = 1;
    for (const schema::SystemEvent& e : schema::systemEvents())
        Global().EventosSistemaCodigo[size_t(i++)] = QString::fromLatin1(e.code);
    folha::RegistraCalculoDoRegistro();
    const std::string nome = std::to_string(servidores) + " employees, " + (state.range(1) ? "two bonds" : "one bond") +
                             " (" + id.toStdString() + "), 13/2019 " + (decimoFechado ? "closed" : "open");
    std::vector<double>& tempos = g_salvas[nome];
    int vez = 0;
    if (!salva(b->connection(), id, vez++)) state.SkipWithError("the save was refused");
    for (auto _ : state) {
        TESSEL_INSTRUMENTA();
        const auto t0 = Clock::now();
        const bool ok = salva(b->connection(), id, vez++);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        TESSEL_SEM_INSTRUMENTAR();
        if (!ok) state.SkipWithError("the save was refused");
        tempos.push_back(s);
        state.SetIterationTime(s);
    }
    servidores::RegistraCalculoServidor(nullptr);
    ReiniciaGlobal();
}

BENCHMARK(BM_GravacaoServidor)
    ->ArgNames({"employees", "two_bonds", "decimo_closed"})
    ->ArgsProduct({{30, 2030, 10000}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kSalvas);

}  // namespace

int main(int argc, char** argv) {
    // The embedded engine's lock folder: our own, before the first Firebird call.
    const QString lock = QDir::tempPath() + QStringLiteral("/tessel-bench-fblock-%1").arg(::getuid());
    QDir().mkpath(lock);
    ::setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 0);
    QCoreApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nThe employee form's save, logged into 04/2019, median of %d saves:\n", kSalvas);
    for (auto& [nome, tempos] : g_salvas) {
        if (tempos.empty()) continue;
        std::sort(tempos.begin(), tempos.end());
        std::printf("  %-36s %.3f s\n", nome.c_str(), tempos[tempos.size() / 2]);
    }
    return 0;
}
