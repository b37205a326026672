// Editing rows in memory: the field events a registry module hangs on its
// fields, the states with post and cancel, the change log's undo, and the
// table model a grid shows.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetModel.h"

namespace test_DataSetEditing {

using dataset::DataSet;
using dataset::DataSetError;
using dataset::ErrorKind;
using dataset::Field;
using dataset::FieldType;
using dataset::State;

namespace {

// Takes run-time char pointers such as the table entries below, which QStringLiteral can't since
// it needs a literal, and decodes accents like Ã as UTF-8.
QString u8(const char* s) { return QString::fromUtf8(s); }

// A bank registry's record set, with the module's handlers.
class Registry : public ::testing::Test {
protected:
    DataSet ds;
    // Points into ds, as do name and since. The addresses are taken while fields are still being
    // added, so the set must not relocate a field when a later one arrives.
    Field* key = nullptr;
    Field* name = nullptr;
    Field* since = nullptr;

    void SetUp() override {
        key = &ds.addField(QStringLiteral("IDBANCO"), FieldType::String, 5);
        // Required is what makes post() refuse a row whose key is still NULL.
        key->setProviderFlags(dataset::kKeyProviderFlags).setRequired(true);
        name = &ds.addField(QStringLiteral("BANCO"), FieldType::String, 100);
        since = &ds.addField(QStringLiteral("DESDE"), FieldType::Date);
        ds.addField(QStringLiteral("DIGITADO"), FieldType::String, 100);
        ds.addField(QStringLiteral("ULTIMO"), FieldType::String, 100);
        // Key left-fill: each assignment raises the event again until the code has its width.
        key->onChange = [](Field& f) {
            // The size test ends the recursion: "1" becomes "01", "001", "0001", then "00001",
            // where five characters are no longer fewer than five. An empty string gets there in
            // five steps.
            if (f.asString().size() < f.size()) f.setAsString(QStringLiteral("0") + f.asString());
        };
        // An empty date mask is stored as NULL.
        since->onSetText = [](Field& f, const QString& text) {
            // trimmed() strips only the outer blanks, so "  /  /    " shrinks to "/  /" with its
            // two inner spaces kept. The other branch uses setAsString because setText would come
            // back into this handler.
            if (text.trimmed() == QStringLiteral("/  /")) f.clear();
            else f.setAsString(text);
        };
        // Stamping has to wait for the after events, since a field assigned while browsing throws.
        ds.afterInsert = [](DataSet& d) { d.fieldByName(QStringLiteral("DIGITADO")).setAsString(u8("123 - JOÃO")); };
        ds.afterEdit = [](DataSet& d) { d.fieldByName(QStringLiteral("ULTIMO")).setAsString(u8("456 - MARIA")); };
        ds.createDataSet();
    }
    void addRow(const char* id, const char* bank) {
        ds.append();
        key->setAsString(u8(id));
        name->setAsString(u8(bank));
        ds.post();
    }
};

TEST_F(Registry, KeyIsFilledWithZerosOnTheLeftOnEveryAssignment) {
    // The last two cases are the edges. "" is filled up to all zeros, while "123456" is already
    // too long for the handler to touch, so the cut to five comes from the field's own size.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "00001"}, {"237", "00237"}, {"12345", "12345"}, {"", "00000"}, {"123456", "12345"}};
    ds.append();
    for (const auto& [typed, stored] : cases) {
        key->setText(u8(typed));
        EXPECT_EQ(key->asString(), u8(stored)) << typed;
    }
}

TEST_F(Registry, InsertAndEditStampTheRowAndCancelTakesTheEditBack) {
    addRow("1", "BANCO DO BRASIL");
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DIGITADO")).asString(), u8("123 - JOÃO"));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("ULTIMO")).isNull());

    ds.edit();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ULTIMO")).asString(), u8("456 - MARIA"));
    name->setAsString(u8("OUTRO"));
    // The stamp was written after the edit began, so cancel undoes it together with the new name.
    ds.cancel();
    EXPECT_EQ(ds.state(), State::Browse);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("ULTIMO")).isNull());
    EXPECT_EQ(name->asString(), u8("BANCO DO BRASIL"));
}

TEST_F(Registry, SetTextGoesThroughTheFieldsHandler) {
    ds.append();
    since->setText(QStringLiteral("  /  /    "));
    EXPECT_TRUE(since->isNull());
    since->setText(QStringLiteral("01/02/2019"));
    // Dates are read day first: 01/02 is 1 February.
    EXPECT_EQ(since->asDate(), QDate(2019, 2, 1));
    EXPECT_THROW(since->setText(QStringLiteral("31/02/2019")), DataSetError);
}

TEST_F(Registry, PostNeedsTheRequiredFieldsAndValuesNeedEditing) {
    EXPECT_THROW(key->setAsString(QStringLiteral("1")), DataSetError);   // browsing: no edit starts by itself
    ds.append();
    name->setAsString(u8("SEM CÓDIGO"));
    // Caught by hand because EXPECT_THROW can't inspect the error's kind and field name.
    try {
        ds.post();
        ADD_FAILURE() << "posted without its key";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::RequiredMissing);
        EXPECT_EQ(e.fieldName(), QStringLiteral("IDBANCO"));
    }
    // A refused post keeps the row open, so the key can still be filled in and the post tried
    // again.
    EXPECT_EQ(ds.state(), State::Insert);
    ds.beforePost = [](DataSet&) { throw std::runtime_error("refused by the module"); };
    // With the key present, the module's handler is the only thing left to stop the post.
    key->setAsString(QStringLiteral("7"));
    EXPECT_THROW(ds.post(), std::runtime_error);
    EXPECT_EQ(ds.state(), State::Insert);
}

TEST_F(Registry, EditingMovesAndPostsAsTheCursorMoves) {
    addRow("1", "A");
    addRow("2", "B");
    ds.first();
    ds.edit();
    name->setAsString(QStringLiteral("A2"));
    ds.next();   // leaving the row posts it
    EXPECT_EQ(ds.state(), State::Browse);
    ds.first();
    EXPECT_EQ(name->asString(), QStringLiteral("A2"));
    // Removing the first row leaves the cursor on the one that followed it, so key now reads the
    // second bank.
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(key->asString(), QStringLiteral("00002"));
    ds.remove();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_THROW(ds.remove(), DataSetError);
    ds.edit();   // on an empty set an edit starts a new row
    EXPECT_EQ(ds.state(), State::Insert);
}

TEST(DataSetModel, ShowsTheRowsInTheSetsOrderWithTheirDisplayFormat) {
    DataSet ds;
    ds.addField(QStringLiteral("NOME"), FieldType::String, 20).setDisplayLabel(QStringLiteral("Nome"));
    ds.addField(QStringLiteral("VALOR"), FieldType::Decimal, 0, 2).setDisplayFormat(QStringLiteral("###,###,##0.00"));
    ds.createDataSet();
    // Declared after ds, so it is destroyed first and never outlives the set it shows. It is
    // attached before any row exists, so the counts below prove that it follows later appends.
    dataset::DataSetModel model(&ds);
    // Columns follow this list, not the field order, and an empty title falls back to the field's
    // display label.
    model.setColumns({{QStringLiteral("VALOR"), QStringLiteral("Valor R$")}, {QStringLiteral("NOME"), {}}});
    const std::pair<const char*, qint64> rows[] = {{"ZÉ", 123456}, {"ANA", -50}, {"BIA", 0}};
    for (const auto& [n, cents] : rows) {
        ds.append();
        ds.fieldByName(QStringLiteral("NOME")).setAsString(u8(n));
        ds.fieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal::fromCents(cents));
        ds.post();
    }
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Valor R$"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // 123456 cents is 1234.56. The mask writes grouping as a comma and decimals as a dot, but the
    // output swaps them.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1.234,56"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("-0,50"));

    // Rows were in insertion order until here; sorted by name they run ANA, BIA, ZÉ.
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), u8("ZÉ"));

    // Attached after the sort so only the edit's signals count, and at least one is asked for
    // because the exact number isn't part of the contract.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal::fromCents(99));
    EXPECT_GE(changed.count(), 1);
    // The new value shows before the post: the model reads the row being edited.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("0,99"));
    ds.post();
    ds.remove();
    EXPECT_EQ(model.rowCount(), 2);
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace

}  // namespace test_DataSetEditing
