// Two stations saving the same rows. A dataset finds the row it writes by its
// key and by the values it read of the fields it changes, and writes only
// those: two clerks who change different fields both land; a field the other
// station changed meanwhile, or a row it deleted, makes the save refused with
// nothing written. A row another station holds in an open transaction is
// waited for only as long as the connection's lock time-out.
//
// Every case runs on attachments to an embedded database, and again on the
// Firebird server that the test script starts (skipped without one).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/RegistryModule.h"
#include "support/TempDatabase.h"

namespace test_DataSetStations {

using dataset::DataSet;
using dataset::FieldType;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QStringList rowsOf(db::Connection& c, const QString& sql) {
    db::Transaction t(c);
    db::Statement s(t, sql);
    s.execute();
    QStringList out;
    while (s.next()) {
        QStringList cols;
        for (int i = 1; i <= s.columnCount(); ++i) cols << s.text(i);
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

// Bank 00001 as "BANCO|CIDADE|OBS|ULTIMO", or "<none>".
QString bankRow(db::Connection& c) {
    const QStringList r = rowsOf(c, QStringLiteral("SELECT BANCO, CIDADE, OBS, ULTIMO FROM BANCOS WHERE IDBANCO = '00001'"));
    return r.isEmpty() ? QStringLiteral("<none>") : r.first();
}

bool onServer(bool p) { return p; }
template <class T>
bool onServer(const std::tuple<bool, T>& p) { return std::get<0>(p); }
const char* backendName(bool server) { return server ? "Server" : "Embedded"; }

// One new database with a bank, and a function with two commissions; a_ and b_
// are the attachments of two stations.
class Stations : public ::testing::Test {
protected:
    virtual bool server() const = 0;

    void SetUp() override {
        if (server()) {
            const QString servidor = qEnvironmentVariable("TESSEL_FB_SERVIDOR");
            const QString pasta = qEnvironmentVariable("TESSEL_FB_PASTA");
            if (servidor.isEmpty() || pasta.isEmpty()) GTEST_SKIP() << "no Firebird server (scripts/test.sh starts one)";
            serverDir_ = std::make_unique<QTemporaryDir>(pasta + QStringLiteral("/estacoes-XXXXXX"));
            ASSERT_TRUE(serverDir_->isValid());
            // The server process makes the file.
            QFile::setPermissions(serverDir_->path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
            params_.database = servidor + QStringLiteral(":") + serverDir_->filePath(QStringLiteral("TESSEL.FDB"));
            params_.embedded = false;
            params_.password = qEnvironmentVariable("TESSEL_FB_SENHA");
            params_.forcedWrites = false;
            setup_ = db::Connection::create(params_);
        } else {
            local_ = std::make_unique<TempDatabase>();
            params_ = local_->params();
            setup_ = local_->attachAnother();
        }
        for (const char* sql :
             {"CREATE TABLE BANCOS (IDBANCO VARCHAR(5) NOT NULL PRIMARY KEY, BANCO VARCHAR(100), CIDADE VARCHAR(40), "
              "OBS BLOB SUB_TYPE TEXT, ULTIMO VARCHAR(100))",
              "CREATE TABLE FUNCOES (IDFUNCAO VARCHAR(4) NOT NULL PRIMARY KEY, FUNCAO VARCHAR(60))",
              "CREATE TABLE COMISSOES (IDFUNCAO VARCHAR(4) NOT NULL, IDCOMISSAO VARCHAR(2) NOT NULL, "
              "VALOR NUMERIC(15,2), PRIMARY KEY (IDFUNCAO, IDCOMISSAO))"})
            setup_->execute(u8(sql));
        for (const char* sql : {"INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BANCO DO BRASIL')",
                                "INSERT INTO FUNCOES VALUES ('0007', 'DIRETOR')",
                                "INSERT INTO COMISSOES VALUES ('0007', '01', 500)",
                                "INSERT INTO COMISSOES VALUES ('0007', '02', 750.25)"})
            setup_->execute(u8(sql));
        a_ = station();
        b_ = station();
    }

    // Another attachment, as another workstation has.
    std::unique_ptr<db::Connection> station(int lockTimeoutSeconds = 0) const {
        db::ConnectParams p = params_;
        p.lockTimeoutSeconds = lockTimeoutSeconds;
        return db::Connection::attach(p);
    }

    // A registry's record set of bank 00001, in the dataset's default mode.
    // ULTIMO is the last-change stamp: written with every edit, never compared.
    static std::unique_ptr<DataSet> bank(db::Connection& c, const char* stamp) {
        auto ds = std::make_unique<DataSet>(&c);
        ds->setSql(QStringLiteral("SELECT A.IDBANCO, A.BANCO, A.CIDADE, A.OBS, A.ULTIMO FROM BANCOS A WHERE A.IDBANCO=:UM"));
        ds->addField(QStringLiteral("IDBANCO"), FieldType::String, 5).setProviderFlags(dataset::kKeyProviderFlags);
        ds->addField(QStringLiteral("BANCO"), FieldType::String, 100);
        ds->addField(QStringLiteral("CIDADE"), FieldType::String, 40);
        ds->addField(QStringLiteral("OBS"), FieldType::Memo);
        ds->addField(QStringLiteral("ULTIMO"), FieldType::String, 100).setProviderFlags(dataset::InUpdate);
        const QString s = u8(stamp);
        ds->afterEdit = [s](DataSet& d) { d.fieldByName(QStringLiteral("ULTIMO")).setAsString(s); };
        ds->setParam(QStringLiteral("UM"), QStringLiteral("00001"));
        ds->open();
        return ds;
    }

    // Function 0007 with its commissions nested.
    struct Function {
        std::unique_ptr<DataSet> master, commissions;
    };
    static Function function(db::Connection& c) {
        Function f{std::make_unique<DataSet>(&c), std::make_unique<DataSet>()};
        f.master->setSql(QStringLiteral("SELECT A.IDFUNCAO, A.FUNCAO FROM FUNCOES A WHERE A.IDFUNCAO = :UM"));
        f.master->addField(QStringLiteral("IDFUNCAO"), FieldType::String, 4).setProviderFlags(dataset::kKeyProviderFlags);
        f.master->addField(QStringLiteral("FUNCAO"), FieldType::String, 60);
        DataSet& d = *f.commissions;
        d.setSql(QStringLiteral("SELECT A.IDFUNCAO, A.IDCOMISSAO, A.VALOR FROM COMISSOES A "
                                "WHERE A.IDFUNCAO = :IDFUNCAO ORDER BY A.IDCOMISSAO"));
        d.addField(QStringLiteral("IDFUNCAO"), FieldType::String, 4).setProviderFlags(dataset::kKeyProviderFlags);
        d.addField(QStringLiteral("IDCOMISSAO"), FieldType::String, 2).setProviderFlags(dataset::kKeyProviderFlags);
        d.addField(QStringLiteral("VALOR"), FieldType::Decimal, 0, 2);
        d.setMaster(f.master.get(), {QStringLiteral("IDFUNCAO")});
        f.master->setParam(QStringLiteral("UM"), QStringLiteral("0007"));
        f.master->open();
        return f;
    }

    std::unique_ptr<QTemporaryDir> serverDir_;   // first: the folder outlives every attachment
    std::unique_ptr<TempDatabase> local_;
    db::ConnectParams params_;
    std::unique_ptr<db::Connection> setup_, a_, b_;
};

template <class P>
class StationsWith : public Stations, public ::testing::WithParamInterface<P> {
protected:
    bool server() const override { return onServer(this->GetParam()); }
};

// ------------------------------------------------------------ two clerks, one bank

// What a clerk does to bank 00001: sets one field, or (no field) deletes the row.
struct Change {
    const char* field;
    const char* value;
};

void make(DataSet& ds, const Change& c) {
    if (!c.field) return ds.remove();
    ds.edit();
    ds.fieldByName(u8(c.field)).setAsString(u8(c.value));
    ds.post();
}

struct TwoClerks {
    const char* name;
    Change theirs;   // station B: saved first
    Change ours;     // station A: read before B saved, saved after it
    bool refused;
    const char* rowAfter;
};

void PrintTo(const TwoClerks& c, std::ostream* os) { *os << c.name; }

using TwoClerksSave = StationsWith<std::tuple<bool, TwoClerks>>;

TEST_P(TwoClerksSave, KeepsBothChangesOrRefusesTheLaterOne) {
    const TwoClerks& c = std::get<1>(GetParam());
    auto ours = bank(*a_, "A");
    auto theirs = bank(*b_, "B");
    make(*theirs, c.theirs);
    ASSERT_EQ(theirs->applyUpdates(0), 0);

    make(*ours, c.ours);
    const int failed = ours->applyUpdates(0);
    EXPECT_EQ(bankRow(*setup_), u8(c.rowAfter));
    if (!c.refused) {
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(ours->changeCount(), 0);
        return;
    }
    ASSERT_EQ(failed, 1);
    ASSERT_EQ(ours->applyErrors().size(), 1u);
    const dataset::ApplyError& e = ours->applyErrors()[0];
    EXPECT_TRUE(e.changedElsewhere);
    EXPECT_EQ(e.operation, c.ours.field ? QStringLiteral("UPDATE") : QStringLiteral("DELETE"));
    EXPECT_EQ(ours->changeCount(), 1);   // still pending, nothing written

    // Closed and opened again, the record shows the other station's values,
    // and the same change then lands.
    ours->cancelUpdates();
    ours->close();
    ours->open();
    if (ours->isEmpty()) {
        EXPECT_EQ(u8(c.rowAfter), QStringLiteral("<none>"));
        return;
    }
    make(*ours, c.ours);
    EXPECT_EQ(ours->applyUpdates(0), 0);
}

const TwoClerks kTwoClerks[] = {
    // CIDADE is read as NULL: its original is compared with IS NULL.
    {"DifferentFields", {"BANCO", "BANCO DO BRASIL S.A."}, {"CIDADE", "BRASÍLIA"}, false,
     "BANCO DO BRASIL S.A.|BRASÍLIA||A"},
    {"SameField", {"BANCO", "DELES"}, {"BANCO", "NOSSO"}, true, "DELES|||B"},
    {"SameFieldReadAsNull", {"CIDADE", "RECIFE"}, {"CIDADE", "NATAL"}, true, "BANCO DO BRASIL|RECIFE||B"},
    // A memo is written but never compared: the later text wins.
    {"MemoChangedByBoth", {"OBS", "DELES"}, {"OBS", "NOSSA"}, false, "BANCO DO BRASIL||NOSSA|A"},
    {"EditOfRowDeletedElsewhere", {nullptr, nullptr}, {"CIDADE", "NATAL"}, true, "<none>"},
    {"DeleteOfRowChangedElsewhere", {"CIDADE", "RECIFE"}, {nullptr, nullptr}, true, "BANCO DO BRASIL|RECIFE||B"},
    {"DeleteOfRowDeletedElsewhere", {nullptr, nullptr}, {nullptr, nullptr}, true, "<none>"},
    // A save that changed nothing but the last-change stamp does not stand in the way.
    {"DeleteAfterASaveWithoutChanges", {"IDBANCO", "00001"}, {nullptr, nullptr}, false, "<none>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TwoClerksSave, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kTwoClerks)),
                         [](const auto& i) {
                             return std::string(backendName(std::get<0>(i.param))) + "_" + std::get<1>(i.param).name;
                         });

// ------------------------------------------------------------ details

// A save that carries the function and its commissions: one commission another
// station changed or deleted refuses all of it.
struct DetailCase {
    const char* name;
    const char* theirSql;   // committed at station B after A read the rows
    bool deleteFunction;    // A deletes the function; else renames it, edits commission 01, adds 03
    const char* operation;  // of the refused row
};

void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

using DetailSave = StationsWith<std::tuple<bool, DetailCase>>;

TEST_P(DetailSave, ARefusedCommissionRefusesTheWholeSave) {
    const DetailCase& c = std::get<1>(GetParam());
    Function ours = function(*a_);
    b_->execute(u8(c.theirSql));
    const QString functionSql = QStringLiteral("SELECT IDFUNCAO, FUNCAO FROM FUNCOES");
    const QString commissionsSql = QStringLiteral("SELECT IDFUNCAO, IDCOMISSAO, VALOR FROM COMISSOES ORDER BY 2");
    const QStringList functionBefore = rowsOf(*setup_, functionSql), commissionsBefore = rowsOf(*setup_, commissionsSql);

    if (c.deleteFunction) {
        ours.master->remove();
    } else {
        ours.master->edit();
        ours.master->fieldByName(QStringLiteral("FUNCAO")).setAsString(u8("DIRETOR GERAL"));
        ASSERT_EQ(ours.commissions->fieldByName(QStringLiteral("IDCOMISSAO")).asString(), QStringLiteral("01"));
        ours.commissions->edit();
        ours.commissions->fieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal::fromCents(60000));
        ours.commissions->post();
        ours.commissions->append();
        ours.commissions->fieldByName(QStringLiteral("IDCOMISSAO")).setAsString(QStringLiteral("03"));
        ours.commissions->fieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal::fromCents(10000));
        ours.commissions->post();
        ours.master->post();
    }
    const int pending = ours.master->changeCount();

    ASSERT_EQ(ours.master->applyUpdates(0), 1);
    const dataset::ApplyError& e = ours.master->applyErrors().at(0);
    EXPECT_EQ(e.table, QStringLiteral("COMISSOES"));
    EXPECT_EQ(e.operation, u8(c.operation));
    EXPECT_TRUE(e.changedElsewhere);
    EXPECT_EQ(rowsOf(*setup_, functionSql), functionBefore);
    EXPECT_EQ(rowsOf(*setup_, commissionsSql), commissionsBefore);
    EXPECT_EQ(ours.master->changeCount(), pending);
}

const DetailCase kDetailCases[] = {
    {"CommissionChangedElsewhere", "UPDATE COMISSOES SET VALOR = 999 WHERE IDCOMISSAO = '01'", false, "UPDATE"},
    {"CommissionDeletedElsewhere", "DELETE FROM COMISSOES WHERE IDCOMISSAO = '01'", false, "UPDATE"},
    // The commissions go first, each found by every value read: 01 goes, 02 is refused.
    {"DeleteWithCommissionChangedElsewhere", "UPDATE COMISSOES SET VALOR = 999 WHERE IDCOMISSAO = '02'", true,
     "DELETE"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DetailSave, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kDetailCases)),
                         [](const auto& i) {
                             return std::string(backendName(std::get<0>(i.param))) + "_" + std::get<1>(i.param).name;
                         });

// ------------------------------------------------------------ rows held elsewhere

using SameRow = StationsWith<bool>;

// Another station has changed the row and not yet committed: the save waits for
// the connection's lock time-out, then fails with nothing written; once the
// other lets go, the same changes land.
TEST_P(SameRow, IsWaitedForOnlyTheLockTimeout) {
    auto conn = station(1);
    auto ours = bank(*conn, "A");
    auto holder = std::make_unique<db::Transaction>(*b_);
    db::Statement(*holder, QStringLiteral("UPDATE BANCOS SET BANCO = 'DELES' WHERE IDBANCO = '00001'")).execute();

    make(*ours, {"CIDADE", "NATAL"});
    ASSERT_EQ(ours->applyUpdates(0), 1);
    const dataset::ApplyError& e = ours->applyErrors().at(0);
    EXPECT_EQ(e.kind, db::ErrorKind::LockTimeout) << e.message.toStdString();
    EXPECT_FALSE(e.changedElsewhere);
    EXPECT_FALSE(e.rowNotFound);
    EXPECT_EQ(ours->changeCount(), 1);
    EXPECT_EQ(bankRow(*setup_), QStringLiteral("BANCO DO BRASIL|||"));

    holder->rollback();
    EXPECT_EQ(ours->applyUpdates(0), 0);
    EXPECT_EQ(bankRow(*setup_), u8("BANCO DO BRASIL|NATAL||A"));
}

// The other station commits while the save waits: the database refuses the
// save instead of overwriting what it committed.
TEST_P(SameRow, AWaitingSaveIsRefusedWhenTheHolderCommits) {
    auto conn = station(60);   // were the commit not to end the wait, the time-out would
    auto ours = bank(*conn, "A");
    auto holder = std::make_unique<db::Transaction>(*b_);
    db::Statement(*holder, QStringLiteral("UPDATE BANCOS SET CIDADE = 'RECIFE' WHERE IDBANCO = '00001'")).execute();
    make(*ours, {"BANCO", "NOSSO"});

    std::atomic<bool> waited{false};
    std::string monitorError;
    int failed = -1;
    {
        // Stopped and joined when the save returns or throws, before the holder
        // and the attachments go. Its own failures come back as text, and the
        // holder lets go whatever happened, so the save never waits out its
        // time-out.
        std::jthread committer([&](std::stop_token saveReturned) {
            try {
                auto monitor = station();
                for (int i = 0; i < 1000 && !waited && !saveReturned.stop_requested(); ++i) {
                    db::Transaction t(*monitor);
                    db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                                                      "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                                                      "MON$SQL_TEXT CONTAINING 'UPDATE \"BANCOS\"'"));
                    s.execute();
                    waited = s.next() && s.integer(1) > 0;
                    if (!waited) QThread::msleep(10);
                }
            } catch (const std::exception& e) {
                monitorError = e.what();
            }
            try {
                holder->commit();
            } catch (const std::exception& e) {
                monitorError += e.what();
            }
        });
        failed = ours->applyUpdates(0);
    }
    ASSERT_EQ(monitorError, "");
    ASSERT_TRUE(waited) << "the save never waited for the row";
    ASSERT_EQ(failed, 1);
    const dataset::ApplyError& e = ours->applyErrors().at(0);
    EXPECT_EQ(e.kind, db::ErrorKind::LockConflict) << e.message.toStdString();
    EXPECT_TRUE(e.changedElsewhere);
    EXPECT_EQ(bankRow(*setup_), QStringLiteral("BANCO DO BRASIL|RECIFE||"));
}

// Two clerks on one registry record, each changing another field: both land,
// although each edit stamps the last change.
TEST_P(SameRow, RegistryRecordsOfTwoClerksChangingDifferentFieldsBothLand) {
    struct StampGuard {
        std::function<QString()> saved = registry::environment().auditStamp;
        ~StampGuard() { registry::environment().auditStamp = saved; }
    } guard;
    QString clerk;
    registry::environment().auditStamp = [&clerk] { return clerk; };
    registry::ModuleSpec s;
    s.name = QStringLiteral("Bancos");
    s.table = QStringLiteral("BANCOS");
    s.columns = {{QStringLiteral("IDBANCO"), FieldType::String, 5},
                 {QStringLiteral("BANCO"), FieldType::String, 100},
                 {QStringLiteral("CIDADE"), FieldType::String, 40},
                 {QStringLiteral("ULTIMO"), FieldType::String, 100}};
    s.keyField = QStringLiteral("IDBANCO");
    s.nameField = QStringLiteral("BANCO");
    registry::RegistryModule ma(s, a_.get()), mb(s, b_.get());
    ma.openRecord(QStringLiteral("00001"));
    mb.openRecord(QStringLiteral("00001"));

    clerk = QStringLiteral("A");
    ma.record().edit();
    ma.record().fieldByName(QStringLiteral("BANCO")).setAsString(u8("BANCO DO BRASIL S.A."));
    ma.record().post();
    clerk = QStringLiteral("B");
    mb.record().edit();
    mb.record().fieldByName(QStringLiteral("CIDADE")).setAsString(u8("BRASÍLIA"));
    mb.record().post();
    EXPECT_EQ(ma.record().applyUpdates(0), 0);
    EXPECT_EQ(mb.record().applyUpdates(0), 0);
    EXPECT_EQ(bankRow(*setup_), u8("BANCO DO BRASIL S.A.|BRASÍLIA||B"));
}

INSTANTIATE_TEST_SUITE_P(Backends, SameRow, ::testing::Bool(),
                         [](const auto& i) { return std::string(backendName(i.param)); });

}  // namespace

}  // namespace test_DataSetStations
