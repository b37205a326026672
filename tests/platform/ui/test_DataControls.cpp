// Data-aware controls over an in-memory client dataset: they show the current
// row, write back only while the set is editing, and the grid follows the set.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include "platform/dataset/DataSet.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeText.h"

namespace test_DataControls {

using dataset::DataSet;
using dataset::Field;
using dataset::FieldType;
using namespace ui;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Shared fixture: ds is the set being edited and sexos the lookup list. The form is declared last,
// so it is destroyed first and takes its child controls with it while both sets still exist.
class DataControls : public ::testing::Test {
protected:
    DataSet ds;
    DataSet sexos;
    QWidget form;

    void SetUp() override {
        Field& key = ds.addField(QStringLiteral("IDSERVIDOR"), FieldType::String, 5);
        // Adds one zero per call and relies on its own setAsString raising the change again: "7"
        // becomes "07", "007", "0007" and "00007". The size test ends the recursion at the field's
        // 5 characters.
        key.onChange = [](Field& f) {
            if (f.asString().size() < f.size()) f.setAsString(QStringLiteral("0") + f.asString());
        };
        ds.addField(QStringLiteral("NOME"), FieldType::String, 60);
        ds.addField(QStringLiteral("SEXO"), FieldType::String, 1);
        ds.addField(QStringLiteral("ATIVO"), FieldType::String, 1);
        ds.addField(QStringLiteral("IDLOCAL"), FieldType::String, 3);
        ds.addField(QStringLiteral("OBS"), FieldType::Memo);
        ds.createDataSet();
        addRow("00001", "ANA", "F", "S", "002");
        addRow("00002", "JOSÉ", "M", "N", "001");
        // Appending leaves the set on the last row added; the tests count on starting at ANA.
        ds.first();

        sexos.addField(QStringLiteral("IDLOCAL"), FieldType::String, 3);
        sexos.addField(QStringLiteral("LOCAL"), FieldType::String, 40);
        sexos.createDataSet();
        // The order matters to the lookup test: SEDE comes before ESCOLA, so one Down key from 001
        // reaches 002.
        for (const auto& [id, nome] : {std::pair{"001", "SEDE"}, std::pair{"002", "ESCOLA"}}) {
            sexos.append();
            sexos.fieldByName(QStringLiteral("IDLOCAL")).setAsString(u8(id));
            sexos.fieldByName(QStringLiteral("LOCAL")).setAsString(u8(nome));
            sexos.post();
        }
    }
    void addRow(const char* id, const char* nome, const char* sexo, const char* ativo, const char* local) {
        ds.append();
        ds.fieldByName(QStringLiteral("IDSERVIDOR")).setAsString(u8(id));
        ds.fieldByName(QStringLiteral("NOME")).setAsString(u8(nome));
        ds.fieldByName(QStringLiteral("SEXO")).setAsString(u8(sexo));
        ds.fieldByName(QStringLiteral("ATIVO")).setAsString(u8(ativo));
        ds.fieldByName(QStringLiteral("IDLOCAL")).setAsString(u8(local));
        ds.post();
    }
    // Reads the field of ds rather than the control, so a test can tell what was stored from what
    // is merely displayed.
    QString value(const char* f) const { return ds.fieldByName(u8(f)).asString(); }
    // Focus changes drive most of the writes tested here, and they need an active window. A failed
    // ASSERT returns from this helper only; the calling test goes on.
    void showForm() {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

TEST_F(DataControls, EditShowsTheCurrentRowAndWritesOnlyWhileEditing) {
    auto* k1 = new DBEdit(&form);
    auto* c1 = new DBEdit(&form);
    k1->setDataField(&ds, QStringLiteral("IDSERVIDOR"));
    c1->setDataField(&ds, QStringLiteral("NOME"));
    c1->setUpperCase(true);
    showForm();
    EXPECT_EQ(c1->text(), u8("ANA"));
    ds.next();
    EXPECT_EQ(c1->text(), u8("JOSÉ"));

    c1->setFocus();
    testsupport::typeText(c1, u"X");   // browsing: typing starts no edit
    EXPECT_EQ(c1->text(), u8("JOSÉ"));
    EXPECT_EQ(value("NOME"), u8("JOSÉ"));

    // The new row is blank, so the key edit must drop the text of JOSÉ's row, and typing is now
    // accepted.
    ds.append();
    EXPECT_TRUE(k1->text().isEmpty());
    k1->setFocus();
    testsupport::typeText(k1, u"7");
    c1->setFocus();   // leaving the edit writes it: the key handler fills it
    EXPECT_EQ(value("IDSERVIDOR"), QStringLiteral("00007"));
    EXPECT_EQ(k1->text(), QStringLiteral("00007"));
    testsupport::typeText(c1, u"maria");
    EXPECT_EQ(c1->text(), QStringLiteral("MARIA"));
    ds.post();   // the edit still holding the focus is written by the post
    EXPECT_EQ(value("NOME"), QStringLiteral("MARIA"));
    // Two rows from SetUp plus the one posted here.
    EXPECT_EQ(ds.recordCount(), 3);
}

// Labels and stored values are paired by position: Feminino with F, Masculino with M. The field
// holds only the letter, and the combo has to translate it in both directions.
TEST_F(DataControls, ComboBoxWithItemValuesStoresTheValueOfTheItemChosen) {
    auto* sexo = new DBComboBox(&form);
    sexo->setItems({QStringLiteral("Feminino"), QStringLiteral("Masculino")}, {QStringLiteral("F"), QStringLiteral("M")});
    sexo->setDataField(&ds, QStringLiteral("SEXO"));
    showForm();
    EXPECT_EQ(sexo->currentText(), QStringLiteral("Feminino"));
    sexo->setFocus();
    // The key reaches a focused combo, so only the browse state of the set can be what holds the
    // choice in place.
    QTest::keyClick(sexo, Qt::Key_Down);   // browsing: the choice stays
    EXPECT_EQ(value("SEXO"), QStringLiteral("F"));
    EXPECT_EQ(sexo->currentText(), QStringLiteral("Feminino"));

    ds.edit();
    QTest::keyClick(sexo, Qt::Key_Down);
    EXPECT_EQ(value("SEXO"), QStringLiteral("M"));
    // The set is still editing at this point, so read-only has to block the key by itself;
    // otherwise Up would bring back F.
    sexo->setReadOnly(true);
    QTest::keyClick(sexo, Qt::Key_Up);
    EXPECT_EQ(value("SEXO"), QStringLiteral("M"));
    // M was never posted, so cancelling restores F in the row and the combo must go back to
    // Feminino with it.
    ds.cancel();
    EXPECT_EQ(sexo->currentText(), QStringLiteral("Feminino"));
}

// The field holds a key of ds, while the text comes from the row of sexos with the same key: ANA's
// 002 reads ESCOLA and JOSÉ's 001 reads SEDE.
TEST_F(DataControls, LookupComboBoxShowsTheListFieldAndStoresTheKey) {
    auto* local = new DBLookupComboBox(&form);
    local->setLookup(&sexos, QStringLiteral("IDLOCAL"), QStringLiteral("LOCAL"));
    local->setDataField(&ds, QStringLiteral("IDLOCAL"));
    showForm();
    EXPECT_EQ(local->currentText(), QStringLiteral("ESCOLA"));
    ds.next();
    EXPECT_EQ(local->currentText(), QStringLiteral("SEDE"));
    ds.edit();
    local->setFocus();
    // Moves from SEDE to the next row of the list, ESCOLA, and what gets stored is that row's key,
    // 002, not its text.
    QTest::keyClick(local, Qt::Key_Down);
    EXPECT_EQ(value("IDLOCAL"), QStringLiteral("002"));
}

TEST_F(DataControls, CheckBoxStoresItsTwoValues) {
    auto* ativo = new DBCheckBox(QStringLiteral("Ativo"), &form);
    ativo->setDataField(&ds, QStringLiteral("ATIVO"));
    showForm();
    EXPECT_TRUE(ativo->isChecked());
    // A click would normally toggle the box; while browsing it must end up checked again, with the
    // field still at S.
    ativo->click();   // browsing
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(value("ATIVO"), QStringLiteral("S"));
    ds.edit();
    ativo->click();
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(value("ATIVO"), QStringLiteral("N"));
    // The set is still editing and the field holds N, so a click that got through would turn it
    // back to S.
    ativo->setReadOnly(true);
    ativo->click();
    EXPECT_EQ(value("ATIVO"), QStringLiteral("N"));
}

// The memo keeps the focus up to the post, so no focus change has written its text: the post
// itself must collect it from the control.
TEST_F(DataControls, MemoIsWrittenByThePost) {
    auto* obs = new DBMemo(&form);
    obs->setDataField(&ds, QStringLiteral("OBS"));
    showForm();
    ds.edit();
    obs->setFocus();
    testsupport::typeText(obs, u"linha");
    ds.post();
    EXPECT_EQ(value("OBS"), QStringLiteral("linha"));
}

TEST_F(DataControls, EntryTheFieldRefusesIsReportedAndKept) {
    ScriptedDialogsGuard dialogs;
    ds.close();
    DataSet datas;
    datas.addField(QStringLiteral("ADMISSAO"), FieldType::Date);
    datas.createDataSet();
    auto* data = new DBEdit(&form);
    auto* outro = new DBEdit(&form);
    data->setDataField(&datas, QStringLiteral("ADMISSAO"));
    showForm();
    datas.append();
    data->setFocus();
    // February has no 31st, so the text fits the usual date shape yet cannot be converted. It is
    // the focus change below that tries to write it.
    testsupport::typeText(data, u"31/02/2019");
    outro->setFocus();
    // The refusal is shown once the focus change is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->log.empty(); }));
    // Checked with ASSERT because log[0] is read next; it also proves that one refusal gives one
    // message, not a second when the focus returns.
    ASSERT_EQ(dialogs->log.size(), 1u);
    EXPECT_EQ(dialogs->log[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(dialogs->log[0].text.contains(QStringLiteral("31/02/2019")));
    // The focus had gone to the other edit, so the refusal must bring it back to where the text
    // can be corrected.
    EXPECT_EQ(QApplication::focusWidget(), data);
    EXPECT_EQ(data->text(), QStringLiteral("31/02/2019"));
    // The refused text is still in the edit, so posting must fail rather than save the record
    // without the date.
    EXPECT_THROW(datas.post(), dataset::DataSetError);
}

// Every numeric field reads what is typed the same way, whatever its scale:
// the comma is the decimal mark and the point groups thousands. Any other
// notation, and a number its column cannot hold (NUMERIC(15, scale), a whole
// number INTEGER), is refused by the caption the form shows (the buddy label,
// or the edit's accessible name), the field keeps its value and the edit the text.
TEST_F(DataControls, TypedNumbersOfEveryScaleReadInTheClerksNotation) {
    ScriptedDialogsGuard dialogs;
    ds.close();
    DataSet v;
    v.addField(QStringLiteral("N_VALOR"), FieldType::Decimal, 0, 2).setDisplayFormat(QStringLiteral("###,###,##0.00"));
    v.addField(QStringLiteral("N_TAXA"), FieldType::Decimal, 0, 8);
    v.addField(QStringLiteral("I_DIAS"), FieldType::Integer);
    v.addField(QStringLiteral("N_FATOR"), FieldType::Float);
    v.createDataSet();
    // The set stays in this one unposted record for the whole table of cases, which keeps the
    // edits writable throughout.
    v.append();
    for (const char* f : {"N_VALOR", "N_TAXA", "I_DIAS", "N_FATOR"}) v.fieldByName(u8(f)).setAsInteger(7);
    auto* layout = new QVBoxLayout(&form);
    // Builds an edit with one of the two caption sources: a label starting with "@" becomes the
    // accessible name, any other a buddy label. "&Valor:" must reach the message as "Valor",
    // without the shortcut mark and the colon.
    auto edit = [&](const char* field, const char* label) {
        auto* e = new DBEdit(&form);
        e->setDataField(&v, u8(field));
        if (*label == '@') {
            e->setAccessibleName(u8(label + 1));
        } else {
            auto* l = new QLabel(u8(label), &form);
            l->setBuddy(e);
            layout->addWidget(l);
        }
        layout->addWidget(e);
        return e;
    };
    DBEdit* const edits[] = {edit("N_VALOR", "&Valor:"), edit("N_TAXA", "@Taxa da faixa 1"), edit("I_DIAS", "Dias"),
                             edit("N_FATOR", "Fator")};
    // A plain edit tied to no field; it only gives the focus somewhere to go, so that leaving the
    // edit under test triggers its write.
    auto* outro = new QLineEdit(&form);
    layout->addWidget(outro);
    showForm();
    const QString centavos = u8(": use vírgula para os centavos, como 1.500,50.");
    // The size limits follow from 15 digits in total: scale 2 leaves 13 before the comma, so
    // 9.999.999.999.999,99 passes and 10.000.000.000.000 does not; scale 8 leaves 7. Whole numbers
    // stop at nine digits. "10,00" is accepted as 10 because its decimals are zero, while "1.50"
    // is refused because a point must be followed by groups of three.
    const struct {
        int edit;
        const char* typed;
        const char* stored;    // asString() after leaving the edit; nullptr: refused
        const char* caption;   // in the refusal
        const char* largest = nullptr;   // a refusal for size: the largest value the field holds
    } cases[] = {
        {0, "-2.500,75", "-2500,75", nullptr},  {0, "1.000.000", "1000000,00", nullptr},
        {0, "", "", nullptr},                   {0, "1.50", nullptr, "Valor"},
        {1, "0,12345678", "0,12345678", nullptr}, {1, "-1.234,5", "-1234,50000000", nullptr},
        {1, "0.5", nullptr, "Taxa da faixa 1"}, {2, "1.000", "1000", nullptr},
        {2, "-12", "-12", nullptr},             {2, "10,00", "10", nullptr},
        {2, "1.5", nullptr, "Dias"},            {2, "10,5", nullptr, "Dias"},
        {3, "2,5", "2,5", nullptr},             {3, "1,000.5", nullptr, "Fator"},
        {0, "9.999.999.999.999,99", "9999999999999,99", nullptr},
        {0, "10.000.000.000.000", nullptr, "Valor", "9.999.999.999.999,99"},
        {0, "-99.999.999.999.999.999", nullptr, "Valor", "9.999.999.999.999,99"},
        {1, "9.999.999,99999999", "9999999,99999999", nullptr},
        {1, "10.000.000", nullptr, "Taxa da faixa 1", "9.999.999,99999999"},
        {2, "999.999.999", "999999999", nullptr},
        {2, "1.000.000.000", nullptr, "Dias", "999.999.999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DBEdit* e = edits[c.edit];
        dataset::Field& f = *e->field();
        // Resets all four fields, not just the one under test, so that no case starts with a value
        // or refused text left by another. The 7 is also what a refusal must leave in the field.
        for (DBEdit* each : edits) each->field()->setAsInteger(7);   // an earlier refused text goes too
        dialogs->log.clear();
        dialogs->shown.clear();
        e->setFocus();
        e->selectAll();
        // Clears the edit by key, as a user would; for the case with empty text this is the only
        // input, and the field must end up empty.
        QTest::keyClick(e, Qt::Key_Backspace);
        testsupport::typeText(e, QString::fromLatin1(c.typed));
        outro->setFocus();
        if (c.stored) {
            // A refusal is shown only after the focus change, so pending events run first; without
            // this the check for no message could pass too early.
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogs->shown.join(u'|').toStdString(), "");
            EXPECT_EQ(f.asString(), u8(c.stored));
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->shown.isEmpty(); }));
        const bool whole = f.type() == FieldType::Integer;
        // A case without a largest value is refused for its notation, and that wording depends on
        // the field: whole numbers get their own hint, the others the one about centavos.
        if (c.largest)
            EXPECT_EQ(dialogs->shown.join(u'|'), u8("Atenção, valor grande demais no campo ") + u8(c.caption) +
                                                     u8(": o maior valor aceito é ") + u8(c.largest) + u'.');
        else
            EXPECT_EQ(dialogs->shown.join(u'|'), u8("Atenção, valor inválido no campo ") + u8(c.caption) +
                                                     (whole ? u8(": informe um número inteiro, como 1.500.") : centavos));
        // Field, text and focus are checked together: the old 7 stays stored, the rejected text
        // stays visible, and the cursor is back in the edit to correct it.
        EXPECT_EQ(f.asInteger(), 7);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(QApplication::focusWidget(), e);
    }
}

// A masked field is typed as digits only: a click anywhere in an empty mask
// starts at its first blank, the literals are skipped, and the field gets the
// text with or without them, blanks left as spaces; letters are not taken.
TEST_F(DataControls, MaskedEditFillsFromDigitsAndStoresWhatItsMaskSays) {
    ds.close();
    // The shown and stored texts differ where digits are missing: "123456" in the CPF mask shows
    // underscores in the blanks but stores spaces. Points and dashes typed by the user add
    // nothing, so "123.456.789-09" ends like "12345678909", and in "12a3" the letter is dropped
    // and 123 remains.
    const struct {
        const char* nome;
        const char* mascara;
        // Passed to setEditMask. When false, the literals are left out of the field: 57000-123 is
        // stored as 57000123.
        bool literais;
        FieldType tipo;
        const char* digitado;
        const char* mostrado;
        const char* guardado;
    } casos[] = {
        {"CPF", "###.###.###-##", true, FieldType::String, "12345678909", "123.456.789-09", "123.456.789-09"},
        {"CPF com pontos", "###.###.###-##", true, FieldType::String, "123.456.789-09", "123.456.789-09", "123.456.789-09"},
        {"CPF pela metade", "###.###.###-##", true, FieldType::String, "123456", "123.456.___-__", "123.456.   -  "},
        {"letras", "###.###.###-##", true, FieldType::String, "12a3", "123.___.___-__", "123.   .   -  "},
        {"CNPJ", "##.###.###/####-##", true, FieldType::String, "12345678000190", "12.345.678/0001-90",
         "12.345.678/0001-90"},
        {"CEP", "#####-###", true, FieldType::String, "57000123", "57000-123", "57000-123"},
        {"CEP sem literais", "#####-###", false, FieldType::String, "57000123", "57000-123", "57000123"},
        {"CBO", "####.##", true, FieldType::String, "512105", "5121.05", "5121.05"},
        {"data", "##/##/####", true, FieldType::Date, "05032019", "05/03/2019", "05/03/2019"},
    };
    showForm();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set and edits are new for each case, and the edits, declared later, are destroyed before
        // the set they are bound to.
        DataSet d;
        d.addField(QStringLiteral("V"), c.tipo, c.tipo == FieldType::String ? 20 : 0)
            .setEditMask(QString::fromLatin1(c.mascara), c.literais);
        d.createDataSet();
        DBEdit edit(&form);
        DBEdit outro(&form);
        edit.setDataField(&d, QStringLiteral("V"));
        edit.show();
        outro.show();
        d.append();
        // Clicks 4 pixels from the right edge, past the mask's text, where a plain line edit would
        // put the cursor at the end and leave no room for the digits.
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 4, edit.height() / 2));
        QTest::keyClicks(&edit, c.digitado);
        EXPECT_EQ(edit.displayText(), QString::fromLatin1(c.mostrado));
        outro.setFocus();   // leaving the edit writes it
        EXPECT_EQ(d.fieldByName(QStringLiteral("V")).asString(), QString::fromLatin1(c.guardado));
        // Stored with or without its literals, the text comes back laid into the mask.
        d.post();
        // For the case without literals this is the real round trip: 57000123 comes back from the
        // field and must be shown as 57000-123.
        EXPECT_EQ(edit.displayText(), QString::fromLatin1(c.mostrado));
    }
}

// A mask with no digit in it is no value: the field is emptied, a date set to none.
TEST_F(DataControls, MaskErasedToItsLiteralsLeavesTheFieldEmpty) {
    ds.close();
    for (const auto& [tipo, mascara, valor] : {std::tuple{FieldType::String, "###.###.###-##", "111.444.777-35"},
                                              std::tuple{FieldType::Date, "##/##/####", "05/03/2019"}}) {
        DataSet d;
        // 14 is exactly the length of the CPF with its points and dash; the date field takes no
        // size.
        d.addField(QStringLiteral("V"), tipo, tipo == FieldType::String ? 14 : 0).setEditMask(QString::fromLatin1(mascara));
        d.createDataSet();
        d.append();
        d.fieldByName(QStringLiteral("V")).setAsString(QString::fromLatin1(valor));
        DBEdit edit(&form);
        edit.setDataField(&d, QStringLiteral("V"));
        showForm();
        edit.setFocus();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        // entry() has to be empty even though the mask's points, dash or slashes are still on
        // screen.
        EXPECT_TRUE(edit.entry().isEmpty()) << mascara;
        // Writes the edit directly, without moving the focus, so the result depends on the emptied
        // mask alone.
        edit.updateField();
        EXPECT_TRUE(d.fieldByName(QStringLiteral("V")).asString().isEmpty()) << mascara;
        // For the date this shows that the bare slashes are taken as no date, and not refused as
        // an invalid one.
        EXPECT_NO_THROW(d.post()) << mascara;
    }
}

TEST_F(DataControls, GridFollowsTheSetAndReportsTitleClicks) {
    auto* grid = new DBGrid(&form);
    grid->setDataSet(&ds);
    grid->setColumns({{QStringLiteral("IDSERVIDOR"), u8("Código"), 80}, {QStringLiteral("NOME"), QStringLiteral("Nome"), 200}});
    showForm();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->columnTitle(0), u8("Código"));
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // The link is tested in both directions: here the set moves and the grid follows; next the
    // grid's current cell changes and the set must follow.
    ds.last();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    grid->setCurrentIndex(grid->model()->index(0, 1));   // the user picks a row
    // recNo counts from zero, so 0 is ANA's row.
    EXPECT_EQ(ds.recNo(), 0);

    QSignalSpy titles(grid, &DBGrid::titleClicked);
    grid->setColumnColor(1, white());
    grid->setColumnColor(0, silver());
    // The header's viewport is what receives mouse events, so the click goes there, 5 pixels
    // inside the second column to stay clear of its left border.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    // Guards the reads of titles[0] below, and shows that one click gives one signal, which
    // carries the column's index and field name.
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles[0][0].toInt(), 1);
    EXPECT_EQ(titles[0][1].toString(), QStringLiteral("NOME"));
    // The colour was set after the columns were defined, and the model must return it as the
    // cell's background.
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 0), Qt::BackgroundRole).value<QColor>(), silver());

    ds.setIndexFieldNames(QStringLiteral("NOME"));
    // No name is just "J"; in NOME order ANA sorts before it, so the nearest row is JOSÉ, at index
    // 1, and the grid must move there.
    ds.findNearest(QStringLiteral("J"));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, 1)).toString(), u8("JOSÉ"));
}

// An amount keeps its display mask while the record is edited; only the edit
// being typed in shows the bare number, and leaving it shows the mask again.
TEST_F(DataControls, AmountKeepsItsMaskUnlessItIsBeingTyped) {
    DataSet v;
    v.addField(QStringLiteral("N_VALOR"), FieldType::Decimal, 0, 2).setDisplayFormat(QStringLiteral("###,###,##0.00"));
    v.addField(QStringLiteral("NOME"), FieldType::String, 20);
    v.createDataSet();
    v.append();
    v.fieldByName(QStringLiteral("N_VALOR")).setAsString(QStringLiteral("3456,78"));
    v.post();
    auto* valor = new DBEdit(&form);
    auto* nome = new DBEdit(&form);
    valor->setDataField(&v, QStringLiteral("N_VALOR"));
    nome->setDataField(&v, QStringLiteral("NOME"));
    showForm();
    EXPECT_EQ(valor->text(), QStringLiteral("3.456,78"));
    v.edit();
    // The set is already editing but the focus is elsewhere: editing alone must not remove the
    // mask from the amount.
    nome->setFocus();
    EXPECT_EQ(valor->text(), QStringLiteral("3.456,78"));
    valor->setFocus();
    // Only now do both conditions hold, editing and focus, so the thousands point goes and 3456,78
    // remains.
    EXPECT_EQ(valor->text(), QStringLiteral("3456,78"));
    valor->selectAll();
    testsupport::typeText(valor, u"1234,5");
    nome->setFocus();
    // The field is typed with a comma but Decimal::parse is given a point; both must name the same
    // amount, and the missing second decimal counts as zero.
    EXPECT_EQ(v.fieldByName(QStringLiteral("N_VALOR")).asDecimal(), Decimal::parse(QStringLiteral("1234.50")));
    EXPECT_EQ(valor->text(), QStringLiteral("1.234,50"));
    // Read-only, the mask stays even with the focus.
    valor->setReadOnly(true);
    // The set is still editing, so this is the same situation that showed the bare number above;
    // read-only is the only difference.
    valor->setFocus();
    EXPECT_EQ(valor->text(), QStringLiteral("1.234,50"));
}

// A column set narrower than its title is widened to read it whole; a wider
// one stays, and the title is the header's tooltip too.
TEST_F(DataControls, GridColumnsAreNeverNarrowerThanTheirTitles) {
    auto* grid = new DBGrid(&form);
    grid->setDataSet(&ds);
    grid->setColumns({{QStringLiteral("IDSERVIDOR"), QStringLiteral("PRIORIDADE"), 20},
                      {QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                      {QStringLiteral("SEXO"), QStringLiteral("Centro de Custo"), 0}});
    showForm();
    for (int c = 0; c < 3; ++c) {
        // Widths 20 and 0 are both below what their titles need, so these columns must grow to at
        // least titleWidth; the 300 of the middle one already has room.
        EXPECT_GE(grid->columnWidth(c), grid->titleWidth(c)) << c;
        EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), grid->columnTitle(c));
    }
    EXPECT_GT(grid->columnWidth(0), 20);
    // An exact match, so widening must act as a minimum and not resize a column that is already
    // wide enough.
    EXPECT_EQ(grid->columnWidth(1), 300);
}

}  // namespace

}  // namespace test_DataControls
