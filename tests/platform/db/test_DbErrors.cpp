// Bad input gives a DbError of a kind the caller can act on, keeps the
// server's own text, and leaves nothing written.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <ibase.h>

#include "platform/db/Database.h"
#include "platform/db/FbInternal.h"
#include "support/DatabaseHolder.h"
#include "support/TempDatabase.h"

namespace test_DbErrors {

using db::DbError;
using db::ErrorKind;
using db::Statement;
using db::Transaction;
using db::Value;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

const char* kindName(ErrorKind k) {
    static const char* const names[] = {"Other",         "DuplicateKey",    "LockConflict", "LockTimeout",
                                        "NotFound",      "UnknownObject",   "Transliteration", "InUse",
                                        "Connection",    "AlreadyExists",   "Overflow"};
    return names[int(k)];
}

// Runs f and returns the DbError it throws; fails the test when none comes.
template <class F>
DbError errorOf(F&& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e;
    }
    ADD_FAILURE() << "no DbError thrown";
    return DbError(ErrorKind::Other, QString());
}

qint64 countRows(db::Connection& c, const char* table) {
    Transaction t(c);
    Statement s(t, u8("SELECT COUNT(*) FROM ") + u8(table));
    s.execute();
    EXPECT_TRUE(s.next());
    return s.integer(1);
}

class DbErrors : public ::testing::Test {
protected:
    void SetUp() override {
        tdb.connection().execute(u8("CREATE TABLE PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(8),"
                                    " SIGLA CHAR(3), OBS BLOB SUB_TYPE TEXT, N NUMERIC(4,1), I INTEGER, S SMALLINT)"));
        tdb.connection().execute(u8("INSERT INTO PESSOA (ID, NOME) VALUES (1, 'Ana')"));
    }
    db::Connection& conn() { return tdb.connection(); }
    TempDatabase tdb;
};

TEST_F(DbErrors, DuplicateKeyKeepsTheServerTextAndWritesNothing) {
    {
        Transaction t(conn());
        Statement ins(t, u8("INSERT INTO PESSOA (ID, NOME) VALUES (?, ?)"));
        ins.bind(1, qint64(2));
        ins.bind(2, u8("Bia"));
        ins.execute();
        ins.bind(1, qint64(1));
        const DbError e = errorOf([&] { ins.execute(); });
        EXPECT_EQ(e.kind(), ErrorKind::DuplicateKey) << e.what();
        EXPECT_EQ(e.sqlcode(), -803);
        EXPECT_TRUE(e.message().contains(u8("violation of PRIMARY or UNIQUE KEY constraint"))) << e.what();
        EXPECT_TRUE(e.message().contains(u8("\"ID\" = 1"))) << e.what();
    }  // the caller's transaction is rolled back as a whole
    EXPECT_EQ(countRows(conn(), "PESSOA"), 1);
}

TEST_F(DbErrors, ACharacterWindows1252CannotHoldIsRefusedNamingTheField) {
    const struct {
        const char* sql;
        const char* field;  // where the text was going, as the message names it
    } cases[] = {
        {"INSERT INTO PESSOA (ID, NOME) VALUES (2, :NOME)", "NOME"},
        {"INSERT INTO PESSOA (ID, SIGLA) VALUES (2, :SIGLA)", "SIGLA"},    // CHAR
        {"INSERT INTO PESSOA (ID, OBS) VALUES (2, :OBSERVACAO)", "OBS"},   // text blob, the column wins
        {"UPDATE PESSOA SET NOME = ? WHERE ID = 1", "NOME"},
        {"INSERT INTO PESSOA (ID, OBS) VALUES (2, ?)", "OBS"},
        {"SELECT ID FROM PESSOA WHERE NOME LIKE :PADRAO", "PADRAO"},
    };
    for (const auto& c : cases) {
        Transaction t(conn());
        Statement s(t, u8(c.sql));
        const DbError e = errorOf([&] { s.bind(1, u8("Łódź")); });
        EXPECT_EQ(e.kind(), ErrorKind::Transliteration) << c.sql;
        EXPECT_EQ(e.field(), u8(c.field)) << c.sql;
        EXPECT_TRUE(e.message().contains(u8("o campo ") + u8(c.field))) << e.what();
        EXPECT_TRUE(e.message().contains(u8("“Ł” (U+0141)"))) << e.what();
        EXPECT_TRUE(e.message().contains(u8("Windows-1252"))) << e.what();
        t.commit();
    }
    // Literal text in the statement itself is checked the same way.
    EXPECT_EQ(errorOf([&] { conn().execute(u8("UPDATE PESSOA SET NOME = 'Łódź'")); }).kind(), ErrorKind::Transliteration);
    Transaction t(conn());
    Statement s(t, u8("SELECT COUNT(*) FROM PESSOA WHERE ID = 1 AND NOME = 'Ana' AND OBS IS NULL"));
    s.execute();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.integer(1), 1);
    EXPECT_EQ(countRows(conn(), "PESSOA"), 1);
}

TEST_F(DbErrors, TheServerRefusesTheSameCharacterOnAUtf8Connection) {
    // Here the layer passes UTF-8 through and the server does the refusing.
    db::ConnectParams p = tdb.params();
    p.charset = u8("UTF8");
    auto utf8 = db::Connection::attach(p);
    const DbError e = errorOf([&] { utf8->execute(u8("UPDATE PESSOA SET NOME = ? WHERE ID = 1"), {u8("Łódź")}); });
    EXPECT_EQ(e.kind(), ErrorKind::Transliteration) << e.what();
    EXPECT_EQ(e.sqlcode(), -802);
    EXPECT_TRUE(e.message().contains(u8("transliterate"))) << e.what();
    EXPECT_EQ(utf8->execute(u8("UPDATE PESSOA SET NOME = ? WHERE ID = 1"), {u8("Ação €")}), 1);
    Transaction t(conn());
    Statement s(t, u8("SELECT NOME FROM PESSOA WHERE ID = 1"));
    s.execute();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.text(1), u8("Ação €"));  // read back through the Windows-1252 connection
}

TEST_F(DbErrors, ValuesTooLargeForTheirColumnAreRefusedAtBind) {
    const struct {
        const char* sql;
        Value value;
    } cases[] = {
        {"UPDATE PESSOA SET NOME = ? WHERE ID = 1", u8("123456789")},
        {"UPDATE PESSOA SET SIGLA = ? WHERE ID = 1", u8("ABCD")},
        {"UPDATE PESSOA SET N = ? WHERE ID = 1", Decimal(40000, 1)},  // NUMERIC(4,1) is a SMALLINT inside
        {"UPDATE PESSOA SET I = ? WHERE ID = 1", qint64(3000000000)},
        {"UPDATE PESSOA SET S = ? WHERE ID = 1", u8("40000")},
    };
    for (const auto& c : cases) {
        Transaction t(conn());
        Statement s(t, u8(c.sql));
        const DbError e = errorOf([&] { s.bind(1, c.value); });
        EXPECT_EQ(e.kind(), ErrorKind::Overflow) << c.sql << ": " << e.what();
    }
    // Blanks past the end are not the value's and are dropped, as the server does.
    EXPECT_EQ(conn().execute(u8("UPDATE PESSOA SET NOME = ? WHERE ID = 1"), {u8("12345678    ")}), 1);
    // A text that is not a number says so.
    EXPECT_EQ(errorOf([&] { conn().execute(u8("UPDATE PESSOA SET I = ?"), {u8("doze")}); }).kind(), ErrorKind::Other);
}

TEST(DbErrorsAttach, AMissingDatabaseFileIsNotFound) {
    QTemporaryDir dir;
    db::ConnectParams p;
    p.database = dir.filePath(u8("NAOEXISTE.FDB"));
    const DbError e = errorOf([&] { db::Connection::attach(p); });
    EXPECT_EQ(e.kind(), ErrorKind::NotFound) << e.what();
    EXPECT_TRUE(e.message().contains(p.database)) << e.what();
    EXPECT_FALSE(QFile::exists(p.database));  // attach never creates
}

TEST(DbErrorsAttach, CreatingOverAnExistingFileIsRefused) {
    TempDatabase tdb;
    tdb.connection().execute(u8("CREATE TABLE T (ID INTEGER)"));
    tdb.disconnect();
    const DbError e = errorOf([&] { db::Connection::create(tdb.params()); });
    EXPECT_EQ(e.kind(), ErrorKind::AlreadyExists) << e.what();
    tdb.reconnect();  // and the file is untouched
    EXPECT_EQ(tdb.connection().execute(u8("INSERT INTO T VALUES (1)")), 1);
}

TEST(DbErrorsAttach, AnUnreachableServerIsAConnectionError) {
    db::ConnectParams p;
    p.database = u8("127.0.0.1/1:/nada/TESSEL.FDB");  // nothing listens on port 1
    p.embedded = false;
    p.password = u8("x");
    const DbError e = errorOf([&] { db::Connection::attach(p); });
    EXPECT_EQ(e.kind(), ErrorKind::Connection) << e.what();
}

TEST_F(DbErrors, UnknownTablesAndColumns) {
    const char* cases[] = {"SELECT * FROM NAOEXISTE", "SELECT NADA FROM PESSOA", "UPDATE PESSOA SET NADA = 1",
                           "EXECUTE PROCEDURE NAOEXISTE"};
    for (const char* sql : cases) {
        Transaction t(conn());
        const DbError e = errorOf([&] { Statement s(t, u8(sql)); });
        EXPECT_EQ(e.kind(), ErrorKind::UnknownObject) << sql << ": " << e.what();
    }
}

// The schema update tells "already done" from real failures by these kinds.
TEST_F(DbErrors, DdlOnObjectsThatExistOrDoNot) {
    conn().execute(u8("CREATE TABLE DUP (ID INTEGER NOT NULL)"));
    conn().execute(u8("INSERT INTO DUP VALUES (1)"));
    conn().execute(u8("INSERT INTO DUP VALUES (1)"));
    const struct {
        const char* sql;
        ErrorKind second;  // what running it a second time gives
        bool firstFails;   // the statement never works on this database
    } cases[] = {
        {"CREATE TABLE NOVA (ID INTEGER)", ErrorKind::AlreadyExists, false},
        {"ALTER TABLE PESSOA ADD DIGITADO VARCHAR(100)", ErrorKind::AlreadyExists, false},
        {"CREATE INDEX IX_PESSOA_NOME ON PESSOA (NOME)", ErrorKind::AlreadyExists, false},
        {"ALTER TABLE PESSOA ADD CONSTRAINT UQ_SIGLA UNIQUE (SIGLA)", ErrorKind::AlreadyExists, false},
        {"ALTER TABLE PESSOA ADD CONSTRAINT PK_OUTRA PRIMARY KEY (ID)", ErrorKind::AlreadyExists, true},
        {"CREATE TABLE FILHA (ID INTEGER NOT NULL, CONSTRAINT FK_FILHA FOREIGN KEY (ID) REFERENCES PESSOA (ID))",
         ErrorKind::AlreadyExists, false},
        {"CREATE PROCEDURE SP_NADA AS BEGIN END", ErrorKind::AlreadyExists, false},
        {"CREATE GENERATOR GEN_NADA", ErrorKind::AlreadyExists, false},
        {"CREATE DOMAIN DM_NADA AS INTEGER", ErrorKind::AlreadyExists, false},
        {"CREATE VIEW VW_NADA AS SELECT ID FROM PESSOA", ErrorKind::AlreadyExists, false},
        {"DROP PROCEDURE SP_NAOEXISTE", ErrorKind::UnknownObject, true},
        {"DROP TABLE NAOEXISTE", ErrorKind::UnknownObject, true},
        {"ALTER TABLE NAOEXISTE ADD X INTEGER", ErrorKind::UnknownObject, true},
        {"ALTER TABLE PESSOA DROP NAOEXISTE", ErrorKind::UnknownObject, true},
        {"ALTER TABLE PESSOA DROP CONSTRAINT NAOEXISTE", ErrorKind::UnknownObject, true},
        // Real failures stay what they are.
        {"ALTER TABLE DUP ADD CONSTRAINT PK_DUP PRIMARY KEY (ID)", ErrorKind::DuplicateKey, true},
        {"ALTER TABLE PESSOA ALTER COLUMN NOME TYPE VARCHAR(2)", ErrorKind::Other, true},
        {"CREATE TABLE ERRADA (ID INTEGER", ErrorKind::Other, true},
    };
    for (const auto& c : cases) {
        if (!c.firstFails) {
            EXPECT_NO_THROW(conn().execute(u8(c.sql))) << c.sql;
        }
        const DbError e = errorOf([&] { conn().execute(u8(c.sql)); });
        EXPECT_EQ(e.kind(), c.second) << c.sql << "\n  got " << kindName(e.kind()) << ": " << e.what();
        EXPECT_FALSE(e.message().isEmpty());
    }
}

// A row another transaction has changed and not committed.
class LockConflict : public DbErrors {
protected:
    void SetUp() override {
        DbErrors::SetUp();
        holder = std::make_unique<Transaction>(conn());
        Statement s(*holder, u8("UPDATE PESSOA SET NOME = 'Dono' WHERE ID = 1"));
        s.execute();
        other = tdb.attachAnother();
    }
    void TearDown() override { holder.reset(); other.reset(); }
    void updateFromOther(const db::TransactionOptions& o) {
        Transaction t(*other, o);
        Statement s(t, u8("UPDATE PESSOA SET NOME = 'Outro' WHERE ID = 1"));
        s.execute();
    }
    std::unique_ptr<Transaction> holder;
    std::unique_ptr<db::Connection> other;
};

// With wait and no time-out (the program's setting) the second writer waits
// for good; in one thread these cases bound the wait instead.
TEST_F(LockConflict, NoWaitFailsAtOnce) {
    db::TransactionOptions o;
    o.wait = false;
    const DbError e = errorOf([&] { updateFromOther(o); });
    EXPECT_EQ(e.kind(), ErrorKind::LockConflict) << e.what();
    EXPECT_TRUE(e.message().contains(u8("update conflicts with concurrent update"))) << e.what();
}

TEST_F(LockConflict, WaitingGivesUpAfterTheLockTimeout) {
    db::TransactionOptions o;
    o.lockTimeoutSeconds = 1;
    const DbError e = errorOf([&] { updateFromOther(o); });
    // The engine words a row's wait that ran out as an update conflict.
    EXPECT_EQ(e.kind(), ErrorKind::LockConflict) << e.what();
}

// The connection's own time-out serves every transaction that sets none.
TEST_F(LockConflict, TheConnectionsTimeoutEndsTheWaitOfATransactionWithoutItsOwn) {
    db::ConnectParams p = tdb.params();
    p.lockTimeoutSeconds = 1;
    other = db::Connection::attach(p);
    auto writer = std::async(std::launch::async, [&] { return errorOf([&] { updateFromOther({}); }); });
    // Were the setting ignored, the writer would wait for good: let go of the
    // row after a while, so the test fails instead of hanging.
    if (writer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) holder->rollback();
    const DbError e = writer.get();
    EXPECT_EQ(e.kind(), ErrorKind::LockConflict) << e.what();
}

// A read takes the last committed version of the held row, unless told not
// to: then, without waiting, it fails at once.
TEST_F(LockConflict, AReadWithoutRecordVersionsFailsOnAHeldRow) {
    db::TransactionOptions o;
    o.wait = false;
    o.readOnly = true;
    for (const bool recordVersion : {true, false}) {
        SCOPED_TRACE(recordVersion ? "record version" : "no record version");
        o.recordVersion = recordVersion;
        Transaction t(*other, o);
        Statement s(t, u8("SELECT NOME FROM PESSOA WHERE ID = 1"));
        if (recordVersion) {
            s.execute();
            ASSERT_TRUE(s.next());
            EXPECT_EQ(s.text(1), u8("Ana"));
        } else {
            const DbError e = errorOf([&] {
                s.execute();
                s.next();
            });
            EXPECT_EQ(e.kind(), ErrorKind::LockConflict) << e.what();
        }
    }
}

// The program's own setting: the writer waits, and when the holder commits
// its change the waiting update fails instead of overwriting it.
// The kind by the engine's codes: a lock wait that ran out (a table reserved
// elsewhere, say) is a time-out, also when conflict codes come with it.
TEST(DbErrorsLockCodes, TimeOutBeforeConflict) {
    const struct {
        const char* name;
        std::vector<intptr_t> vector;
        ErrorKind kind;
    } cases[] = {
        {"time-out", {isc_arg_gds, isc_lock_timeout, isc_arg_end}, ErrorKind::LockTimeout},
        {"time-out with conflict",
         {isc_arg_gds, isc_deadlock, isc_arg_gds, isc_lock_timeout, isc_arg_gds, isc_lock_conflict, isc_arg_end},
         ErrorKind::LockTimeout},
        {"update conflict",
         {isc_arg_gds, isc_deadlock, isc_arg_gds, isc_update_conflict, isc_arg_gds, isc_concurrent_transaction,
          isc_arg_number, 12, isc_arg_end},
         ErrorKind::LockConflict},
        {"read conflict",
         {isc_arg_gds, isc_deadlock, isc_arg_gds, isc_read_conflict, isc_arg_gds, isc_concurrent_transaction,
          isc_arg_number, 12, isc_arg_end},
         ErrorKind::LockConflict},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Firebird::IStatus* status = db::fb::master()->getStatus();
        status->setErrors(c.vector.data());
        const DbError e = db::fb::toError(status);
        status->dispose();
        EXPECT_EQ(e.kind(), c.kind) << kindName(e.kind()) << ": " << e.what();
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST_F(LockConflict, AWaitingWriterFailsWhenTheHolderCommits) {
    std::optional<DbError> got;
    bool wrote = false;
    std::thread writer([&] {
        try {
            updateFromOther({});
            wrote = true;
        } catch (const DbError& e) {
            got = e;
        }
    });
    // Commit only once the writer is really waiting on the row.
    auto monitor = tdb.attachAnother();
    bool waiting = false;
    for (int i = 0; i < 1000 && !waiting; ++i) {
        Transaction t(*monitor);
        Statement s(t, u8("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1"
                          " AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'Outro'"));
        s.execute();
        waiting = s.next() && s.integer(1) > 0;
        if (!waiting) QThread::msleep(10);
    }
    holder->commit();
    writer.join();
    ASSERT_TRUE(waiting) << "the second writer never waited";
    EXPECT_FALSE(wrote);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind(), ErrorKind::LockConflict) << got->what();
}

TEST_F(LockConflict, OnceTheHolderRollsBackTheWriteGoesThrough) {
    holder->rollback();
    EXPECT_NO_THROW(updateFromOther({}));
}

TEST(DbErrorsInUse, AnotherProcessHoldingTheFileMakesItInUse) {
    TempDatabase tdb;
    tdb.connection().execute(u8("CREATE TABLE T (ID INTEGER)"));
    tdb.disconnect();

    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(testsupport::kHoldDatabaseArg), tdb.path()});
    child.start();
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    for (int i = 0; i < 300 && !out.contains("READY") && child.state() == QProcess::Running; ++i) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("READY")) << child.readAllStandardError().toStdString();

    const DbError e = errorOf([&] { tdb.reconnect(); });
    EXPECT_EQ(e.kind(), ErrorKind::InUse) << e.what();
    EXPECT_TRUE(e.message().contains(u8("already opened"))) << e.what();

    child.closeWriteChannel();  // the holder lets go
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_NO_THROW(tdb.reconnect());
}

}  // namespace

}  // namespace test_DbErrors
