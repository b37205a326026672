/*
 * Wraps the Firebird client interface in connections and transactions that clean up after
 * themselves, and converts database values to plain types. Attaching and creating share one path:
 * the parameter block is built, the provider is asked for the attachment, and the Connection takes
 * it over. Transactions start on that attachment and roll back when destroyed without a commit, so
 * they must not outlive their connection. Calls on one connection and its transactions report
 * through the same status object, and the exceptions they raise are passed to fb::rethrow, except
 * in destructors, which swallow them.
 */
#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/FbInternal.h"
#include "platform/db/Retaining.h"
#include "platform/text/Cp1252.h"

namespace db {

using namespace Firebird;

namespace {
// The lock timeout of a connection that names none: no wait is endless.
constexpr int kDefaultLockTimeoutSeconds = 15;
}  // namespace

Connection::Impl::Impl() : rawStatus(fb::master()->getStatus()), st(rawStatus) {}

Connection::Impl::~Impl() {
    // Runs after the body of Connection's destructor, which still needs the status object for
    // detaching.
    if (rawStatus) rawStatus->dispose();
}

// ---------------------------------------------------------------- Connection

Connection::Connection(const ConnectParams& p) : params_(p), d(std::make_unique<Impl>()) {
    d->codec = fb::codecFor(p.charset);
}

namespace {

// Fills dpb (made here; the caller disposes of it, also when this throws).
void buildDpb(ThrowStatusWrapper& st, IXpbBuilder*& dpb, const ConnectParams& p, bool create, int pageSize) {
    // dpb is a reference to the caller's pointer, so the caller can dispose of the builder even
    // when an insert further down throws.
    dpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    // Embedded, the user only decides SQL rights (the password is ignored):
    // always the owner, so nothing depends on who runs the program.
    const QString user = p.embedded ? QStringLiteral("SYSDBA") : p.user;
    dpb->insertString(&st, isc_dpb_user_name, user.toUtf8().constData());
    if (!p.embedded && !p.password.isEmpty()) dpb->insertString(&st, isc_dpb_password, p.password.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, p.charset.toLatin1().constData());
    // Without the provider a busy file and a password make the client fall
    // back to a running server (the Loopback provider) instead of failing.
    // The embedded engine's own garbage collector thread, left to clean a
    // table's old row versions in the background, was seen to race a DROP or
    // re-CREATE of that table (and the schema updates alter tables): the next
    // statement then waited inside the engine for good, with no timeout, or
    // the engine stopped at a consistency check. Old versions are cleaned
    // instead by the statements that meet them.
    if (p.embedded) dpb->insertString(&st, isc_dpb_config, "Providers=Engine12\nGCPolicy=cooperative");
    // These settings are sent only for a new database. Attaching to an existing one leaves its
    // page size, character set and write mode as they are, whatever forcedWrites says.
    if (create) {
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        if (!p.forcedWrites) dpb->insertInt(&st, isc_dpb_force_write, 0);
    }
}

std::unique_ptr<Connection> open(std::unique_ptr<Connection> c, bool create, int pageSize) {
    Connection::Impl& d = c->impl();
    const ConnectParams& p = c->params();
    IXpbBuilder* dpb = nullptr;
    IProvider* prov = nullptr;
    try {
        buildDpb(d.st, dpb, p, create, pageSize);
        prov = fb::master()->getDispatcher();
        const QByteArray path = QFile::encodeName(p.database);
        const unsigned len = dpb->getBufferLength(&d.st);
        // The buffer belongs to the builder, so it is fetched after the last insert, and the
        // builder is disposed of only once the attach or create call has returned.
        const unsigned char* buf = dpb->getBuffer(&d.st);
        d.att = create ? prov->createDatabase(&d.st, path.constData(), len, buf)
                       : prov->attachDatabase(&d.st, path.constData(), len, buf);
    } catch (const FbException& e) {
        // Freed here because rethrow leaves the function; the two calls after the catch serve the
        // successful path alone. The pointers are tested since the failure may come before either
        // is set.
        if (dpb) dpb->dispose();
        if (prov) prov->release();
        fb::rethrow(e);
    }
    dpb->dispose();
    prov->release();
    return c;
}

}  // namespace

std::unique_ptr<Connection> Connection::attach(const ConnectParams& p) {
    return open(std::unique_ptr<Connection>(new Connection(p)), false, 0);
}

std::unique_ptr<Connection> Connection::create(const ConnectParams& p, int pageSize) {
    return open(std::unique_ptr<Connection>(new Connection(p)), true, pageSize);
}

Connection::~Connection() {
    // After a failed attach or create there is no attachment, and nothing to detach.
    if (!d || !d->att) return;
    try {
        d->att->detach(&d->st);
    } catch (const FbException&) {
        d->att->release();  // e.g. the link is gone: drop our reference all the same
    }
    d->att = nullptr;
}

void* Connection::handle() const { return d->att; }

int Connection::execute(const QString& sql, const std::vector<Value>& params) {
    Transaction t(*this);
    Statement s(t, sql);
    for (size_t i = 0; i < params.size(); ++i) s.bind(int(i) + 1, params[i]);
    s.execute();
    // Counted before the commit, while the statement's transaction is open. A statement that
    // returns columns reports 0, even an INSERT with RETURNING. If a step throws, t's destructor
    // rolls the work back.
    const int n = s.columnCount() > 0 ? 0 : s.affected();
    t.commit();
    return n;
}

// --------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& c, const TransactionOptions& o) : conn_(c) {
    Connection::Impl& d = c.impl();
    IXpbBuilder* tpb = nullptr;
    try {
        tpb = fb::util()->getXpbBuilder(&d.st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&d.st, o.readOnly ? isc_tpb_read : isc_tpb_write);
        if (o.snapshot) {
            tpb->insertTag(&d.st, isc_tpb_concurrency);
        } else {
            tpb->insertTag(&d.st, isc_tpb_read_committed);
            // With rec_version a reader takes the last committed version of a row that another
            // transaction is changing; with no_rec_version that pending change makes it wait or
            // fail, depending on the wait tag below.
            tpb->insertTag(&d.st, o.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        }
        tpb->insertTag(&d.st, o.wait ? isc_tpb_wait : isc_tpb_nowait);
        // The engine takes at most a 16-bit number of seconds.
        const int own = o.lockTimeoutSeconds > 0 ? o.lockTimeoutSeconds : c.params().lockTimeoutSeconds;
        // The transaction's own timeout wins over the connection's, and the default serves when
        // neither is positive: 0 and 0 give 15, while 40000 is cut to 32767.
        const int timeout = std::min(own > 0 ? own : kDefaultLockTimeoutSeconds, int(std::numeric_limits<short>::max()));
        if (o.wait) tpb->insertInt(&d.st, isc_tpb_lock_timeout, timeout);
        tra_ = d.att->startTransaction(&d.st, tpb->getBufferLength(&d.st), tpb->getBuffer(&d.st));
    } catch (const FbException& e) {
        if (tpb) tpb->dispose();
        fb::rethrow(e);
    }
    tpb->dispose();
}

Transaction::~Transaction() {
    // The cached statements were prepared for this transaction, so they go before it ends; left to
    // member destruction, they would go after the rollback.
    prepared_.clear();
    if (!tra_) return;
    auto* tra = static_cast<ITransaction*>(tra_);
    try {
        tra->rollback(&conn_.impl().st);
    } catch (const FbException&) {
        tra->release();
    }
    tra_ = nullptr;
}

static DbError notActive() { return DbError(ErrorKind::Other, QStringLiteral("A transação não está ativa.")); }

Statement& Transaction::prepared(const QString& sql) {
    // Keyed by the exact text, so two uses of the same text get the same Statement and must not
    // overlap. If preparing throws, the entry stays empty and the next call tries again.
    std::unique_ptr<Statement>& s = prepared_[sql];
    if (!s) s = std::make_unique<Statement>(*this, sql);
    return *s;
}

void Transaction::commit() {
    if (!tra_) throw notActive();
    try {
        static_cast<ITransaction*>(tra_)->commit(&conn_.impl().st);  // releases the interface
        tra_ = nullptr;
    } catch (const FbException& e) {
        fb::rethrow(e);  // still open: the destructor or the caller rolls back
    }
}

void Transaction::rollback() {
    if (!tra_) throw notActive();
    auto* tra = static_cast<ITransaction*>(tra_);
    // Cleared before the call, unlike in commit: after a failure the interface is released below,
    // and the destructor must not touch it again.
    tra_ = nullptr;
    try {
        tra->rollback(&conn_.impl().st);
    } catch (const FbException& e) {
        tra->release();
        fb::rethrow(e);
    }
}

// The transaction goes on after either call, so its handle is left in place and later statements
// can still use it.
static void retaining(Transaction& t, bool commit) {
    auto* tra = static_cast<ITransaction*>(t.handle());
    if (!tra) throw notActive();
    try {
        if (commit)
            tra->commitRetaining(&t.connection().impl().st);
        else
            tra->rollbackRetaining(&t.connection().impl().st);
    } catch (const FbException& e) {
        fb::rethrow(e);
    }
}

void commitRetaining(Transaction& t) { retaining(t, true); }
void rollbackRetaining(Transaction& t) { retaining(t, false); }

bool Transaction::active() const { return tra_ != nullptr; }
void* Transaction::handle() const { return tra_; }

// ------------------------------------------------------------ Value helpers

bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

QString toText(const Value& v) {
    struct V {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(qint64 i) const { return QString::number(i); }
        QString operator()(const Decimal& d) const { return d.toString(); }
        QString operator()(const QString& s) const { return s; }
        QString operator()(const QDate& d) const { return d.toString(Qt::ISODate); }
        QString operator()(const Blob& b) const { return cp1252::decode(b.bytes); }
        // Seventeen significant digits let the text be read back as the same double, at the price
        // of 0.1 appearing as 0.10000000000000001.
        QString operator()(double x) const { return QString::number(x, 'g', 17); }
        QString operator()(const QDateTime& t) const { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
        QString operator()(const QTime& t) const { return t.toString(QStringLiteral("HH:mm:ss")); }
    };
    return std::visit(V{}, v);
}

qint64 toInt(const Value& v) {
    struct V {
        qint64 operator()(std::monostate) const { return 0; }
        qint64 operator()(qint64 i) const { return i; }
        qint64 operator()(const Decimal& d) const { return d.rescaled(0).units(); }
        qint64 operator()(const QString& s) const {
            const QString t = s.trimmed();
            if (t.isEmpty()) return 0;
            return Decimal::parse(t).rescaled(0).units();
        }
        qint64 operator()(const QDate&) const { throw std::invalid_argument("a date is not a number"); }
        qint64 operator()(const Blob&) const { throw std::invalid_argument("a blob is not a number"); }
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        qint64 operator()(double x) const { return qint64(std::llround(x)); }
        qint64 operator()(const QDateTime&) const { throw std::invalid_argument("a timestamp is not a number"); }
        qint64 operator()(const QTime&) const { throw std::invalid_argument("a time is not a number"); }
    };
    return std::visit(V{}, v);
}

Decimal toDecimal(const Value& v) {
    struct V {
        Decimal operator()(std::monostate) const { return {}; }
        Decimal operator()(qint64 i) const { return Decimal::fromInt(i); }
        Decimal operator()(const Decimal& d) const { return d; }
        Decimal operator()(const QString& s) const {
            // Blank text counts as zero, like NULL, and so does not reach the parser.
            const QString t = s.trimmed();
            return t.isEmpty() ? Decimal() : Decimal::parse(t);
        }
        Decimal operator()(const QDate&) const { throw std::invalid_argument("a date is not a number"); }
        Decimal operator()(const Blob&) const { throw std::invalid_argument("a blob is not a number"); }
        Decimal operator()(double x) const { return Decimal::fromDouble(x, 8); }
        Decimal operator()(const QDateTime&) const { throw std::invalid_argument("a timestamp is not a number"); }
        Decimal operator()(const QTime&) const { throw std::invalid_argument("a time is not a number"); }
    };
    return std::visit(V{}, v);
}

QDate toDate(const Value& v) {
    if (const auto* d = std::get_if<QDate>(&v)) return *d;
    if (const auto* t = std::get_if<QDateTime>(&v)) return t->date();
    if (const auto* s = std::get_if<QString>(&v)) {
        const QString t = s->trimmed();
        QDate d = QDate::fromString(t, Qt::ISODate);
        // Tried second, for dates as typed: "31/01/2024" is not ISO but is read here as 31
        // January. Text in neither form gives an invalid date, so callers must check isValid().
        if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        return d;
    }
    // NULL, numbers, blobs and plain times give a null date, where toInt and toDecimal throw for
    // kinds they cannot convert.
    return {};
}

}  // namespace db
