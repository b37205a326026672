// Inserting and reading back 100,000 period-event rows, once through our data
// layer and once through the bare client API with hand-laid message buffers,
// each on a fresh embedded database. The layer should keep at least 90 % of
// the bare throughput; main() prints the ratios after the runs.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"

using namespace Firebird;
using Clock = std::chrono::steady_clock;

namespace {

// Sets the size of the data and also feeds the rates in report(), so both sides are measured on
// the same count.
constexpr int kRows = 100000;

const char* const kCreateTable =
    "CREATE TABLE FINANCEIRO (IDSERVIDOR VARCHAR(8) NOT NULL, MES VARCHAR(2) NOT NULL, ANO VARCHAR(4) NOT NULL,"
    " IDEVENTO VARCHAR(3) NOT NULL, N_VALOR NUMERIC(15,2), N_BASE NUMERIC(15,2), I_PRAZO INTEGER,"
    " PRIORIDADE INTEGER, TIPO VARCHAR(1), PRIMARY KEY (IDSERVIDOR, MES, ANO, IDEVENTO))";
const char* const kInsert =
    "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR, N_BASE, I_PRAZO, PRIORIDADE, TIPO)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Without ORDER BY the rows may come in a different order than they were inserted; the check after
// reading adds sums, so order does not matter. Both readers address these columns by position, so
// a change to the list must be followed in both loops.
const char* const kSelect =
    "SELECT IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR, N_BASE, I_PRAZO, PRIORIDADE, TIPO FROM FINANCEIRO";

// One employee-month holds ten events; 834 employees a year make the 100,000 rows.
struct Row {
    std::string servidor, mes, ano, evento, tipo;
    qint64 valorCents, baseCents, prazo, prioridade;
};

// Built on the first call and shared afterwards. Event, month and employee come from i % 10, (i /
// 10) % 12 and i / 120, so no two rows share a primary key. For i = 1234 that gives employee
// 00001010, month 04, event 029 and 922046 cents.
const std::vector<Row>& rows() {
    static const std::vector<Row> r = [] {
        std::vector<Row> v;
        v.reserve(kRows);
        char buf[16];
        for (int i = 0; i < kRows; ++i) {
            Row row;
            std::snprintf(buf, sizeof buf, "%08d", 1000 + i / 120);
            row.servidor = buf;
            std::snprintf(buf, sizeof buf, "%02d", (i / 10) % 12 + 1);
            row.mes = buf;
            row.ano = "2024";
            std::snprintf(buf, sizeof buf, "%03d", 1 + (i % 10) * 7);
            // The step of 7 gives codes 001 to 064, which stay within the three characters of
            // IDEVENTO.
            row.evento = buf;
            row.tipo = (i % 10) < 6 ? "P" : "D";
            // The product is reckoned in int: the largest, 99999 * 7919 = 791892081, still fits in
            // 32 bits. Amounts run from 150000 to 1049999 cents.
            row.valorCents = 150000 + (i * 7919) % 900000;
            row.baseCents = row.valorCents * 3 + 17;
            row.prazo = i % 24;
            row.prioridade = (i % 10) + 1;
            v.push_back(std::move(row));
        }
        return v;
    }();
    return r;
}

// What each side hands to its API, prepared outside the timings.
struct LayerRow {
    // layerRows() fills these by position, and they share one type, so a changed field order would
    // compile and put values in the wrong columns.
    db::Value servidor, mes, ano, evento, valor, base, prazo, prioridade, tipo;
};

const std::vector<LayerRow>& layerRows() {
    static const std::vector<LayerRow> r = [] {
        std::vector<LayerRow> v;
        v.reserve(kRows);
        for (const Row& x : rows())
            v.push_back({QString::fromStdString(x.servidor), QString::fromStdString(x.mes),
                         QString::fromStdString(x.ano), QString::fromStdString(x.evento),
                         Decimal::fromCents(x.valorCents), Decimal::fromCents(x.baseCents), x.prazo, x.prioridade,
                         QString::fromStdString(x.tipo)});
        return v;
    }();
    return r;
}

// Reading must touch every value, each character of the texts included, so
// neither side can skip work.
struct Checksum {
    qint64 cents = 0, ints = 0, textChars = 0, textSum = 0, rows = 0;
    bool operator==(const Checksum&) const = default;
};

// Reckoned from the source rows, not from the database, so it is independent of both readers. A
// row carries 8 + 2 + 4 + 3 + 1 = 18 characters, which makes textChars 1,800,000.
Checksum expected() {
    Checksum c;
    for (const Row& r : rows()) {
        c.cents += r.valorCents + r.baseCents;
        c.ints += r.prazo + r.prioridade;
        for (const std::string* t : {&r.servidor, &r.mes, &r.ano, &r.evento, &r.tipo}) {
            c.textChars += qint64(t->size());
            // The texts are plain ASCII digits and letters, so the byte sum here equals the sum of
            // UTF-16 units that the layer's reader builds.
            for (unsigned char ch : *t) c.textSum += ch;
        }
        ++c.rows;
    }
    return c;
}

// The totals give the mean, and the best times start at 1e9 so that the first run replaces them.
// The best insert and the best read may come from different runs. The benchmarks also use the run
// count to number their database files.
struct Timing {
    double insertSeconds = 0, readSeconds = 0;
    double bestInsert = 1e9, bestRead = 1e9;  // the run least disturbed by anything else on the machine
    int runs = 0;
    void add(double insert, double read) {
        insertSeconds += insert;
        readSeconds += read;
        bestInsert = std::min(bestInsert, insert);
        bestRead = std::min(bestRead, read);
        ++runs;
    }
};
// Filled by report() under "layer" and "bare", and read by main() after the runs; a benchmark that
// was filtered out leaves no entry.
std::map<std::string, Timing> g_timings;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void report(benchmark::State& state, const char* name, const Timing& t) {
    // Assigned, not added: if a benchmark function is run again under the same name, its last
    // timings stand.
    g_timings[name] = t;
    // Already a rate, so no rate flag is set on the counter: five runs taking 10 s in total give
    // 500,000 / 10 = 50,000 rows per second.
    state.counters["insert_rows_per_s"] = benchmark::Counter(double(kRows) * t.runs / t.insertSeconds);
    state.counters["read_rows_per_s"] = benchmark::Counter(double(kRows) * t.runs / t.readSeconds);
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows) * t.runs / (t.insertSeconds + t.readSeconds));
}

// The run number gives a new file name for each iteration, so a database left in the folder by the
// previous one is not met again.
std::unique_ptr<db::Connection> freshDatabase(const QTemporaryDir& dir, int run) {
    db::ConnectParams p;
    p.database = dir.filePath(QStringLiteral("BENCH%1.FDB").arg(run));
    auto c = db::Connection::create(p);
    c->execute(QString::fromLatin1(kCreateTable));
    return c;
}

// ------------------------------------------------------------------ layer

void BM_DbLayer(benchmark::State& state) {
    const auto& data = layerRows();
    const Checksum want = expected();
    QTemporaryDir dir;
    Timing t;
    for (auto _ : state) {
        state.PauseTiming();
        auto conn = freshDatabase(dir, t.runs);
        state.ResumeTiming();

        // The span to t1 takes in starting the transaction, preparing, the 100,000 executions, the
        // commit and the destructors at the end of the block. The bare side measures the same
        // steps.
        const auto t0 = Clock::now();
        {
            db::Transaction tr(*conn);
            db::Statement ins(tr, QString::fromLatin1(kInsert));
            for (const LayerRow& r : data) {
                ins.bind(1, r.servidor);
                ins.bind(2, r.mes);
                ins.bind(3, r.ano);
                ins.bind(4, r.evento);
                ins.bind(5, r.valor);
                ins.bind(6, r.base);
                ins.bind(7, r.prazo);
                ins.bind(8, r.prioridade);
                ins.bind(9, r.tipo);
                ins.execute();
            }
            tr.commit();
        }
        const auto t1 = Clock::now();
        Checksum got;
        {
            db::Transaction tr(*conn);
            db::Statement sel(tr, QString::fromLatin1(kSelect));
            sel.execute();
            while (sel.next()) {
                // The generic path a dataset takes: one Value per column.
                for (int c : {1, 2, 3, 4, 9}) {
                    const db::Value v = sel.value(c);
                    // A reference into v, which is why v is a named local: it has to outlive the
                    // loop over the characters.
                    const QString& text = std::get<QString>(v);
                    got.textChars += text.size();
                    for (QChar ch : text) got.textSum += ch.unicode();
                }
                // units() is added as it stands, so the check holds if it counts hundredths, as
                // valorCents and baseCents do.
                got.cents += std::get<Decimal>(sel.value(5)).units() + std::get<Decimal>(sel.value(6)).units();
                got.ints += std::get<qint64>(sel.value(7)) + std::get<qint64>(sel.value(8));
                ++got.rows;
            }
        }
        const auto t2 = Clock::now();
        t.add(seconds(t0, t1), seconds(t1, t2));
        if (!(got == want)) state.SkipWithError("read back something else than was written");

        state.PauseTiming();
        // Reset by hand while the clock is paused; left to the end of the loop body, closing the
        // connection would fall into the benchmark's own timing.
        conn.reset();
        state.ResumeTiming();
    }
    report(state, "layer", t);
}

// ------------------------------------------------------------------ bare API

struct Bare {
    // Must stay declared before st, whose initialiser calls getStatus() on it. The throwing
    // wrapper turns a failed API call into an exception, which is why the calls below check no
    // status.
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st{master->getStatus()};
    ~Bare() { st.dispose(); }
};

struct Slot {
    unsigned offset, nullOffset;
};

// Asks the metadata for the offsets once, before the row loops, so no row pays for these calls.
// Slots follow the statement's order and count from 0, where the layer counts from 1.
std::vector<Slot> layoutOf(ThrowStatusWrapper& st, IMessageMetadata* m) {
    std::vector<Slot> s;
    for (unsigned i = 0; i < m->getCount(&st); ++i) s.push_back({m->getOffset(&st, i), m->getNullOffset(&st, i)});
    return s;
}

// Bytes as the connection (WIN1252) carries them, laid straight into the buffer.
inline void putVarchar(unsigned char* buf, const Slot& s, const std::string& v) {
    const auto n = static_cast<unsigned short>(v.size());
    std::memcpy(buf + s.offset, &n, 2);
    std::memcpy(buf + s.offset + 2, v.data(), n);
    const short notNull = 0;
    std::memcpy(buf + s.nullOffset, &notNull, 2);
}

// T must have exactly the width of the field in the message: ISC_INT64 for NUMERIC(15,2), ISC_LONG
// for INTEGER. A wider type would overwrite the bytes that follow the field.
template <class T>
inline void put(unsigned char* buf, const Slot& s, T v) {
    std::memcpy(buf + s.offset, &v, sizeof v);
    const short notNull = 0;
    std::memcpy(buf + s.nullOffset, &notNull, 2);
}

// Does not look at the null flag; the rows read here were written with every column filled.
template <class T>
inline T get(const unsigned char* buf, const Slot& s) {
    T v;
    std::memcpy(&v, buf + s.offset, sizeof v);
    return v;
}

void BM_BareApi(benchmark::State& state) {
    const auto& data = rows();
    const Checksum want = expected();
    QTemporaryDir dir;
    Bare fb;
    ThrowStatusWrapper& st = fb.st;
    Timing t;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("BARE%1.FDB").arg(t.runs)));
        IXpbBuilder* dpb = fb.master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        // The connection and the database both use WIN1252, so one character is one byte and the
        // text needs no conversion between them.
        dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        dpb->insertInt(&st, isc_dpb_page_size, 8192);
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
        // Dialect 3 stores NUMERIC(15,2) as a scaled 64-bit integer, which the ISC_INT64 slots
        // rely on; it matches the 3 passed to execute and prepare.
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        IProvider* prov = fb.master->getDispatcher();
        IAttachment* att =
            prov->createDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        // Disposed after createDatabase, because the buffer passed there belongs to the builder.
        dpb->dispose();
        prov->release();
        ITransaction* ddl = att->startTransaction(&st, 0, nullptr);
        att->execute(&st, ddl, 0, kCreateTable, 3, nullptr, nullptr, nullptr, nullptr);
        // The table has to be committed before the timed transaction prepares its INSERT against
        // it.
        ddl->commit(&st);
        // The same transaction kind as the layer: read committed, record version, wait.
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                     isc_tpb_wait};
        state.ResumeTiming();

        const auto t0 = Clock::now();
        {
            ITransaction* tr = att->startTransaction(&st, sizeof tpb, tpb);
            IStatement* ins = att->prepare(&st, tr, 0, kInsert, 3, IStatement::PREPARE_PREFETCH_METADATA);
            IMessageMetadata* in = ins->getInputMetadata(&st);
            const std::vector<Slot> s = layoutOf(st, in);
            // One buffer serves all rows: every pass overwrites all nine values and their null
            // flags, so nothing remains from the row before.
            std::vector<unsigned char> buf(in->getMessageLength(&st));
            unsigned char* b = buf.data();
            for (const Row& r : data) {
                putVarchar(b, s[0], r.servidor);
                putVarchar(b, s[1], r.mes);
                putVarchar(b, s[2], r.ano);
                putVarchar(b, s[3], r.evento);
                // Cents go in unchanged, because the column's scale of 2 places the decimal point:
                // 922046 is stored as 9220.46.
                put<ISC_INT64>(b, s[4], r.valorCents);
                put<ISC_INT64>(b, s[5], r.baseCents);
                put<ISC_LONG>(b, s[6], ISC_LONG(r.prazo));
                put<ISC_LONG>(b, s[7], ISC_LONG(r.prioridade));
                putVarchar(b, s[8], r.tipo);
                ins->execute(&st, tr, in, b, nullptr, nullptr);
            }
            in->release();
            ins->free(&st);
            tr->commit(&st);
        }
        const auto t1 = Clock::now();
        Checksum got;
        {
            ITransaction* tr = att->startTransaction(&st, sizeof tpb, tpb);
            IStatement* sel = att->prepare(&st, tr, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
            IMessageMetadata* out = sel->getOutputMetadata(&st);
            const std::vector<Slot> s = layoutOf(st, out);
            std::vector<unsigned char> buf(out->getMessageLength(&st));
            const unsigned char* b = buf.data();
            IResultSet* rs = sel->openCursor(&st, tr, nullptr, nullptr, out, 0);
            // Each fetch overwrites the same buffer, so a row must be summed before the next one
            // is fetched. The end of the data returns another code and ends the loop, while an
            // error throws.
            while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
                for (int c : {0, 1, 2, 3, 8}) {
                    const unsigned short n = get<unsigned short>(b, s[size_t(c)]);
                    const unsigned char* text = b + s[size_t(c)].offset + 2;
                    got.textChars += n;
                    for (unsigned short k = 0; k < n; ++k) got.textSum += text[k];
                }
                got.cents += get<ISC_INT64>(b, s[4]) + get<ISC_INT64>(b, s[5]);
                got.ints += get<ISC_LONG>(b, s[6]) + get<ISC_LONG>(b, s[7]);
                ++got.rows;
            }
            // The cursor is closed before its statement is freed and its transaction committed.
            rs->close(&st);
            out->release();
            sel->free(&st);
            tr->commit(&st);
        }
        const auto t2 = Clock::now();
        t.add(seconds(t0, t1), seconds(t1, t2));
        if (!(got == want)) state.SkipWithError("read back something else than was written");

        state.PauseTiming();
        att->detach(&st);
        state.ResumeTiming();
    }
    report(state, "bare", t);
}

// A fixed count gives both sides five databases and five timings, instead of letting the library
// choose a number for each.
BENCHMARK(BM_DbLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareApi)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // The embedded engine's lock folder: our own, before the first Firebird call.
    const QString lock = QDir::tempPath() + QStringLiteral("/tessel-bench-fblock-%1").arg(::getuid());
    // The folder is made before the engine needs it. The 0 passed to setenv keeps a FIREBIRD_LOCK
    // that is already set, and this folder then stays unused.
    QDir().mkpath(lock);
    ::setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 0);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Both entries must exist: operator[] would otherwise add an empty Timing, and its zero runs
    // would be a divisor below.
    if (g_timings.count("layer") && g_timings.count("bare")) {
        const Timing& l = g_timings["layer"];
        const Timing& b = g_timings["bare"];
        // Throughput is the inverse of time, so the bare time goes on top: 4 s bare against 5 s
        // for the layer gives 80 %, and more than 100 % means the layer was faster.
        auto pct = [](double bareSeconds, double layerSeconds) { return 100.0 * bareSeconds / layerSeconds; };
        std::printf("layer throughput as %% of bare, mean of runs: insert %.1f %%, read %.1f %%, both %.1f %%\n",
                    pct(b.insertSeconds / b.runs, l.insertSeconds / l.runs),
                    pct(b.readSeconds / b.runs, l.readSeconds / l.runs),
                    pct((b.insertSeconds + b.readSeconds) / b.runs, (l.insertSeconds + l.readSeconds) / l.runs));
        // The figure for both compares sums of times and does not average the two percentages:
        // bare 4 + 1 s against layer 5 + 1 s gives 83.3 %.
        std::printf("layer throughput as %% of bare, best runs:    insert %.1f %%, read %.1f %%, both %.1f %%\n",
                    pct(b.bestInsert, l.bestInsert), pct(b.bestRead, l.bestRead),
                    pct(b.bestInsert + b.bestRead, l.bestInsert + l.bestRead));
    }
    // The ratios are printed for the reader and do not affect the exit code.
    return 0;
}
