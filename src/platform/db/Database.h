#pragma once
// Our own thin layer over libfbclient's object API. Every value crosses this
// boundary as a bound parameter; texts are converted to and from Windows-1252
// here, so callers only ever see QString.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/text/Decimal.h"

namespace db {

// What a caller can act on; the server's own text is always kept in message().
enum class ErrorKind {
    Other,
    DuplicateKey,      // unique or primary key violated
    LockConflict,      // update conflict / deadlock
    LockTimeout,       // what another transaction holds, waited for longer than the lock timeout
    NotFound,          // database file (or server object the caller asked for) does not exist
    Damaged,           // a database file the engine cannot read: damaged, or not a database at all
    OlderStructure,    // a database file an older engine wrote (its on-disk structure predates this engine's)
    UnknownObject,     // table, column, procedure ... not defined
    Transliteration,   // a character Windows-1252 cannot hold
    InUse,             // the embedded database is opened by another process
    Connection,        // server unreachable, login refused, network failure
    AlreadyExists,     // object/column already defined (DDL), or a database file that exists
    Overflow,          // a text longer than its column, a number too large for it
};

class DbError : public std::runtime_error {
public:
    DbError(ErrorKind kind, const QString& message, int sqlcode = 0, long gdscode = 0, const QString& field = {});
    ErrorKind kind() const { return kind_; }
    QString message() const { return message_; }
    // The column (or parameter name) a refused value was meant for, when the
    // layer itself refused it at bind(); empty otherwise.
    QString field() const { return field_; }
    int sqlcode() const { return sqlcode_; }
    long gdscode() const { return gdscode_; }
private:
    ErrorKind kind_;
    QString message_;
    int sqlcode_;
    long gdscode_;
    QString field_;
};

// A value going in or coming out. Blob holds bytes (text blobs are converted
// like texts when a QString is bound to them).
struct Blob {
    QByteArray bytes;
    bool operator==(const Blob&) const = default;
};
// TIMESTAMP columns come back as QDateTime (local, no zone), TIME as QTime.
using Value = std::variant<std::monostate, qint64, Decimal, QString, QDate, Blob, double, QDateTime, QTime>;

struct ConnectParams {
    QString database;            // a file path (embedded) or "server:path"
    bool embedded = true;        // restrict providers to the embedded engine
    QString user = QStringLiteral("SYSDBA");  // server mode only; embedded always attaches as SYSDBA
    QString password;            // never logged
    QString charset = QStringLiteral("WIN1252");
    // Create only: false makes the engine skip the synchronous writes. For
    // throw-away databases (tests, benchmarks) only; the program's own keep them.
    bool forcedWrites = true;
    // How long a write waits for a row that another station holds in an open
    // transaction before it fails (seconds; 0 or less: 15 s, none waits for
    // good). Transactions that set no timeout of their own take this one.
    int lockTimeoutSeconds = 0;
};

class Connection;
class Statement;

struct TransactionOptions {
    bool wait = true;            // wait for a row another transaction holds
    int lockTimeoutSeconds = 0;  // with wait: give up after this long (0 or less: the connection's own)
    bool readOnly = false;
    // A read of a row that another transaction has changed and not committed
    // takes its last committed version. false: the read waits for that
    // transaction instead (without wait: fails at once with LockConflict).
    bool recordVersion = true;
    // A snapshot (concurrency): every statement sees the database as it was
    // when the transaction started, whatever others commit meanwhile, so the
    // reads of one file set agree with each other. recordVersion plays no part.
    bool snapshot = false;
};

// What a generation reads its files from: one read-only snapshot.
inline TransactionOptions snapshotRead() {
    TransactionOptions o;
    o.readOnly = true;
    o.snapshot = true;
    return o;
}

// Read committed (record version) unless asked for a snapshot: each statement sees what others committed
// before it started; a row changed by a still-open transaction makes a write
// wait for it, and fails with LockConflict if that one commits. A record wait
// that runs past the lock timeout is reported by the engine in the same words
// (LockConflict); only other waits, such as table reservations, say LockTimeout.
class Transaction {
public:
    explicit Transaction(Connection& c, const TransactionOptions& o = {});
    ~Transaction();                               // rolls back what was not committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();
    bool active() const;
    Connection& connection() { return conn_; }
    void* handle() const;                          // the Firebird ITransaction*
    // The statement of this text, prepared at its first use and kept while
    // the transaction lives: for a read made again and again (each month of
    // a chain, each employee of a run). Each use binds what it needs; not
    // for a text run again while its cursor is still being read.
    Statement& prepared(const QString& sql);
private:
    Connection& conn_;
    void* tra_ = nullptr;
    std::map<QString, std::unique_ptr<Statement>> prepared_;
};

// A prepared statement. Parameters are positional ("?", 1-based) or named
// (":NAME", case-insensitive; one name may occur several times and is bound once).
// Prepare once, then bind/execute as often as needed: the message buffers are
// laid out once from the server's metadata. Bindings stay until rebound or
// cleared (all NULL at first). A text that Windows-1252 cannot hold, or one
// longer than its column, is refused at bind() with a DbError naming the
// parameter (or the column it feeds); nothing reaches the server.
class Statement {
public:
    Statement(Transaction& t, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int paramCount() const;                        // positional markers after rewriting names
    QStringList paramNames() const;                // distinct names, in order of first use
    void bind(int index, const Value& v);          // 1-based
    void bind(const QString& name, const Value& v);
    void clearBindings();

    void execute();                                // runs it; a SELECT opens its cursor
    bool next();                                   // next row of a SELECT
    int affected() const;                          // rows touched by the last INSERT/UPDATE/DELETE

    // Typed reads of the current row, without the Value round trip; NULL gives
    // the empty / zero / invalid value. Conversions as toText() etc.
    QString text(int i) const;
    qint64 integer(int i) const;
    Decimal decimal(int i) const;
    QDate date(int i) const;

    int columnCount() const;
    QString columnName(int i) const;               // 1-based; the alias if any
    int columnIndex(const QString& name) const;    // 1-based, 0 when absent
    Value value(int i) const;                      // 1-based
    Value value(const QString& name) const;
    bool isNull(int i) const;
private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// One attachment. Not thread-safe: use one Connection per thread.
class Connection {
public:
    static std::unique_ptr<Connection> attach(const ConnectParams& p);
    static std::unique_ptr<Connection> create(const ConnectParams& p, int pageSize = 8192);
    ~Connection();                                 // detaches
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // One statement in a transaction of its own, committed at once; returns affected rows.
    int execute(const QString& sql, const std::vector<Value>& params = {});
    void* handle() const;                          // the Firebird IAttachment*
    const ConnectParams& params() const { return params_; }

    struct Impl;                                   // the layer's own state (status, codec)
    Impl& impl() const { return *d; }
private:
    explicit Connection(const ConnectParams& p);
    ConnectParams params_;
    std::unique_ptr<Impl> d;
};

// For tests: called with a statement's text just before it runs (not again
// for the statements the observer itself runs), so that a test can change the
// database from another attachment between one read and the next. Empty: none.
using ExecutionObserver = std::function<void(const QString& sql)>;
void setExecutionObserver(ExecutionObserver observer);

// Text helpers over Value.
QString toText(const Value& v);      // NULL -> empty, numbers in C locale, dates yyyy-MM-dd
qint64 toInt(const Value& v);        // NULL -> 0
Decimal toDecimal(const Value& v);   // NULL -> 0
QDate toDate(const Value& v);        // NULL -> invalid date
bool isNull(const Value& v);

}  // namespace db
