// The client-side index and its nearest-match search, as the simple search
// tab uses them, and the statement the client may replace.
#include <gtest/gtest.h>

#include "platform/dataset/DataSet.h"
#include "support/TempDatabase.h"

namespace test_DataSetSearch {

using dataset::DataSet;
using dataset::DataSetError;
using dataset::ErrorKind;

namespace {

// The source is UTF-8, so accented literals pass through here; QStringLiteral is kept for the
// ASCII ones.
QString u8(const char* s) { return QString::fromUtf8(s); }

class DataSetSearch : public ::testing::Test {
protected:
    // Declared before the dataset, which takes its connection's address; members are destroyed in
    // reverse order, so the connection outlives the dataset.
    TempDatabase tdb;
    DataSet ds{&tdb.connection()};

    void SetUp() override {
        auto& c = tdb.connection();
        c.execute(QStringLiteral("CREATE TABLE AGENCIAS (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
        // Inserted out of code order, so an ordered result can't be an accident of insertion.
        for (const auto& [code, name] : {std::pair{341, "ITAÚ"}, std::pair{1, "BANCO DO BRASIL"}, std::pair{237, "BRADESCO"},
                                         std::pair{104, "CAIXA"}, std::pair{756, "ÁGUAS CLARAS"}, std::pair{33, "SANTANDER"}})
            c.execute(QStringLiteral("INSERT INTO AGENCIAS VALUES (?, ?)"), {qint64(code), u8(name)});
        // A search set: no persistent fields, they come from the columns.
        ds.setSql(QStringLiteral("SELECT CODIGO, UPPER(NOME) AS NOME FROM AGENCIAS ORDER BY CODIGO"));
        ds.open();
    }
    QString nome() const { return ds.fieldByName(QStringLiteral("NOME")).asString(); }
};

struct Nearest {
    const char* typed;
    const char* lands;   // the NOME of the row it lands on
    bool found;          // false: past the last value (it stays on the last row)
};

// With NOME as the index the order is ÁGUAS CLARAS, BANCO DO BRASIL, BRADESCO, CAIXA, ITAÚ,
// SANTANDER. "BB" sorts after BANCO DO BRASIL, so the first row not before it is BRADESCO. Empty
// text is before everything and lands on the first row.
TEST_F(DataSetSearch, TextIndexLandsOnFirstRowAtOrAfterTheText) {
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    const Nearest cases[] = {
        {"BRA", "BRADESCO", true},
        {"B", "BANCO DO BRASIL", true},
        {"BANCO DO BRASIL", "BANCO DO BRASIL", true},
        {"BB", "BRADESCO", true},
        {"AG", "ÁGUAS CLARAS", true},   // accents do not send a name past Z
        {"cai", "CAIXA", true},
        {"I", "ITAÚ", true},
        {"237", "ÁGUAS CLARAS", true},  // digits come before letters
        {"", "ÁGUAS CLARAS", true},
        {"ZZ", "SANTANDER", false},
    };
    for (const Nearest& c : cases) {
        ds.last();   // start elsewhere each time
        EXPECT_EQ(ds.findNearest(u8(c.typed)), c.found) << c.typed;
        EXPECT_EQ(nome(), u8(c.lands)) << c.typed;
    }
}

// The typed text is compared as a number against 1, 33, 104, 237, 341 and 756. "2" therefore lands
// on 33, SANTANDER, where a text comparison would have reached 237, and "0237" equals 237. Past
// 756 the search returns false and stays on the last row.
TEST_F(DataSetSearch, IntegerIndexLandsOnTheNumberOrTheNext) {
    ds.setIndexFieldNames(QStringLiteral("NOME"));   // away from the statement's own order first
    ds.setIndexFieldNames(QStringLiteral("CODIGO"));
    const Nearest cases[] = {
        {"237", "BRADESCO", true}, {"0237", "BRADESCO", true}, {"238", "ITAÚ", true},
        {"2", "SANTANDER", true},  {"0", "BANCO DO BRASIL", true}, {" 104 ", "CAIXA", true},
        {"", "BANCO DO BRASIL", true}, {"999", "ÁGUAS CLARAS", false},
    };
    for (const Nearest& c : cases) {
        ds.first();
        EXPECT_EQ(ds.findNearest(u8(c.typed)), c.found) << c.typed;
        EXPECT_EQ(nome(), u8(c.lands)) << c.typed;
    }
}

TEST_F(DataSetSearch, LettersOnAnIntegerIndexRaiseTheErrorTheFormShows) {
    ds.setIndexFieldNames(QStringLiteral("CODIGO"));
    for (const char* typed : {"ITA", "23a", "1,5"}) {
        // Moves to the second row, which recNo() counts as 1, so a refused search that jumped to
        // either end would show.
        ds.first();
        ds.next();
        try {
            ds.findNearest(u8(typed));
            // Reached only when the search did not throw; without it a silent success would pass
            // the test.
            ADD_FAILURE() << "no error for " << typed;
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidValue) << typed;
            EXPECT_EQ(e.fieldName(), QStringLiteral("CODIGO"));
        }
        EXPECT_EQ(ds.recNo(), 1) << "the set does not move on a refused search";
    }
}

TEST_F(DataSetSearch, IndexOrdersTheRowsAndKeepsTheCurrentOne) {
    // CAIXA is third by CODIGO and fourth by NOME, so keeping the current row means following the
    // record, not its position.
    ds.locate(QStringLiteral("CODIGO"), qint64(104));
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(nome(), u8("CAIXA"));
    QStringList order;
    for (ds.first(); !ds.eof(); ds.next()) order << nome();
    EXPECT_EQ(order, (QStringList{u8("ÁGUAS CLARAS"), u8("BANCO DO BRASIL"), u8("BRADESCO"), u8("CAIXA"), u8("ITAÚ"),
                                  u8("SANTANDER")}));
    // An empty name drops the index, and the rows return to the statement's ORDER BY, where code 1
    // is first.
    ds.setIndexFieldNames({});
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
}

TEST_F(DataSetSearch, ClientReplacesTheStatementOnlyWhereAllowedAndWithParameters) {
    ds.close();
    const QString query = QStringLiteral("SELECT CODIGO, NOME FROM AGENCIAS WHERE UPPER(NOME) LIKE :V ORDER BY CODIGO");
    try {
        ds.setCommandText(query);
        ADD_FAILURE() << "statement replaced without the provider's leave";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::CommandTextRefused);
    }
    ds.setAllowCommandText(true);
    ds.setCommandText(query);
    // The parameter is found in the new text and listed without its colon.
    EXPECT_EQ(ds.paramNames(), QStringList{QStringLiteral("V")});
    ds.setParam(QStringLiteral("V"), u8("%'B%"));   // a quote in the value is only a value
    ds.open();
    // No name holds a quote followed by B, so a correctly bound value matches nothing.
    EXPECT_EQ(ds.recordCount(), 0);
    ds.close();
    ds.setParam(QStringLiteral("V"), u8("%B%"));
    ds.open();
    // BANCO DO BRASIL and BRADESCO.
    EXPECT_EQ(ds.recordCount(), 2);
    ds.close();
    ds.setCommandText({});   // back to the provider's own statement
    ds.open();
    EXPECT_EQ(ds.recordCount(), 6);
}

}  // namespace

}  // namespace test_DataSetSearch
