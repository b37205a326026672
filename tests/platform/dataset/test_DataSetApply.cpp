// Writing a client dataset's changes back: one apply is one transaction, a
// refused row stays pending and current, where-key-only finds rows by their
// key alone, and nested details land, move and go with their master.
#include <gtest/gtest.h>

#include <memory>

#include "platform/dataset/DataSet.h"
#include "support/TempDatabase.h"

namespace test_DataSetApply {

using dataset::DataSet;
using dataset::FieldType;
using dataset::kKeyProviderFlags;
using dataset::State;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class DataSetApply : public ::testing::Test {
protected:
    TempDatabase tdb;
    db::Connection& conn() { return tdb.connection(); }

    int count(const QString& sql, const std::vector<db::Value>& params = {}) {
        db::Transaction t(conn());
        db::Statement s(t, sql);
        for (size_t i = 0; i < params.size(); ++i) s.bind(int(i) + 1, params[i]);
        s.execute();
        return s.next() ? int(s.integer(1)) : -1;
    }
    QString text(const QString& sql, const std::vector<db::Value>& params = {}) {
        db::Transaction t(conn());
        db::Statement s(t, sql);
        for (size_t i = 0; i < params.size(); ++i) s.bind(int(i) + 1, params[i]);
        s.execute();
        return s.next() ? s.text(1) : QStringLiteral("<none>");
    }

    void createBancos() {
        conn().execute(QStringLiteral("CREATE TABLE BANCOS (IDBANCO VARCHAR(5) NOT NULL PRIMARY KEY, "
                                      "BANCO VARCHAR(100), DIGITADO VARCHAR(100), ULTIMO VARCHAR(100))"));
    }
    // A registry's record set: one row by the key parameter UM.
    std::unique_ptr<DataSet> bancos(bool wholeTable = false) {
        auto ds = std::make_unique<DataSet>(&conn());
        ds->setSql(wholeTable ? QStringLiteral("SELECT\n A.IDBANCO,\n A.BANCO,\n A.DIGITADO,\n A.ULTIMO\nFROM\n BANCOS A\n"
                                               "ORDER BY\n A.IDBANCO")
                              : QStringLiteral("SELECT\n A.IDBANCO,\n A.BANCO,\n A.DIGITADO,\n A.ULTIMO\nFROM\n BANCOS A\n"
                                               "WHERE\n A.IDBANCO=:UM"));
        ds->addField(QStringLiteral("IDBANCO"), FieldType::String, 5).setProviderFlags(kKeyProviderFlags).setRequired(true);
        ds->addField(QStringLiteral("BANCO"), FieldType::String, 100);
        ds->addField(QStringLiteral("DIGITADO"), FieldType::String, 100);
        ds->addField(QStringLiteral("ULTIMO"), FieldType::String, 100);
        return ds;
    }
    void insertBanco(const char* id, const char* name) {
        conn().execute(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES (?, ?)"), {u8(id), u8(name)});
    }
};

TEST_F(DataSetApply, InsertUpdateAndDeleteEachApplyAndReopenByKey) {
    createBancos();
    auto ds = bancos();
    ds->setParam(QStringLiteral("UM"), QStringLiteral("00237"));
    ds->open();
    EXPECT_TRUE(ds->isEmpty());   // no row with that code: an empty set, not an error

    ds->append();
    ds->fieldByName(QStringLiteral("IDBANCO")).setAsString(QStringLiteral("00237"));
    ds->fieldByName(QStringLiteral("BANCO")).setAsString(u8("BRADESCO S.A."));
    ds->post();
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANCOS")), 0);   // pending until applied
    ASSERT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(ds->changeCount(), 0);

    ds->close();
    ds->open();
    ASSERT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("BANCO")).asString(), u8("BRADESCO S.A."));

    ds->edit();
    ds->fieldByName(QStringLiteral("BANCO")).setAsString(u8("BANCO BRADESCO"));
    ds->post();
    ASSERT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT BANCO FROM BANCOS WHERE IDBANCO = '00237'")), u8("BANCO BRADESCO"));

    ds->remove();
    ASSERT_EQ(ds->applyUpdates(0), 0);
    ds->close();
    ds->open();
    EXPECT_TRUE(ds->isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANCOS")), 0);
}

TEST_F(DataSetApply, CancelUpdatesBringsBackEveryRowAsRead) {
    createBancos();
    insertBanco("00001", "A");
    insertBanco("00002", "B");
    insertBanco("00003", "C");
    auto ds = bancos(true);
    ds->open();
    ds->setRecNo(1);
    ds->remove();
    ds->edit();   // now on "00003"
    ds->fieldByName(QStringLiteral("BANCO")).setAsString(QStringLiteral("C2"));
    ds->post();
    ds->append();
    ds->fieldByName(QStringLiteral("IDBANCO")).setAsString(QStringLiteral("00004"));
    ds->post();
    EXPECT_EQ(ds->changeCount(), 3);
    ds->cancelUpdates();
    EXPECT_EQ(ds->changeCount(), 0);
    QStringList rows;
    for (ds->first(); !ds->eof(); ds->next())
        rows << ds->fieldByName(QStringLiteral("IDBANCO")).asString() + QLatin1Char('=') +
                    ds->fieldByName(QStringLiteral("BANCO")).asString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("00001=A"), QStringLiteral("00002=B"), QStringLiteral("00003=C")}));
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANCOS")), 3);
}

// A set without fields of its own takes each column's type from the first
// value read that is not null, however far down; the rows keep what was read,
// and a column null throughout stays text.
TEST_F(DataSetApply, FieldsMadeFromTheStatementAreTypedByTheirFirstValueNotNull) {
    conn().execute(QStringLiteral("CREATE TABLE VALORES (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(15,2), "
                                  "DIA DATE, NADA VARCHAR(10))"));
    conn().execute(QStringLiteral("INSERT INTO VALORES (ID) VALUES (1)"));
    conn().execute(QStringLiteral("INSERT INTO VALORES (ID, VALOR) VALUES (2, NULL)"));
    conn().execute(QStringLiteral("INSERT INTO VALORES (ID, VALOR, DIA) VALUES (3, 12.5, '2019-01-31')"));
    conn().execute(QStringLiteral("INSERT INTO VALORES (ID, VALOR) VALUES (4, 7)"));
    DataSet ds(&conn());
    ds.setSql(QStringLiteral("SELECT ID, VALOR, DIA, NADA FROM VALORES ORDER BY ID"));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).type(), FieldType::Integer);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VALOR")).type(), FieldType::Decimal);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VALOR")).scale(), 2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DIA")).type(), FieldType::Date);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NADA")).type(), FieldType::String);
    EXPECT_TRUE(db::isNull(ds.valueAt(0, 1)));
    EXPECT_TRUE(db::isNull(ds.valueAt(1, 1)));
    EXPECT_EQ(db::toDecimal(ds.valueAt(2, 1)), Decimal::fromCents(1250));
    EXPECT_EQ(db::toDecimal(ds.valueAt(3, 1)), Decimal::fromCents(700));
    EXPECT_EQ(db::toDate(ds.valueAt(2, 2)), QDate(2019, 1, 31));
    EXPECT_TRUE(db::isNull(ds.valueAt(3, 2)));
    EXPECT_TRUE(db::isNull(ds.valueAt(4, 0)));   // past the last row
}

// The delete the registries run: written at once when the database takes it;
// when it refuses (a row still referenced), the row comes back and nothing is
// left pending for a later apply.
TEST_F(DataSetApply, RemoveAndApplyWritesTheDeleteOrBringsTheRowBack) {
    createBancos();
    conn().execute(QStringLiteral("CREATE TABLE CONTAS (IDBANCO VARCHAR(5) REFERENCES BANCOS (IDBANCO))"));
    insertBanco("00001", "A");
    insertBanco("00002", "B");
    conn().execute(QStringLiteral("INSERT INTO CONTAS (IDBANCO) VALUES ('00002')"));
    auto ds = bancos(true);
    ds->open();

    EXPECT_TRUE(ds->removeAndApply());   // on "00001"
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANCOS WHERE IDBANCO = '00001'")), 0);

    ASSERT_EQ(ds->fieldByName(QStringLiteral("IDBANCO")).asString(), QStringLiteral("00002"));
    EXPECT_FALSE(ds->removeAndApply());
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("IDBANCO")).asString(), QStringLiteral("00002"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANCOS")), 1);
}

// A row the database refuses: the apply reports it, nothing of the apply is
// written, every change stays pending, the refused row is the current one and
// can be corrected and applied again. The database's own kind comes through.
struct RefusedRow {
    const char* name;
    const char* key;
    const char* bank;
    db::ErrorKind kind;
};

class RefusedRowApply : public DataSetApply, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedRowApply, StaysPendingCurrentAndEditable) {
    const RefusedRow& c = GetParam();
    createBancos();
    insertBanco("00001", "BANCO DO BRASIL");
    auto ds = bancos(true);
    ds->open();

    ds->append();
    ds->fieldByName(QStringLiteral("IDBANCO")).setAsString(u8(c.key));
    ds->fieldByName(QStringLiteral("BANCO")).setAsString(u8(c.bank));
    ds->post();
    ds->append();   // a good row after it: the refused one is no longer current
    ds->fieldByName(QStringLiteral("IDBANCO")).setAsString(QStringLiteral("00104"));
    ds->fieldByName(QStringLiteral("BANCO")).setAsString(u8("CAIXA"));
    ds->post();

    EXPECT_EQ(ds->applyUpdates(0), 1);
    ASSERT_EQ(ds->applyErrors().size(), 1u);
    EXPECT_EQ(ds->applyErrors()[0].kind, c.kind);
    EXPECT_FALSE(ds->applyErrors()[0].message.isEmpty());
    EXPECT_EQ(ds->applyErrors()[0].operation, QStringLiteral("INSERT"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANCOS")), 1);   // not even the good row
    EXPECT_EQ(ds->changeCount(), 2);
    EXPECT_EQ(ds->state(), State::Browse);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("IDBANCO")).asString(), u8(c.key));

    ds->edit();
    ds->fieldByName(QStringLiteral("IDBANCO")).setAsString(QStringLiteral("00237"));
    ds->fieldByName(QStringLiteral("BANCO")).setAsString(u8("BRADESCO"));
    ds->post();
    EXPECT_EQ(ds->applyUpdates(0), 0);
    EXPECT_TRUE(ds->applyErrors().empty());
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANCOS")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT BANCO FROM BANCOS WHERE IDBANCO = '00237'")), u8("BRADESCO"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRowApply,
                         ::testing::Values(RefusedRow{"DuplicateKey", "00001", "OUTRO", db::ErrorKind::DuplicateKey},
                                           RefusedRow{"Transliteration", "00002", "BANK ŁÓDŹ",
                                                      db::ErrorKind::Transliteration}),
                         [](const auto& p) { return std::string(p.param.name); });

// What the module writes beside the rows, in the apply's transaction: it
// reads before the rows are written and writes once they all are, and lands
// with them or not at all; told to go on only once it all committed.
// The fault it guards against: a save that holds a later month in one
// transaction and writes the record in another leaves one without the other.
TEST_F(DataSetApply, TheModulesOwnPartLandsWithTheRowsOrNotAtAll) {
    struct Case {
        const char* name;
        const char* key;      // the new row's; "00001" is taken
        bool partRefused;     // the part writes a key that is taken
        int failures, banks;
        const char* part;     // what the part wrote: the rows it read before them and after
        int told;
    };
    const Case cases[] = {
        {"all lands", "00002", false, 0, 2, "1-2", 1},
        {"a row refused", "00001", false, 1, 1, "<none>", 0},
        {"the part refused", "00002", true, 1, 1, "<none>", 0},
    };
    createBancos();
    conn().execute(QStringLiteral("CREATE TABLE PART (ID INTEGER NOT NULL PRIMARY KEY, SEEN VARCHAR(20))"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("DELETE FROM BANCOS"));
        conn().execute(QStringLiteral("DELETE FROM PART"));
        conn().execute(QStringLiteral("INSERT INTO PART (ID, SEEN) VALUES (9, 'other')"));
        insertBanco("00001", "A");
        auto ds = bancos(true);
        ds->open();
        ds->append();
        ds->fieldByName(QStringLiteral("IDBANCO")).setAsString(u8(c.key));
        ds->post();
        const auto rows = [](db::Transaction& t) {
            db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM BANCOS"));
            s.execute();
            s.next();
            return QString::number(s.integer(1));
        };
        QString before;
        int told = 0;
        ds->beforeApply = [&](db::Transaction& t) { before = rows(t); };
        ds->beforeCommit = [&](db::Transaction& t) {
            db::Statement s(t, QStringLiteral("INSERT INTO PART (ID, SEEN) VALUES (?, ?)"));
            s.bind(1, 1);
            s.bind(2, before + QLatin1Char('-') + rows(t));
            s.execute();
            if (!c.partRefused) return;
            s.bind(1, 9);
            s.execute();
        };
        ds->afterApply = [&] { ++told; };
        EXPECT_EQ(ds->applyUpdates(0), c.failures);
        EXPECT_EQ(ds->changeCount(), c.failures);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BANCOS")), c.banks);
        EXPECT_EQ(text(QStringLiteral("SELECT SEEN FROM PART WHERE ID = 1")), u8(c.part));
        EXPECT_EQ(told, c.told);
        if (c.partRefused) {
            ASSERT_EQ(ds->applyErrors().size(), 1u);
            EXPECT_EQ(ds->applyErrors()[0].kind, db::ErrorKind::DuplicateKey);
        }
    }
}

// Where-changed, many rows in one apply: rows that change the same fields
// share one statement, each with its own values; rows that change other
// fields, or read a compared field as NULL, or are deleted, get theirs; and a
// row another station changed in a field this one compares is still refused,
// alone, while the others land (the apply here lets failed rows stay pending).
TEST_F(DataSetApply, WhereChangedRowsOfOneApplyLandWithTheirOwnValuesAndAConflictIsStillRefused) {
    createBancos();
    struct Row {
        const char* key;
        const char* bank;        // as read; nullptr: NULL
        const char* typed;       // DIGITADO as read
        const char* theirs;      // what another station commits before our apply
        const char* newBank;     // what we type; nullptr: left alone
        const char* newTyped;
        bool weDelete;
        const char* after;       // "BANCO|DIGITADO" once applied; "<none>": no row
    };
    const Row rows[] = {
        {"00001", "A1", nullptr, nullptr, "N1", nullptr, false, "N1|"},
        {"00002", "A2", "D2", "UPDATE BANCOS SET BANCO = 'DELES2' WHERE IDBANCO = '00002'", nullptr, "N2", false,
         "DELES2|N2"},
        {"00003", "A3", nullptr, "UPDATE BANCOS SET BANCO = 'DELES3' WHERE IDBANCO = '00003'", "N3", nullptr, false,
         "DELES3|"},
        {"00004", nullptr, nullptr, nullptr, "N4", nullptr, false, "N4|"},
        {"00005", "A5", "D5", nullptr, "N5", "N5D", false, "N5|N5D"},
        {"00006", "A6", nullptr, nullptr, nullptr, nullptr, true, "<none>"},
        {"00007", "A7", "D7", nullptr, nullptr, nullptr, true, "<none>"},
        {"00008", "A8", nullptr, "UPDATE BANCOS SET DIGITADO = 'DELES8' WHERE IDBANCO = '00008'", nullptr, nullptr, true,
         "A8|DELES8"},
        {"00009", "A9", nullptr, nullptr, "N9", nullptr, false, "N9|"},
    };
    auto nullable = [](const char* s) { return s ? db::Value(u8(s)) : db::Value(); };
    for (const Row& r : rows)
        conn().execute(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO, DIGITADO) VALUES (?, ?, ?)"),
                       {u8(r.key), nullable(r.bank), nullable(r.typed)});
    auto ds = bancos(true);
    ds->setUpdateMode(dataset::UpdateMode::WhereChanged);
    ds->open();
    auto other = tdb.attachAnother();
    for (const Row& r : rows)
        if (r.theirs) other->execute(u8(r.theirs));

    for (const Row& r : rows) {
        ASSERT_TRUE(ds->locate(QStringLiteral("IDBANCO"), u8(r.key))) << r.key;
        if (r.weDelete) {
            ds->remove();
            continue;
        }
        ds->edit();
        if (r.newBank) ds->fieldByName(QStringLiteral("BANCO")).setAsString(u8(r.newBank));
        if (r.newTyped) ds->fieldByName(QStringLiteral("DIGITADO")).setAsString(u8(r.newTyped));
        ds->post();
    }

    EXPECT_EQ(ds->applyUpdates(-1), 2);
    QStringList refused;
    for (const dataset::ApplyError& e : ds->applyErrors()) {
        refused << e.operation;
        EXPECT_TRUE(e.rowNotFound);
        EXPECT_TRUE(e.changedElsewhere);
        EXPECT_EQ(e.message, u8("O registro não foi encontrado ou foi alterado por outro usuário."));
    }
    EXPECT_EQ(refused, (QStringList{QStringLiteral("DELETE"), QStringLiteral("UPDATE")}));   // deletes go first
    EXPECT_EQ(ds->changeCount(), 2);
    for (const Row& r : rows)
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(BANCO, '') || '|' || COALESCE(DIGITADO, '') FROM BANCOS "
                                      "WHERE IDBANCO = ?"),
                       {u8(r.key)}),
                  u8(r.after))
            << r.key;
}

// Where-key-only: another station's change to a row does not stop ours (the
// last to save wins), but a row another station deleted cannot be found.
struct OtherStation {
    const char* name;
    const char* otherSql;
    bool weDelete;
    int failed;
    const char* bankAfter;
};

class WhereKeyOnly : public DataSetApply, public ::testing::WithParamInterface<OtherStation> {};

TEST_P(WhereKeyOnly, FindsTheRowByItsKeyAlone) {
    const OtherStation& c = GetParam();
    createBancos();
    insertBanco("00001", "BANCO DO BRASIL");
    auto ds = bancos();
    ds->setUpdateMode(dataset::UpdateMode::WhereKeyOnly);
    ds->setParam(QStringLiteral("UM"), QStringLiteral("00001"));
    ds->open();

    auto other = tdb.attachAnother();
    other->execute(u8(c.otherSql));

    if (c.weDelete) {
        ds->remove();
    } else {
        ds->edit();
        ds->fieldByName(QStringLiteral("BANCO")).setAsString(u8("NOSSO NOME"));
        ds->post();
    }
    EXPECT_EQ(ds->applyUpdates(0), c.failed);
    if (c.failed) {
        ASSERT_EQ(ds->applyErrors().size(), 1u);
        EXPECT_TRUE(ds->applyErrors()[0].rowNotFound);
        EXPECT_FALSE(ds->applyErrors()[0].changedElsewhere);   // nothing read was compared
        EXPECT_EQ(ds->changeCount(), 1);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT BANCO FROM BANCOS WHERE IDBANCO = '00001'")), u8(c.bankAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhereKeyOnly,
    ::testing::Values(
        OtherStation{"UpdateOfRowDeletedElsewhere", "DELETE FROM BANCOS", false, 1, "<none>"},
        OtherStation{"DeleteOfRowDeletedElsewhere", "DELETE FROM BANCOS", true, 1, "<none>"},
        OtherStation{"UpdateOfRowChangedElsewhere", "UPDATE BANCOS SET BANCO = 'DELES'", false, 0, "NOSSO NOME"},
        OtherStation{"DeleteOfRowChangedElsewhere", "UPDATE BANCOS SET BANCO = 'DELES'", true, 0, "<none>"}),
    [](const auto& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ nested details

// A function with its commissions (one level), and a plan with classes and
// their salary references (two levels). withForeignKeys: the database itself
// cascades (foreign keys ON DELETE/UPDATE CASCADE) and the sets are told so.
class NestedApply : public DataSetApply, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<DataSet> plano, classes, referencias;

    void createPlan() {
        conn().execute(QStringLiteral("CREATE TABLE PCCS (IDPCCS VARCHAR(3) NOT NULL PRIMARY KEY, PCCS VARCHAR(60))"));
        conn().execute(QStringLiteral("CREATE TABLE CLASSES (IDPCCS VARCHAR(3) NOT NULL, IDCLASSE VARCHAR(2) NOT NULL, "
                                      "CLASSE VARCHAR(40), PRIMARY KEY (IDPCCS, IDCLASSE))"));
        conn().execute(QStringLiteral("CREATE TABLE REFERENCIAS (IDPCCS VARCHAR(3) NOT NULL, IDCLASSE VARCHAR(2) NOT NULL, "
                                      "IDREFERENCIA VARCHAR(2) NOT NULL, VALOR NUMERIC(15,2), "
                                      "PRIMARY KEY (IDPCCS, IDCLASSE, IDREFERENCIA))"));
        if (GetParam()) {
            conn().execute(QStringLiteral("ALTER TABLE CLASSES ADD CONSTRAINT FK_CLASSES FOREIGN KEY (IDPCCS) "
                                          "REFERENCES PCCS (IDPCCS) ON DELETE CASCADE ON UPDATE CASCADE"));
            conn().execute(QStringLiteral("ALTER TABLE REFERENCIAS ADD CONSTRAINT FK_REFERENCIAS FOREIGN KEY "
                                          "(IDPCCS, IDCLASSE) REFERENCES CLASSES (IDPCCS, IDCLASSE) "
                                          "ON DELETE CASCADE ON UPDATE CASCADE"));
        }
        plano = std::make_unique<DataSet>(&conn());
        plano->setSql(QStringLiteral("SELECT A.IDPCCS, A.PCCS FROM PCCS A ORDER BY A.IDPCCS"));
        plano->addField(QStringLiteral("IDPCCS"), FieldType::String, 3).setProviderFlags(kKeyProviderFlags).setRequired(true);
        plano->addField(QStringLiteral("PCCS"), FieldType::String, 60);

        classes = std::make_unique<DataSet>();
        classes->setSql(QStringLiteral("SELECT A.IDPCCS, A.IDCLASSE, A.CLASSE FROM CLASSES A WHERE A.IDPCCS = :IDPCCS "
                                       "ORDER BY A.IDCLASSE"));
        classes->addField(QStringLiteral("IDPCCS"), FieldType::String, 3).setProviderFlags(kKeyProviderFlags);
        classes->addField(QStringLiteral("IDCLASSE"), FieldType::String, 2).setProviderFlags(kKeyProviderFlags);
        classes->addField(QStringLiteral("CLASSE"), FieldType::String, 40);
        classes->setMaster(plano.get(), {QStringLiteral("IDPCCS")});
        classes->setCascadedByDatabase(GetParam());

        referencias = std::make_unique<DataSet>();
        referencias->setSql(QStringLiteral("SELECT A.IDPCCS, A.IDCLASSE, A.IDREFERENCIA, A.VALOR FROM REFERENCIAS A "
                                           "WHERE A.IDPCCS = :IDPCCS AND A.IDCLASSE = :IDCLASSE ORDER BY A.IDREFERENCIA"));
        referencias->addField(QStringLiteral("IDPCCS"), FieldType::String, 3).setProviderFlags(kKeyProviderFlags);
        referencias->addField(QStringLiteral("IDCLASSE"), FieldType::String, 2).setProviderFlags(kKeyProviderFlags);
        referencias->addField(QStringLiteral("IDREFERENCIA"), FieldType::String, 2).setProviderFlags(kKeyProviderFlags);
        referencias->addField(QStringLiteral("VALOR"), FieldType::Decimal, 0, 2);
        referencias->setMaster(classes.get(), {QStringLiteral("IDPCCS"), QStringLiteral("IDCLASSE")});
        referencias->setCascadedByDatabase(GetParam());
    }

    void addClass(const char* id, const std::vector<std::pair<const char*, qint64>>& refs) {
        classes->append();
        classes->fieldByName(QStringLiteral("IDCLASSE")).setAsString(u8(id));
        classes->fieldByName(QStringLiteral("CLASSE")).setAsString(QStringLiteral("CLASSE ") + u8(id));
        classes->post();
        for (const auto& [ref, cents] : refs) {
            referencias->append();
            referencias->fieldByName(QStringLiteral("IDREFERENCIA")).setAsString(u8(ref));
            referencias->fieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal::fromCents(cents));
            referencias->post();
        }
    }
    // A plan "001" with classes 01 (references 01, 02) and 02 (reference 01), applied.
    void landPlan() {
        plano->open();
        plano->append();
        plano->fieldByName(QStringLiteral("IDPCCS")).setAsString(QStringLiteral("001"));
        plano->fieldByName(QStringLiteral("PCCS")).setAsString(u8("PLANO DE CARGOS"));
        addClass("01", {{"01", 100000}, {"02", 110050}});
        addClass("02", {{"01", 200000}});
        plano->post();
        ASSERT_EQ(plano->applyUpdates(0), 0);
    }
    int rowsOf(const char* table, const char* plan) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDPCCS = ?").arg(u8(table)), {u8(plan)});
    }
};

TEST_F(DataSetApply, MasterWithTwoDetailRowsLandsInOneApplyAndGoesWithItsDetails) {
    conn().execute(QStringLiteral("CREATE TABLE FUNCOES (IDFUNCAO VARCHAR(4) NOT NULL PRIMARY KEY, FUNCAO VARCHAR(60))"));
    conn().execute(QStringLiteral("CREATE TABLE COMISSOES (IDFUNCAO VARCHAR(4) NOT NULL, IDCOMISSAO VARCHAR(2) NOT NULL, "
                                  "VALOR NUMERIC(15,2), PRIMARY KEY (IDFUNCAO, IDCOMISSAO))"));
    DataSet funcoes(&conn());
    funcoes.setSql(QStringLiteral("SELECT A.IDFUNCAO, A.FUNCAO FROM FUNCOES A WHERE A.IDFUNCAO = :UM"));
    funcoes.addField(QStringLiteral("IDFUNCAO"), FieldType::String, 4).setProviderFlags(kKeyProviderFlags);
    funcoes.addField(QStringLiteral("FUNCAO"), FieldType::String, 60);
    DataSet comissoes;
    comissoes.setSql(QStringLiteral("SELECT A.IDFUNCAO, A.IDCOMISSAO, A.VALOR FROM COMISSOES A WHERE A.IDFUNCAO = :IDFUNCAO"));
    comissoes.addField(QStringLiteral("IDFUNCAO"), FieldType::String, 4).setProviderFlags(kKeyProviderFlags);
    comissoes.addField(QStringLiteral("IDCOMISSAO"), FieldType::String, 2).setProviderFlags(kKeyProviderFlags);
    comissoes.addField(QStringLiteral("VALOR"), FieldType::Decimal, 0, 2);
    comissoes.setMaster(&funcoes, {QStringLiteral("IDFUNCAO")});

    funcoes.setParam(QStringLiteral("UM"), QStringLiteral("0007"));
    funcoes.open();
    EXPECT_TRUE(comissoes.isActive());
    funcoes.append();
    funcoes.fieldByName(QStringLiteral("IDFUNCAO")).setAsString(QStringLiteral("0007"));
    funcoes.fieldByName(QStringLiteral("FUNCAO")).setAsString(u8("DIRETOR"));
    for (const auto& [id, cents] : {std::pair{"01", 50000}, std::pair{"02", 75025}}) {
        comissoes.append();   // the detail row takes its master's key
        comissoes.fieldByName(QStringLiteral("IDCOMISSAO")).setAsString(u8(id));
        comissoes.fieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal::fromCents(cents));
        comissoes.post();
    }
    EXPECT_THROW(comissoes.applyUpdates(0), dataset::DataSetError);   // a detail has no apply of its own
    funcoes.post();
    EXPECT_EQ(funcoes.changeCount(), 3);
    ASSERT_EQ(funcoes.applyUpdates(0), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FUNCOES")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COMISSOES WHERE IDFUNCAO = '0007'")), 2);

    funcoes.close();
    funcoes.open();
    ASSERT_EQ(comissoes.recordCount(), 2);
    comissoes.last();
    EXPECT_EQ(comissoes.fieldByName(QStringLiteral("VALOR")).asDecimal(), Decimal::fromCents(75025));

    funcoes.remove();
    ASSERT_EQ(funcoes.applyUpdates(0), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FUNCOES")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM COMISSOES")), 0);
}

TEST_P(NestedApply, PlanWithClassesAndReferencesLandsInOneApplyAndReopens) {
    createPlan();
    landPlan();
    EXPECT_EQ(rowsOf("PCCS", "001"), 1);
    EXPECT_EQ(rowsOf("CLASSES", "001"), 2);
    EXPECT_EQ(rowsOf("REFERENCIAS", "001"), 3);

    plano->close();
    plano->open();
    ASSERT_EQ(classes->recordCount(), 2);
    EXPECT_EQ(referencias->recordCount(), 2);   // the references follow the current class
    classes->next();
    EXPECT_EQ(classes->fieldByName(QStringLiteral("IDCLASSE")).asString(), QStringLiteral("02"));
    ASSERT_EQ(referencias->recordCount(), 1);
    EXPECT_EQ(referencias->fieldByName(QStringLiteral("VALOR")).asDecimal(), Decimal::fromCents(200000));
}

TEST_P(NestedApply, ChangedPlanKeyCarriesClassesAndReferences) {
    createPlan();
    landPlan();
    plano->edit();
    plano->fieldByName(QStringLiteral("IDPCCS")).setAsString(QStringLiteral("002"));
    EXPECT_EQ(classes->fieldByName(QStringLiteral("IDPCCS")).asString(), QStringLiteral("002"));
    plano->post();
    ASSERT_EQ(plano->applyUpdates(0), 0) << (plano->applyErrors().empty() ? "" : plano->applyErrors()[0].message.toStdString());
    EXPECT_EQ(rowsOf("CLASSES", "001") + rowsOf("REFERENCIAS", "001"), 0);
    EXPECT_EQ(rowsOf("PCCS", "002"), 1);
    EXPECT_EQ(rowsOf("CLASSES", "002"), 2);
    EXPECT_EQ(rowsOf("REFERENCIAS", "002"), 3);
    EXPECT_EQ(plano->changeCount(), 0);

    // And a reference edited after that still finds its row.
    classes->first();
    referencias->first();
    referencias->edit();
    referencias->fieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal::fromCents(123456));
    referencias->post();
    plano->post();
    ASSERT_EQ(plano->applyUpdates(0), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS WHERE VALOR = 1234.56 AND IDPCCS = '002'")), 1);
}

TEST_P(NestedApply, ClassKeyChangedOnANewPlanCarriesItsReferences) {
    createPlan();
    plano->open();   // no plan yet: the details have never read a row
    plano->append();
    plano->fieldByName(QStringLiteral("IDPCCS")).setAsString(QStringLiteral("003"));
    addClass("01", {{"01", 100}, {"02", 200}});
    classes->fieldByName(QStringLiteral("IDCLASSE")).setAsString(QStringLiteral("05"));
    for (referencias->first(); !referencias->eof(); referencias->next())
        EXPECT_EQ(referencias->fieldByName(QStringLiteral("IDCLASSE")).asString(), QStringLiteral("05"));
    addClass("02", {{"01", 300}});
    plano->post();
    ASSERT_EQ(plano->applyUpdates(0), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS WHERE IDPCCS = '003' AND IDCLASSE = '05'")), 2);
    // After the apply the form still shows the class it was on.
    EXPECT_EQ(classes->fieldByName(QStringLiteral("IDCLASSE")).asString(), QStringLiteral("02"));
    EXPECT_EQ(referencias->recordCount(), 1);
}

TEST_P(NestedApply, DeletedPlanTakesClassesAndReferences) {
    createPlan();
    landPlan();
    plano->remove();
    EXPECT_TRUE(plano->isEmpty());
    EXPECT_TRUE(classes->isEmpty());
    ASSERT_EQ(plano->applyUpdates(0), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PCCS")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLASSES")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS")), 0);
}

TEST_P(NestedApply, ApplyFailingHalfWayLeavesNothingAndShowsTheFailedRow) {
    createPlan();
    conn().execute(QStringLiteral("INSERT INTO PCCS VALUES ('005', 'ANTIGO')"));
    plano->open();
    plano->edit();   // an update that runs before the failure
    plano->fieldByName(QStringLiteral("PCCS")).setAsString(u8("RENOMEADO"));
    plano->post();
    plano->append();
    plano->fieldByName(QStringLiteral("IDPCCS")).setAsString(QStringLiteral("009"));
    addClass("01", {{"01", 100}});
    addClass("03", {{"01", 300}, {"02", 301}});
    classes->edit();   // the second class now collides with the first
    classes->fieldByName(QStringLiteral("IDCLASSE")).setAsString(QStringLiteral("01"));
    classes->post();
    plano->post();
    const int pending = plano->changeCount();
    EXPECT_EQ(pending, 1 + 1 + 2 + 3);

    EXPECT_EQ(plano->applyUpdates(0), 1);
    ASSERT_EQ(plano->applyErrors().size(), 1u);
    EXPECT_EQ(plano->applyErrors()[0].kind, db::ErrorKind::DuplicateKey);
    EXPECT_EQ(plano->applyErrors()[0].table, QStringLiteral("CLASSES"));
    EXPECT_EQ(text(QStringLiteral("SELECT PCCS FROM PCCS WHERE IDPCCS = '005'")), u8("ANTIGO"));
    EXPECT_EQ(rowsOf("PCCS", "009"), 0);
    EXPECT_EQ(rowsOf("CLASSES", "009"), 0);
    EXPECT_EQ(rowsOf("REFERENCIAS", "009"), 0);
    EXPECT_EQ(plano->changeCount(), pending);
    // The form shows the failed row: plan 009, its second class.
    EXPECT_EQ(plano->fieldByName(QStringLiteral("IDPCCS")).asString(), QStringLiteral("009"));
    EXPECT_EQ(classes->recNo(), 1);
    EXPECT_EQ(referencias->recordCount(), 2);

    classes->edit();
    classes->fieldByName(QStringLiteral("IDCLASSE")).setAsString(QStringLiteral("04"));
    EXPECT_EQ(referencias->fieldByName(QStringLiteral("IDCLASSE")).asString(), QStringLiteral("04"));
    classes->post();
    plano->post();
    ASSERT_EQ(plano->applyUpdates(0), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT PCCS FROM PCCS WHERE IDPCCS = '005'")), u8("RENOMEADO"));
    EXPECT_EQ(rowsOf("CLASSES", "009"), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS WHERE IDPCCS = '009' AND IDCLASSE = '04'")), 2);
}

TEST_P(NestedApply, CancelledMasterEditTakesBackItsDetailChanges) {
    createPlan();
    landPlan();
    classes->first();
    referencias->remove();   // puts the plan into editing
    EXPECT_EQ(plano->state(), State::Edit);
    classes->append();
    classes->fieldByName(QStringLiteral("IDCLASSE")).setAsString(QStringLiteral("09"));
    classes->post();
    plano->cancel();
    EXPECT_EQ(plano->changeCount(), 0);
    EXPECT_EQ(classes->recordCount(), 2);
    EXPECT_EQ(referencias->recordCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cascades, NestedApply, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "ByForeignKeys" : "ByTheDataSet"; });

}  // namespace

}  // namespace test_DataSetApply
