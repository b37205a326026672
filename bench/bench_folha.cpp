// The payroll run on 5,000 employees of PreencheFolha (about 15 source rows
// each): (a) the engine end to end through the entry the run form calls,
// generation and calculation, each employee read under lock in the
// transaction that saves him; (b) the bare client API reading and writing the
// same rows in the same transactions with the engine's results precomputed;
// (c) the engine alone on 5,000 employees held in memory. main() prints a/b
// (target at most 2) and c in employee-months per second (target at least 10,000).
// (d) the run of (a) on bodies of 2,030, 5,000 and 10,000 employees, 0, 10 or
// 30 % of them second bonds of the employee before (his CPF): main() prints
// each one's seconds, the run with second bonds against the same body without
// (target at most 1.2 at 30 %) and the seconds per thousand employees, which
// stay the same while the run grows linearly.
//
// Under callgrind, `--instr-atstart=no` counts (a)'s run and (c)'s
// calculations alone: the databases are built uninstrumented.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <random>
#include <unistd.h>
#include <vector>

#include "core/schema/Schema.h"
#include "payroll/Calculo.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/FontesMemoria.h"
#include "support/fixtures/FolhaDatabase.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// These bracket the measured call alone, so a profile started with instrumentation off does not
// count building the database or checking the result.
#define TESSEL_INSTRUMENTA() CALLGRIND_START_INSTRUMENTATION
#define TESSEL_SEM_INSTRUMENTAR() CALLGRIND_STOP_INSTRUMENTATION
#else
// Without the valgrind header both macros expand to nothing, and the benchmarks compile and run
// the same.
#define TESSEL_INSTRUMENTA()
#define TESSEL_SEM_INSTRUMENTAR()
#endif

using namespace Firebird;
using Clock = std::chrono::steady_clock;

namespace {

// Shared by (a), (b) and (c). The ratio a/b and the rates in main() divide by it, so these
// benchmarks must all work on the same number of employees.
constexpr int kServidores = 5000;

double segundos(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Seconds left by the benchmarks for main() to compare once they have all run. Zero means that the
// benchmark did not run, and main() then skips the line that needs it.
double g_motor = 0, g_nua = 0, g_memoria = 0;
int g_linhas = 0;

// The defaults are the measured run, February as a monthly payroll. bancoPreenchido() asks for
// January with another kind. The codes of all the system events go along in both cases.
folha::OpcoesFolha opcoes(const char* mes = "02", folha::Processamento tipo = folha::Processamento::Mensal) {
    folha::OpcoesFolha o;
    o.competencia = regras::Competencia(QString::fromLatin1(mes), QStringLiteral("2019"));
    o.tipo = tipo;
    for (const schema::SystemEvent& e : schema::systemEvents()) o.eventosSistema << QString::fromLatin1(e.code);
    return o;
}

// A database with period 01/2019 filled and run, and 02/2019 open, its
// source 01/2019. January run as a clerk's would be: as typed, its rows pay
// what no calculation would (a leave in the month, the salary of 30 days in
// a month of 31), and the run would leave everyone as he was until January
// is run.
std::unique_ptr<fixtures::FolhaDatabase> bancoPreenchido(int servidores = kServidores, int segundosPorDez = 0) {
    auto b = std::make_unique<fixtures::FolhaDatabase>();
    fixtures::FolhaOpcoes o;
    o.servidores = servidores;
    o.classes = o.comissoes = o.dependentes = o.afastamentos = true;
    o.lancamentosManuais = 11;
    // Given in tenths, as the second argument of BM_Corpo: 3 means three employees in ten.
    o.segundosVinculosPorDez = segundosPorDez;
    fixtures::PreencheFolha(b->connection(), o);
    const folha::RelatorioFolha janeiro =
        folha::ExecutaFolha(b->connection(), opcoes("01", folha::Processamento::Atualizar));
    // A shortfall is reported on stderr and the database is still returned. BM_MotorCompleto and
    // BM_Corpo check February's run themselves.
    if (janeiro.desfecho != folha::Desfecho::Concluido || janeiro.calculados != servidores)
        std::fprintf(stderr, "January's run did not calculate every employee\n");
    // MES_INFORMACAO and ANO_INFORMACAO name the source period. kSelecionaMensal and
    // kSelecionaFinanceiro have the same '01' and '2019' written into them, so a change of source
    // has to be made in all three.
    b->connection().execute(QStringLiteral(
        "INSERT INTO PARAMETROS (MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, ANO_SEFIP, SITUACAO)"
        " VALUES ('02', '2019', 'FOLHA 02/2019', '01', '2019', '02', '2019', 'ABERTA')"));
    return b;
}

// ------------------------------------------------------------------ bare API

struct Nua {
    IMaster* master = fb_get_master_interface();
    // This wrapper throws when a call fails, which is why the calls below do not test a status. It
    // is handed to every client call, so one Nua serves one thread of work at a time.
    ThrowStatusWrapper st{master->getStatus()};
    IAttachment* att = nullptr;
    explicit Nua(const QString& arquivo) {
        IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        // Restricts the attachment to the embedded engine, which runs inside this process, so no
        // server and no network take part in the measured time.
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        IProvider* prov = master->getDispatcher();
        const QByteArray caminho = QFile::encodeName(arquivo);
        // The parameter buffer belongs to `dpb`, so the builder is disposed of only after the
        // attach has read it.
        att = prov->attachDatabase(&st, caminho.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        prov->release();
    }
    // The status goes last because detach still reports through it. Transactions and statements
    // have to be finished by then, since the attachment they belong to ends here.
    ~Nua() {
        if (att) att->detach(&st);
        st.dispose();
    }
    // The caller owns the transaction and ends it with commit. Read committed with record version
    // reads the latest committed version of a row, and wait makes a conflicting write wait instead
    // of failing at once.
    ITransaction* inicia() {
        // The engine's kind: read committed, record version, wait.
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                     isc_tpb_wait};
        return att->startTransaction(&st, sizeof tpb, tpb);
    }
};

// Rows kept as the client hands them over: one message layout, raw buffers.
struct Mensagens {
    // Describes where each column lies in the buffers of `linhas`. The struct has no destructor,
    // so whoever receives one from le() releases this when done. Those in g_resultado stay for (b)
    // to use.
    IMessageMetadata* meta = nullptr;
    std::vector<std::vector<unsigned char>> linhas;
};

// Reads a SELECT without parameters to its end. The 0 says that the text is null-terminated and
// the 3 is the SQL dialect. One buffer of the message length receives each row and is copied into
// `linhas`, so rows outlive the cursor and the statement, and only the metadata has to be kept
// with them.
Mensagens le(Nua& n, ITransaction* tr, const char* sql) {
    IStatement* s = n.att->prepare(&n.st, tr, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    Mensagens m;
    m.meta = s->getOutputMetadata(&n.st);
    IResultSet* rs = s->openCursor(&n.st, tr, nullptr, nullptr, m.meta, 0);
    std::vector<unsigned char> buf(m.meta->getMessageLength(&n.st));
    while (rs->fetchNext(&n.st, buf.data()) == IStatus::RESULT_OK) m.linhas.push_back(buf);
    rs->close(&n.st);
    s->free(&n.st);
    return m;
}

// Copies what a SELECT returns into an INSERT of the same columns, row by row.
int copia(Nua& n, ITransaction* tr, const char* select, const char* insert) {
    // The SELECT's output layout also serves as the INSERT's input layout, so a fetched buffer
    // goes in as it is, with no copying of fields. This requires the selected columns to match the
    // INSERT's markers in number and order.
    IStatement* s = n.att->prepare(&n.st, tr, 0, select, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IStatement* i = n.att->prepare(&n.st, tr, 0, insert, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = s->getOutputMetadata(&n.st);
    IResultSet* rs = s->openCursor(&n.st, tr, nullptr, nullptr, meta, 0);
    std::vector<unsigned char> buf(meta->getMessageLength(&n.st));
    int total = 0;
    while (rs->fetchNext(&n.st, buf.data()) == IStatus::RESULT_OK) {
        i->execute(&n.st, tr, meta, buf.data(), nullptr, nullptr);
        ++total;
    }
    rs->close(&n.st);
    s->free(&n.st);
    i->free(&n.st);
    meta->release();
    return total;
}

// The columns stand in the order in which kSelecionaMensal returns them, because copia() pairs
// them by position alone. A column added to one has to be added at the same place in the other.
const char* const kInsereMensal =
    "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, D_SITUACAO, IDCARGO, IDCENTRO, IDFUNCAO, IDLOCACAO, IDPCCS,"
    " DESCONTA_IRRF, DESCONTA_INSS, DESCONTA_RPPS, LANCA_ANUENIO, LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO,"
    " LANCA_SALARIO, LANCA_FUNCAO, N_BRUTO, N_DESCONTOS, N_LIQUIDO, N_FALTAS, PREVIDENCIA, DECIMO_ANIV, FGTS,"
    " TIPOBENEFICIO, SITUACAOFUNCIONAL, D_OPCAOFGTS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
    " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// January's rows leave here already dated 02/2019. Null totals become 0, and the absences start at
// zero instead of being carried over.
const char* const kSelecionaMensal =
    "SELECT IDSERVIDOR, CAST('02' AS VARCHAR(2)), CAST('2019' AS VARCHAR(4)), SITUACAO, D_SITUACAO, IDCARGO, IDCENTRO,"
    " IDFUNCAO, IDLOCACAO, IDPCCS, DESCONTA_IRRF, DESCONTA_INSS, DESCONTA_RPPS, LANCA_ANUENIO, LANCA_TRIENIO,"
    " LANCA_QUINQUENIO, LANCA_DECENIO, LANCA_SALARIO, LANCA_FUNCAO, COALESCE(N_BRUTO, 0), COALESCE(N_DESCONTOS, 0),"
    " COALESCE(N_LIQUIDO, 0), CAST(0 AS NUMERIC(15,2)), PREVIDENCIA, DECIMO_ANIV, FGTS, TIPOBENEFICIO,"
    " SITUACAOFUNCIONAL, D_OPCAOFGTS FROM MENSAL WHERE MES = '01' AND ANO = '2019'";
// Same columns and order as kInsereFinanceiro, since guardaResultado() reads rows with this list
// and BM_ApiNua hands those buffers to that INSERT. IDSERVIDOR has to stay first:
// guardaResultado() takes the owner of a row from column 0.
const char* const kColunasFinanceiro =
    "IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, REFERENCIA, N_VALOR, I_PRAZO, I_PRAZOT, N_BASEESPECIAL, N_BASE,"
    " N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS, I_DEP_IN, I_DEP_RP, I_DEP_IR,"
    " N_VALORPATRONAL, PRIORIDADE";
// Used twice by BM_ApiNua: for the rows the generation carries over, and for each employee's
// calculated rows. Both sources have to keep this column order.
const char* const kInsereFinanceiro =
    "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, REFERENCIA, N_VALOR, I_PRAZO, I_PRAZOT,"
    " N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS, I_DEP_IN,"
    " I_DEP_RP, I_DEP_IR, N_VALORPATRONAL, PRIORIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
    " ?, ?, ?, ?, ?, ?)";
// Advances the instalments while copying. Number 3 of 10 becomes 4 of 10, and 10 of 10 is left out
// by the last condition. 999 of 999 passes that condition and stays 999, because equal numbers are
// not advanced. Nulls count as 0, so a row with neither number is equal at 0 and is left out too.
const char* const kSelecionaFinanceiro =
    "SELECT IDSERVIDOR, CAST('02' AS VARCHAR(2)), CAST('2019' AS VARCHAR(4)), IDEVENTO, AUTOMATICA, TIPO, REFERENCIA,"
    " COALESCE(N_VALOR, 0), CASE WHEN COALESCE(I_PRAZO, 0) = COALESCE(I_PRAZOT, 0) THEN COALESCE(I_PRAZO, 0)"
    " ELSE COALESCE(I_PRAZO, 0) + 1 END, COALESCE(I_PRAZOT, 0), COALESCE(N_BASEESPECIAL, 0), COALESCE(N_BASE, 0),"
    " COALESCE(N_BASEFIXA, 0), COALESCE(N_DESCONTO, 0), COALESCE(N_PERCENTUAL, 0), COALESCE(N_SALDO, 0), D_DATA,"
    " COALESCE(I_ANOS, 0), COALESCE(I_DIAS, 0), COALESCE(I_DEP_IN, 0), COALESCE(I_DEP_RP, 0), COALESCE(I_DEP_IR, 0),"
    " COALESCE(N_VALORPATRONAL, 0), PRIORIDADE FROM FINANCEIRO WHERE MES = '01' AND ANO = '2019'"
    " AND NOT (COALESCE(I_PRAZO, 0) <> 999 AND COALESCE(I_PRAZO, 0) = COALESCE(I_PRAZOT, 0))";
// The generation records, beside the rows it carries, what it did with each
// instalment; the bare API writes the same rows.
const char* const kColunasDeixados = "IDSERVIDOR, MES, ANO, IDEVENTO, MES_INFORMACAO, ANO_INFORMACAO, I_PRAZO";
const char* const kInsereDeixados =
    "INSERT INTO LANCAMENTOS_DEIXADOS (IDSERVIDOR, MES, ANO, IDEVENTO, MES_INFORMACAO, ANO_INFORMACAO, I_PRAZO)"
    " VALUES (?, ?, ?, ?, ?, ?, ?)";
// The ten values come first and the three keys last, the order in which kResultadoMensal reads
// them back, so one buffer fills all the markers.
const char* const kAtualizaMensal =
    "UPDATE MENSAL SET SITUACAO = ?, N_INSS_ALIQUOTA = ?, N_RPPS_ALIQUOTA = ?, N_INSS_ACIMA = ?, N_RPPS_ACIMA = ?,"
    " N_BRUTO = ?, N_DESCONTOS = ?, N_LIQUIDO = ?, I_DIASMATERNIDADE = ?, N_VLRMATERNIDADE = ?"
    " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?";
// IDSERVIDOR is column 10 counting from 0, and guardaResultado() uses that index. The ordering
// matters as well: row e here, in `chaves`, in `ids` and in `ids3` must be the same employee.
const char* const kResultadoMensal =
    "SELECT SITUACAO, N_INSS_ALIQUOTA, N_RPPS_ALIQUOTA, N_INSS_ACIMA, N_RPPS_ACIMA, N_BRUTO, N_DESCONTOS, N_LIQUIDO,"
    " I_DIASMATERNIDADE, N_VLRMATERNIDADE, IDSERVIDOR, MES, ANO FROM MENSAL WHERE MES = '02' ORDER BY IDSERVIDOR";

// The engine's results of (a), per employee, in the layouts (b) hands over.
struct Resultado {
    Mensagens mensal;                                      // one row per employee, by IDSERVIDOR
    Mensagens chaves;                                      // the same employees' keys
    // The statement in BM_ApiNua that joins dependants and the two kinds of leave has three
    // markers, all for the same employee, hence a layout with the key repeated.
    Mensagens ids, ids3;                                   // their IDSERVIDOR, once and three times
    Mensagens lancamentos;                                 // automatic rows, by IDSERVIDOR
    // Half open: the first row and the one after the last, equal when the employee has none.
    std::vector<std::pair<size_t, size_t>> faixa;          // each employee's rows in `lancamentos`
    Mensagens deixados;                                    // what the generation recorded of what it carried
};
// Filled by BM_MotorCompleto and replayed by BM_ApiNua, so (a) has to run before (b). The order of
// registration at the end provides for that.
Resultado g_resultado;

// Runs after the engine's connection is closed and outside the timed part. It reads February's
// results through the client API, so that the buffers already have the layout (b) sends back, and
// then finds which automatic rows belong to each employee.
void guardaResultado(const QString& arquivo) {
    Nua n(arquivo);
    ITransaction* tr = n.inicia();
    g_resultado.mensal = le(n, tr, kResultadoMensal);
    g_resultado.chaves = le(n, tr, "SELECT IDSERVIDOR, MES, ANO FROM MENSAL WHERE MES = '02' ORDER BY IDSERVIDOR");
    g_resultado.ids = le(n, tr, "SELECT IDSERVIDOR FROM MENSAL WHERE MES = '02' ORDER BY IDSERVIDOR");
    g_resultado.ids3 = le(n, tr, "SELECT IDSERVIDOR, IDSERVIDOR, IDSERVIDOR FROM MENSAL WHERE MES = '02' ORDER BY 1");
    const QByteArray sql = QByteArray("SELECT ") + kColunasFinanceiro +
                           " FROM FINANCEIRO WHERE MES = '02' AND AUTOMATICA = 'S' ORDER BY IDSERVIDOR";
    g_resultado.lancamentos = le(n, tr, sql.constData());
    const QByteArray deixados = QByteArray("SELECT ") + kColunasDeixados +
                                " FROM LANCAMENTOS_DEIXADOS WHERE MES = '02' AND ANO = '2019'";
    g_resultado.deixados = le(n, tr, deixados.constData());
    tr->commit(&n.st);
    // Rows of one employee lie together; the first column is IDSERVIDOR.
    const unsigned off = g_resultado.lancamentos.meta->getOffset(&n.st, 0);
    // A VARCHAR lies in the message as a two-byte length followed by its characters. The length is
    // copied out with memcpy because the buffer gives no promise of alignment for a direct read.
    auto id = [&](const std::vector<unsigned char>& b) {
        unsigned short len;
        std::memcpy(&len, b.data() + off, 2);
        return std::string(reinterpret_cast<const char*>(b.data()) + off + 2, len);
    };
    const auto& ls = g_resultado.lancamentos.linhas;
    g_resultado.faixa.clear();
    // A single pass over two lists sorted by IDSERVIDOR, with `i` only moving forward. If the
    // first employee owns rows 0 to 14 he gets {0, 15} and the next one starts at 15. One without
    // automatic rows gets {15, 15}. Each row's owner must appear in `mensal`, or `i` would stop
    // there and everyone after would get an empty range.
    size_t i = 0;
    // Column 10 of kResultadoMensal is IDSERVIDOR, the first of the keys after the ten values.
    const unsigned offM = g_resultado.mensal.meta->getOffset(&n.st, 10);
    for (const auto& m : g_resultado.mensal.linhas) {
        unsigned short len;
        std::memcpy(&len, m.data() + offM, 2);
        const std::string dono(reinterpret_cast<const char*>(m.data()) + offM + 2, len);
        const size_t inicio = i;
        while (i < ls.size() && id(ls[i]) == dono) ++i;
        g_resultado.faixa.push_back({inicio, i});
    }
}

// ------------------------------------------------------------------ (a), (b)

void BM_MotorCompleto(benchmark::State& state) {
    for (auto _ : state) {
        // The run changes the database, so each iteration needs a new one, and building it, with
        // January's run inside, is kept off the clock.
        state.PauseTiming();
        auto banco = bancoPreenchido();
        state.ResumeTiming();
        TESSEL_INSTRUMENTA();
        // The run is timed separately from the library's own timer, because main() needs the
        // seconds for the ratio a/b.
        const auto t0 = Clock::now();
        const folha::RelatorioFolha r = folha::ExecutaFolha(banco->connection(), opcoes());
        const auto t1 = Clock::now();
        TESSEL_SEM_INSTRUMENTAR();
        state.PauseTiming();
        if (r.desfecho != folha::Desfecho::Concluido || r.calculados != kServidores)
            state.SkipWithError("the run did not calculate every employee");
        g_motor = segundos(t0, t1);
        // All of February's rows, typed and automatic, counted after the clock has stopped.
        g_linhas = fixtures::linhas(banco->connection(), QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '02'"))
                       .value(0)
                       .toInt();
        // The path is taken while the connection is open. It is closed before guardaResultado()
        // attaches to the same file by itself.
        const QString arquivo = banco->path();
        banco->disconnect();
        guardaResultado(arquivo);
        state.ResumeTiming();
    }
    // The rate comes from g_motor and not from the library's time: 5,000 employees in 10 s give
    // 500 per second.
    state.counters["employee_months_per_s"] = benchmark::Counter(kServidores / g_motor);
    state.counters["rows"] = g_linhas;
}

void BM_ApiNua(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A database built like the one (a) started from, January calculated and February open, so
        // both sides begin with the same rows.
        auto banco = bancoPreenchido();
        const QString arquivo = banco->path();
        banco->disconnect();
        // Attaching stays outside the timed part. `n` is declared after `banco`, so at the end of
        // the iteration it detaches before the fixture is destroyed.
        Nua n(arquivo);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        {   // the generation, in one transaction
            ITransaction* tr = n.inicia();
            // The months are generated in the database from January's rows. The buffers in
            // g_resultado serve only for what cannot be copied this way: the record of the
            // instalments here and the calculated values further down.
            copia(n, tr, kSelecionaMensal, kInsereMensal);
            copia(n, tr, kSelecionaFinanceiro, kInsereFinanceiro);
            IStatement* d = n.att->prepare(&n.st, tr, 0, kInsereDeixados, 3, IStatement::PREPARE_PREFETCH_METADATA);
            // Each buffer is sent with the layout it was read with. The cast is there because
            // execute() takes a pointer to non-const, though the buffer is only its input.
            for (const auto& linha : g_resultado.deixados.linhas)
                d->execute(&n.st, tr, g_resultado.deixados.meta, const_cast<unsigned char*>(linha.data()), nullptr, nullptr);
            d->free(&n.st);
            tr->commit(&n.st);
        }
        {   // what the calculation shares, read once: the registry, its links, who is calculated
            ITransaction* tr = n.inicia();
            for (const char* sql : {
                     "SELECT IDEVENTO, TIPO, PRIORIDADE, PENSAO_TIPO, PENSAO_TIPO_02, PENSAO_TIPO_03 FROM EVENTOS",
                     "SELECT IDEVENTO, IDBASE_FIXA FROM EVENTOS_BASEFIXA ORDER BY IDEVENTO, IDBASE_FIXA",
                     "SELECT IDEVENTO, IDEVENTO_BASE FROM EVENTOS_BASE",
                     "SELECT IDEVENTO, IDEVENTO_DESCONTO FROM EVENTOS_DESCONTO",
                     "SELECT S.IDSERVIDOR, S.VINCULO_PRINCIPAL, M.IDSERVIDOR FROM SERVIDORES S"
                     " LEFT JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = '02' AND M.ANO = '2019'"}) {
                // le() fetches and keeps every row, so the whole reading is paid for. The metadata
                // is released here since nothing uses these rows afterwards.
                Mensagens m = le(n, tr, sql);
                benchmark::DoNotOptimize(m.linhas.size());
                m.meta->release();
            }
            tr->commit(&n.st);
        }
        // Each employee read under lock and saved in one transaction, with the
        // engine's values: statements prepared once, a retaining commit each.
        {
            ITransaction* tr = n.inicia();
            // Prepares on the transaction of this block. The statements are used for all the
            // employees, so their preparation is paid once and not 5,000 times.
            auto prepara = [&](const char* sql) {
                return n.att->prepare(&n.st, tr, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
            };
            IStatement* leituras[] = {
                prepara("SELECT D_ADMISSAO, D_NASCIMENTO, CPF, DECIMO, IDVINCULO, VINCULO_PRINCIPAL, D_DEMISSAO,"
                        " ORIGEM_PENSAO FROM SERVIDORES WHERE IDSERVIDOR = ? WITH LOCK"),
                prepara("SELECT SITUACAO, IDFUNCAO, IDPCCS, DESCONTA_IRRF, DESCONTA_INSS, DESCONTA_RPPS, LANCA_ANUENIO,"
                        " LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO, LANCA_SALARIO, LANCA_FUNCAO, DECIMO_ANIV,"
                        " N_FALTAS FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? WITH LOCK"),
                prepara("SELECT 1, PERMANENTE, D_INSS, D_RPPS, D_IRRF FROM DEPENDENTES WHERE IDSERVIDOR = ?"
                        " UNION ALL SELECT 2, NULL, D_AFASTAMENTO, D_RETORNO, NULL FROM SUSTADO WHERE IDSERVIDOR = ?"
                        " UNION ALL SELECT 3, NULL, D_AFASTAMENTO, D_RETORNO, NULL FROM MATERNIDADE WHERE IDSERVIDOR = ?"),
                prepara("SELECT IDSERVIDOR, IDEVENTO, AUTOMATICA, TIPO, REFERENCIA, N_VALOR, I_PRAZO, I_PRAZOT,"
                        " N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS,"
                        " I_DEP_IN, I_DEP_RP, I_DEP_IR, N_VALORPATRONAL, PRIORIDADE, MES FROM FINANCEIRO"
                        " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")};
            // Goes by index with `leituras`, and the layouts have to match their markers: one key
            // for the registry, employee, month and year for MENSAL, the key three times for the
            // joined statement, and employee, month and year again for FINANCEIRO.
            const Mensagens* chaves[] = {&g_resultado.ids, &g_resultado.chaves, &g_resultado.ids3, &g_resultado.chaves};
            IMessageMetadata* saidas[4];
            std::vector<unsigned char> bufs[4];
            // One output buffer for each statement, sized once and reused for all employees, so
            // the loop below allocates nothing of its own for the rows.
            for (int i = 0; i < 4; ++i) {
                saidas[i] = leituras[i]->getOutputMetadata(&n.st);
                bufs[i].resize(saidas[i]->getMessageLength(&n.st));
            }
            IStatement* up = prepara(kAtualizaMensal);
            IStatement* del = prepara("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND AUTOMATICA = 'S'");
            IStatement* ins = prepara(kInsereFinanceiro);
            // `e` picks the same employee in the keys, the results and `faixa`, which holds
            // because all of them were read in IDSERVIDOR order.
            for (size_t e = 0; e < g_resultado.mensal.linhas.size(); ++e) {
                for (int i = 0; i < 4; ++i) {
                    // The two statements WITH LOCK lock a row as it is fetched, so the employee's
                    // registry and month are held before they are written, until the commit at the
                    // end of his turn.
                    IResultSet* rs = leituras[i]->openCursor(&n.st, tr, chaves[i]->meta, const_cast<unsigned char*>(chaves[i]->linhas[e].data()),
                                                             saidas[i], 0);
                    while (rs->fetchNext(&n.st, bufs[i].data()) == IStatus::RESULT_OK) benchmark::DoNotOptimize(bufs[i][0]);
                    rs->close(&n.st);
                }
                up->execute(&n.st, tr, g_resultado.mensal.meta, g_resultado.mensal.linhas[e].data(), nullptr, nullptr);
                // The automatic rows go before the new ones are inserted, or those the generation
                // carried over from January would stand beside the calculated ones. Rows typed by
                // hand are not touched.
                del->execute(&n.st, tr, g_resultado.chaves.meta, g_resultado.chaves.linhas[e].data(), nullptr, nullptr);
                for (size_t l = g_resultado.faixa[e].first; l < g_resultado.faixa[e].second; ++l)
                    ins->execute(&n.st, tr, g_resultado.lancamentos.meta, g_resultado.lancamentos.linhas[l].data(), nullptr,
                                 nullptr);
                // Makes this employee's work permanent but keeps the transaction handle usable, so
                // the prepared statements and `tr` serve the next employee without being opened
                // again.
                tr->commitRetaining(&n.st);
            }
            // Only what this block obtained is freed. The layouts inside g_resultado stay valid
            // for another run.
            for (IStatement* x : leituras) x->free(&n.st);
            for (IMessageMetadata* m : saidas) m->release();
            up->free(&n.st);
            del->free(&n.st);
            ins->free(&n.st);
            tr->commit(&n.st);
        }
        // Taken after the last commit and before `n` detaches, so the time covers the generation,
        // the shared reads and all the saves.
        const auto t1 = Clock::now();
        g_nua = segundos(t0, t1);
    }
    state.counters["employee_months_per_s"] = benchmark::Counter(kServidores / g_nua);
}

// ------------------------------------------------------------------ (d)

// By employees and tenths of second bonds: seconds on the clock, and of the
// process's CPU (the embedded engine's threads among it).
std::map<std::pair<int, int>, std::pair<double, double>> g_corpos;

// Processor time of all the threads of the process, in seconds: 3 s and 500,000,000 ns give 3.5.
// With several threads at work it can grow faster than the clock on the wall.
double cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_Corpo(benchmark::State& state) {
    // The registered pair, such as 2030 and 3: employees, then tenths of them that are second
    // bonds.
    const int servidores = int(state.range(0)), porDez = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto banco = bancoPreenchido(servidores, porDez);
        state.ResumeTiming();
        TESSEL_INSTRUMENTA();
        const auto t0 = Clock::now();
        const double c0 = cpu();
        const folha::RelatorioFolha r = folha::ExecutaFolha(banco->connection(), opcoes());
        const double c1 = cpu();
        const auto t1 = Clock::now();
        TESSEL_SEM_INSTRUMENTAR();
        // Calculating fewer employees would make a body look faster than it is, so the count has
        // to match before the time means anything.
        if (r.desfecho != folha::Desfecho::Concluido || r.calculados != servidores)
            state.SkipWithError("the run did not calculate every employee");
        // Kept under both arguments so that main() can set a body with second bonds against the
        // one of the same size without them, whatever order they ran in.
        g_corpos[{servidores, porDez}] = {segundos(t0, t1), c1 - c0};
    }
    // Uses the wall-clock seconds, while the ratios main() prints for (d) use processor time.
    state.counters["employee_months_per_s"] = benchmark::Counter(servidores / g_corpos[{servidores, porDez}].first);
}

// ------------------------------------------------------------------ (c)

struct Memoria {
    // The four fields are what CalculaServidor needs, so (c) calculates without opening any
    // database.
    folha::Cadastro cadastro;
    folha::FontesMemoria fontes;
    folha::Periodo periodo;
    std::vector<folha::Instantaneo> servidores;
};

// Built on the first call, which BM_MotorEmMemoria makes before its timed loop, and const from
// then on, so each round starts from the same input.
const Memoria& memoria() {
    static const Memoria m = [] {
        Memoria r;
        using namespace folha;
        // Codes, types and priorities come from the schema's own list, so an event added there
        // enters this benchmark without a change here.
        for (const schema::SystemEvent& e : schema::systemEvents()) {
            r.cadastro.eventosSistema << QString::fromLatin1(e.code);
            Evento ev;
            ev.tipo = QString::fromLatin1(e.type);
            ev.prioridade = e.priority;
            r.cadastro.eventos.insert(QString::fromLatin1(e.code), ev);
        }
        // The links the bench database was seeded with.
        ligaSementes(r.cadastro, false);
        r.fontes.tabelas[TabelaLegal::INSS] = inss2019();
        r.fontes.tabelas[TabelaLegal::IRRF] = irrf2019();
        r.fontes.tabelas[TabelaLegal::SFamiliaINSS] = salarioFamilia2019();
        r.fontes.tabelas[TabelaLegal::RPPS] =
            tabelaFaixas({{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"999999999.99", "14", "0"}}, 4);
        // In cents, so the first is 1,320.00. They are stored under "0001" to "0006", the range
        // from which each employee's idpccs is drawn below. Another level needs both the loop's
        // limit and that draw changed.
        const qint64 pisos[] = {132000, 180000, 250000, 400000, 650000, 1000000};
        for (int i = 0; i < 6; ++i)
            r.fontes.planos[QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'))] = {{Decimal::fromCents(pisos[i]), 0, 99}};
        // The only commission, 1,500.00, under the code that the employees with a function receive
        // below.
        r.fontes.comissoes[QStringLiteral("0001")] = Decimal::fromCents(150000);
        r.periodo.competencia = regras::Competencia(QStringLiteral("02"), QStringLiteral("2019"));
        // The last day of February 2019, in step with the 28 days on the next line and with the
        // month and year above.
        r.periodo.dataLancamento = QDate(2019, 2, 28);
        r.periodo.dias = 28;
        // The fixed seed gives the same employees on each run of one build, so times can be
        // compared. Adding or removing a draw shifts all the later ones and changes the data. The
        // standard leaves the distribution's method open, so another standard library may draw
        // other values.
        std::mt19937 rng(2019);
        auto entre = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
        for (int n = 1; n <= kServidores; ++n) {
            Instantaneo s;
            s.servidor.id = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
            // Days stop at 28 so that any month drawn gives a valid date.
            s.servidor.admissao = QDate(entre(1985, 2018), entre(1, 12), entre(1, 28));
            s.servidor.nascimento = QDate(entre(1955, 1998), entre(1, 12), entre(1, 28));
            // Draws of 1 and 2 out of 0 to 2 are true, about two employees in three. The flag also
            // sets the bond and the two deduction marks below, always opposite, so nobody is
            // marked for both regimes.
            const bool rpps = entre(0, 2) > 0;
            s.servidor.idvinculo = rpps ? QStringLiteral("1") : QStringLiteral("3");
            Mensal& mm = s.mensal;
            mm.idpccs = QStringLiteral("%1").arg(entre(1, 6), 4, 10, QLatin1Char('0'));
            mm.lancaSalario = QStringLiteral("S");
            mm.descontaIrrf = QStringLiteral("S");
            mm.descontaInss = rpps ? QStringLiteral("N") : QStringLiteral("S");
            mm.descontaRpps = rpps ? QStringLiteral("S") : QStringLiteral("N");
            mm.lancaQuinquenio = entre(0, 3) == 0 ? QStringLiteral("S") : QStringLiteral("N");
            // About one in five. The code and the mark are set together, and "0001" has to exist
            // in `comissoes`.
            if (entre(0, 4) == 0) {
                mm.idfuncao = QStringLiteral("0001");
                mm.lancaFuncao = QStringLiteral("S");
            }
            // About one in ten has between 1 and 5 absences. The others keep the default.
            if (entre(0, 9) == 0) mm.faltas = Decimal::fromInt(entre(1, 5));
            // About one in three has from 1 to 3 dependants. The draw in the loop's first part is
            // made once, and all the dates lie after the period being calculated.
            if (entre(0, 2) == 0)
                for (int d = entre(1, 3); d > 0; --d) s.dependentes.push_back({false, QDate(2025, 1, 1), QDate(2025, 1, 1), QDate(2030, 1, 1)});
            // Last month's rows, the calculated ones and those typed by hand.
            for (const char* e : {"101", "898", "998", "999"}) {
                Lancamento l;
                l.idevento = QString::fromLatin1(e);
                l.automatica = QStringLiteral("S");
                l.valor = Decimal::fromCents(entre(1000, 500000));
                s.lancamentos.push_back(l);
            }
            // Eleven typed rows, as many as bancoPreenchido() asks of the fixture, with codes 300
            // to 310: the even ones are credits, six of them, and the odd ones debits, five. With
            // the four automatic rows each employee has fifteen.
            for (int i = 0; i < 11; ++i) {
                Lancamento l;
                l.idevento = QString::number(300 + i);
                l.automatica = QStringLiteral("N");
                l.tipo = i % 2 ? QStringLiteral("D") : QStringLiteral("C");
                l.valor = Decimal::fromCents(entre(1000, 50000));
                l.prioridade = 5;
                s.lancamentos.push_back(l);
            }
            // Rows that compare equal keep the order in which they were added. Sorting here also
            // keeps it out of the measured time.
            std::stable_sort(s.lancamentos.begin(), s.lancamentos.end(), AntesNaOrdem);
            r.servidores.push_back(std::move(s));
        }
        return r;
    }();
    return m;
}

void BM_MotorEmMemoria(benchmark::State& state) {
    const Memoria& m = memoria();
    // A copy of this function's own that is not const, while memoria() hands out a const object.
    // It is made once, before the clock starts.
    folha::FontesMemoria fontes = m.fontes;
    double total = 0;
    int vezes = 0;
    for (auto _ : state) {
        TESSEL_INSTRUMENTA();
        const auto t0 = Clock::now();
        for (const folha::Instantaneo& s : m.servidores) {
            // The snapshot is only read and the changes are dropped, so repeated rounds do the
            // same work. Handing the net pay to DoNotOptimize keeps the compiler from dropping the
            // calculation as unused.
            folha::Alteracoes a = folha::CalculaServidor(s, m.periodo, m.cadastro, fontes);
            benchmark::DoNotOptimize(a.mensal.liquido);
        }
        total += segundos(t0, Clock::now());
        TESSEL_SEM_INSTRUMENTAR();
        ++vezes;
    }
    // The mean of the rounds: 1 s in all over 5 rounds is 0.2 s, or 25,000 employees per second.
    g_memoria = total / vezes;
    state.counters["employee_months_per_s"] = benchmark::Counter(kServidores / g_memoria);
}

// One iteration, because each needs a database filled and run for January first. This line has to
// stay above BM_ApiNua, which replays the results it leaves in g_resultado.
BENCHMARK(BM_MotorCompleto)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ApiNua)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MotorEmMemoria)->Unit(benchmark::kMillisecond)->Iterations(5);
// The product of three sizes and three shares, nine databases in all. The share 0 has to stay in
// the list, since main() measures the others against it.
BENCHMARK(BM_Corpo)
    ->ArgNames({"servidores", "segundos_por_dez"})
    ->ArgsProduct({{2030, 5000, 10000}, {0, 1, 3}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // A directory for each user, so that the lock files of one do not get in the way of another's.
    // It is set before any benchmark opens a database, and a FIREBIRD_LOCK already in the
    // environment is kept, because setenv is told not to overwrite.
    const QString lock = QDir::tempPath() + QStringLiteral("/tessel-bench-fblock-%1").arg(::getuid());
    QDir().mkpath(lock);
    ::setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 0);

    // Takes the library's own options out of argv, so whatever is left for the next check is
    // unknown and ends the program with 1 before any database is built.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Printed only when both ran, which also keeps the division away from zero: 12 s against 8 s
    // shows 1.50.
    if (g_motor > 0 && g_nua > 0)
        std::printf("\n(a) engine end to end: %.2f s for %d employees, %d period-event rows\n"
                    "(b) bare client API:   %.2f s\n"
                    "a/b = %.2f (target <= 2)\n",
                    g_motor, kServidores, g_linhas, g_nua, g_motor / g_nua);
    if (g_memoria > 0)
        std::printf("(c) engine in memory: %.0f employee-months/s (target >= 10000)\n", kServidores / g_memoria);
    // The map is ordered by employees and then by share, so bodies of one size print together, the
    // one without second bonds first.
    for (const auto& [chave, s] : g_corpos) {
        const auto sem = g_corpos.find({chave.first, 0});
        // The literal 0 after the second number turns tenths into a percentage, so 3 prints as 30
        // and 0 as 00. The last figure is processor time by size: 10 s for 5,000 employees give
        // 2.000.
        std::printf("(d) %5d employees, %d0 %% second bonds: %7.2f s (CPU %7.2f s), CPU %.3f s per 1,000", chave.first,
                    chave.second, s.first, s.second, s.second * 1000 / chave.first);
        // Left out for the body without second bonds, and when a filter kept that body from
        // running. 11 s of processor time against 10 s prints 1.10.
        if (chave.second > 0 && sem != g_corpos.end() && sem->second.second > 0)
            std::printf(", CPU %.2f x the body without (target <= 1.2 at 30 %%)", s.second / sem->second.second);
        std::printf("\n");
    }
    // The targets are only printed here. Missing one does not change the exit code.
    return 0;
}
