// The fixed calculation bases and their dated values: the values tab follows
// the base's state, the values reach FIXAS only with the base's save (one
// apply), are discarded by the base's "Cancelar", leave with the base; "0000"
// is a valid code; and the value in force at a date.
#include <QTabWidget>

#include "registries/CadastrosFixture.h"
#include "rules/BaseFixa.h"
#include "rules/udmBase_Fixa.h"
#include "rules/ui/uFrm_Base_Fixa.h"

namespace test_Base_Fixa {

namespace {

// The order gives each position in the strings of botoes() its meaning: Novo, Salvar, Alterar,
// Cancelar, Excluir. "01010" thus reads as Salvar and Cancelar enabled and the other three
// disabled; reordering the array changes what the expected strings mean.
const char* const kBotoes[] = {"Botao_Novo2", "Botao_Salvar2", "Botao_Alterar2", "Botao_Cancelar2", "Botao_Excluir2"};

// Rows are seeded by SQL before a test builds its form and read back by SQL afterwards, so what
// the form holds in memory is checked against the tables themselves.
class BaseFixa : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        for (const char* t : {"FIXAS", "BASE_FIXA"}) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    // DIGITADO and ULTIMO are left out of the insert, so they read back empty until the form
    // stamps them: a seeded base shows as "0001|PISO SALARIAL||".
    static void base(const char* codigo, const char* nome) {
        exec(QStringLiteral("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES (?, ?)"),
             {QString::fromLatin1(codigo), QString::fromLatin1(nome)});
    }
    // date: "yyyy-MM-dd" or nullptr; value: exact text such as "100.00".
    static void valor(const char* base, const char* id, const char* data, const char* valor) {
        // A null date binds an empty db::Value, which gives the undated value some tests need. The
        // amount is written with a point, "100.00", unlike the comma typed on the screen.
        exec(QStringLiteral("INSERT INTO FIXAS (IDBASE_FIXA, IDFIXA, FIXA, D_DATA, N_VALOR) VALUES (?, ?, 'VALOR FIXO', ?, ?)"),
             {QString::fromLatin1(base), QString::fromLatin1(id),
              data ? db::Value{QDate::fromString(QString::fromLatin1(data), Qt::ISODate)} : db::Value{},
              Decimal::parse(QString::fromLatin1(valor))});
    }
    static QStringList bases() { return rows(QStringLiteral("SELECT IDBASE_FIXA, BASE_FIXA, DIGITADO, ULTIMO FROM BASE_FIXA ORDER BY 1")); }
    // Sorted by base and then by value code, so expected lists do not depend on the order of the
    // inserts. An empty column leaves nothing between its bars: "0007|0014|VALOR FIXO||0.00" has
    // no date.
    static QStringList fixas() {
        return rows(QStringLiteral("SELECT IDBASE_FIXA, IDFIXA, FIXA, D_DATA, N_VALOR FROM FIXAS ORDER BY 1, 2"));
    }
    static QString botoes(QWidget* f) {
        QString s;
        for (const char* b : kBotoes) s += child<QPushButton>(f, b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    static bool editavel(QWidget* f, const char* nome) { return !child<QLineEdit>(f, nome)->isReadOnly(); }
    // The page is found by its object name, so its position among the tabs does not matter here;
    // abaCadastro below relies on "Cadastro" being at index 0.
    static void abaValores(QWidget* f) {
        child<QTabWidget>(f, "PageControl1")->setCurrentWidget(child<QWidget>(f, "TabSheet1"));
    }
    static void abaCadastro(QWidget* f) { child<QTabWidget>(f, "PageControl1")->setCurrentIndex(0); }
    QString shown() { return dialogs_->shown.join(QStringLiteral(" / ")); }
};

TEST_F(BaseFixa, TheValuesTabFollowsTheBaseAndItsOwnState) {
    base("0001", "PISO SALARIAL");
    valor("0001", "0001", "2018-01-01", "100.00");
    TFrm_Base_Fixa f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bases de Cálculos Fixas"));
    auto* tabs = child<QTabWidget>(&f, "PageControl1");
    QStringList titulos;
    for (int i = 0; i < tabs->count(); ++i) titulos << tabs->tabText(i);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Pesquisa Simples"),
                                    QStringLiteral("Pesquisa Composta"), QStringLiteral("Valores Fixos")}));
    EXPECT_EQ(child<QPushButton>(&f, "Botao_Novo2")->toolTip(), QStringLiteral("Inclui novo registro"));
    abaValores(&f);
    struct Passo {
        const char* botao;
        const char* esperado;   // Novo Salvar Alterar Cancelar Excluir
        bool a1, b;
        bool buscas;            // the two search tabs shown
    };
    // The entries are steps of one walk, not separate cases: each begins in the state the one
    // before it left. Botao_Cancelar2, for instance, needs the value row opened by the line above
    // it, so lines cannot be moved freely.
    const Passo passos[] = {
        {"", "00000", false, false, true},                  // base browsing: the tab opens, nothing enabled
        {"Botao_Alterar", "10101", false, false, false},    // base edited, value browsing
        {"Botao_Novo2", "01010", true, true, false},        // value inserted
        {"Botao_Cancelar2", "10101", false, false, false},
        {"Botao_Alterar2", "01010", false, true, false},    // value edited: its code stays read-only
        {"Botao_Cancelar2", "10101", false, false, false},
        {"Botao_Cancelar", "00000", false, false, true},
        {"Botao_Novo", "10000", false, false, false},       // a new base has no values yet
        {"Botao_Cancelar", "00000", false, false, true},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.botao);
        if (*p.botao) {
            // A trailing 2 marks a button of the values page, so that page is brought up before
            // the click. It is shown again after a click on "Cadastro" because the checks below
            // concern it.
            if (QByteArray(p.botao).endsWith('2')) abaValores(&f);
            else abaCadastro(&f);
            click(&f, p.botao);
            abaValores(&f);
        }
        EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(child<QWidget>(&f, "TabSheet1"))));
        // Indexes 1 and 2 stay valid while those tabs are hidden, since Qt keeps a hidden tab in
        // its place.
        EXPECT_EQ(tabs->isTabVisible(1), p.buscas);
        EXPECT_EQ(tabs->isTabVisible(2), p.buscas);
        EXPECT_EQ(botoes(&f), QString::fromLatin1(p.esperado));
        EXPECT_EQ(editavel(&f, "A1"), p.a1);
        for (const char* b : {"B1", "B2", "B3"}) EXPECT_EQ(editavel(&f, b), p.b) << b;
    }
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << shown().toStdString();
}

TEST_F(BaseFixa, ANewBaseIsSavedWithItsValuesInOneApply) {
    TFrm_Base_Fixa f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    abaValores(&f);
    click(&f, "Botao_Novo2");   // no code yet
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral(
                                   "Atenção, primeiro cadastre a Base de Cálculo Fixa para em seguida cadastrar os "
                                   "valores fixos")});
    auto& dm = f.dm();
    // The refused click must leave no half-started row: the list is empty and the dataset is not
    // in Insert.
    EXPECT_EQ(dm.cdsFixas().recordCount(), 0);
    EXPECT_EQ(dm.cdsFixas().state(), dataset::State::Browse);

    abaCadastro(&f);
    type(&f, "K1", QStringLiteral("7"));
    type(&f, "C1", QStringLiteral("piso salarial"));
    abaValores(&f);
    // The first two rows cover an amount above a thousand and a single cent. The third types
    // neither date nor amount, so its defaults are what gets stored: no date and 0.00.
    const struct {
        const char* codigo;
        const char* data;    // nullptr: left empty
        const char* valor;   // nullptr: the default
    } linhas[] = {{"12", "01012018", "1234,56"}, {"13", "01012019", "0,01"}, {"14", nullptr, nullptr}};
    for (const auto& l : linhas) {
        click(&f, "Botao_Novo2");
        EXPECT_TRUE(focused(&f, "A1")) << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
        EXPECT_EQ(dm.cdsFixas().fieldByName(QStringLiteral("N_VALOR")).asDecimal(), Decimal::fromCents(0));
        EXPECT_TRUE(dm.cdsFixas().fieldByName(QStringLiteral("D_DATA")).isNull());
        EXPECT_EQ(child<QLineEdit>(&f, "B3")->text(), QStringLiteral("0,00"));
        type(&f, "A1", QString::fromLatin1(l.codigo));
        type(&f, "B1", QStringLiteral("valor fixo"));
        // Digits alone are typed: "01012019" is stored as 2019-01-01. The amount on the next line
        // takes a comma as its decimal sign, so "1234,56" ends as 1234.56.
        if (l.data) type(&f, "B2", QString::fromLatin1(l.data));
        if (l.valor) type(&f, "B3", QString::fromLatin1(l.valor));
        click(&f, "Botao_Salvar2");
        EXPECT_EQ(dm.cdsFixas().state(), dataset::State::Browse);
        EXPECT_TRUE(fixas().isEmpty());   // not before the base's save
    }
    EXPECT_EQ(child<QLineEdit>(&f, "DBEdit1")->text(), stamp());
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown.size(), 1) << shown().toStdString();
    EXPECT_EQ(dm.cdsBase_Fixa().state(), dataset::State::Browse);
    EXPECT_EQ(bases(), QStringList{QStringLiteral("0007|PISO SALARIAL|") + stamp() + QStringLiteral("|")});
    EXPECT_EQ(fixas(), (QStringList{QStringLiteral("0007|0012|VALOR FIXO|2018-01-01|1234.56"),
                                    QStringLiteral("0007|0013|VALOR FIXO|2019-01-01|0.01"),
                                    QStringLiteral("0007|0014|VALOR FIXO||0.00")}));
    // What the calculation reads of them.
    auto vigente = [](const QDate& d) { return regras::ValorBaseFixaVigente(db_->connection(), QStringLiteral("0007"), d); };
    // On 2018-12-31 the value dated 2018-01-01 still holds, 1234.56 or 123456 cents, because the
    // next one starts a day later. By 2019-01-31 row 13 gives its one cent; the undated row 14
    // takes no part.
    EXPECT_EQ(vigente(QDate(2018, 12, 31)), Decimal::fromCents(123456));
    EXPECT_EQ(vigente(QDate(2019, 1, 31)), Decimal::fromCents(1));
}

TEST_F(BaseFixa, CodesAreZeroFilledAndAllZerosIsAValidBase) {
    TFrm_Base_Fixa f(nullptr);
    f.show();
    click(&f, "Botao_Novo");
    // The cases share one form and one pending base: three rewrites of its code, then three of one
    // value's code. The last of each group leaves "0000", which the save at the end stores.
    const struct {
        const char* edit;
        const char* digitado;   // "" empties what was typed
        const char* gravado;
    } casos[] = {{"K1", "7", "0007"}, {"K1", "123", "0123"}, {"K1", "", "0000"},
                 {"A1", "12", "0012"}, {"A1", "1", "0001"}, {"A1", "", "0000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " <- '" + c.digitado + "'");
        const bool valor = c.edit[0] == 'A';
        if (valor) {
            abaValores(&f);
            // The first A1 case opens a row; the next two find the dataset still in Insert and
            // retype its code. The click is accepted with the base code at "0000", so all zeros
            // counts as a code given.
            if (f.dm().cdsFixas().state() != dataset::State::Insert) click(&f, "Botao_Novo2");
        } else {
            abaCadastro(&f);
        }
        // Typing a 9 first makes the emptying a real change. A key typed and then cleared becomes
        // "0000", which is a different case from a key that was never touched and stays empty.
        if (!*c.digitado) type(&f, c.edit, QStringLiteral("9"));
        type(&f, c.edit, QString::fromLatin1(c.digitado));
        dataset::DataSet& ds = valor ? f.dm().cdsFixas() : f.dm().cdsBase_Fixa();
        ds.updateRecord();   // what the edits hold goes into the row
        EXPECT_EQ(ds.fieldByName(QString::fromLatin1(valor ? "IDFIXA" : "IDBASE_FIXA")).asString(),
                  QString::fromLatin1(c.gravado));
    }
    // Base "0000" with value "0000": saved without refusal.
    click(&f, "Botao_Salvar2");
    abaCadastro(&f);
    type(&f, "C1", QStringLiteral("zero"));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << shown().toStdString();
    EXPECT_EQ(bases(), QStringList{QStringLiteral("0000|ZERO|") + stamp() + QStringLiteral("|")});
    EXPECT_EQ(fixas(), QStringList{QStringLiteral("0000|0000|||0.00")});
}

TEST_F(BaseFixa, ARepeatedValueCodeStaysOpenForCorrection) {
    base("0001", "PISO SALARIAL");
    valor("0001", "0001", "2018-01-01", "100.00");
    TFrm_Base_Fixa f(nullptr);
    f.show();
    click(&f, "Botao_Alterar");
    abaValores(&f);
    click(&f, "Botao_Novo2");
    // The 1 is filled to 0001, which the base already has, so the duplicate is found on the filled
    // code and not on the typed text.
    type(&f, "A1", QStringLiteral("1"));
    type(&f, "B3", QStringLiteral("150"));
    click(&f, "Botao_Salvar2");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, esse registro já existe, confirme informações!")});
    EXPECT_EQ(f.dm().cdsFixas().state(), dataset::State::Insert);
    EXPECT_EQ(botoes(&f), QStringLiteral("01010"));
    // Only the code is typed again. The 150 from the refused attempt is still in the row and ends
    // up in 0002.
    type(&f, "A1", QStringLiteral("2"));
    click(&f, "Botao_Salvar2");
    EXPECT_EQ(dialogs_->shown.size(), 1);
    abaCadastro(&f);
    click(&f, "Botao_Salvar");
    EXPECT_EQ(fixas(), (QStringList{QStringLiteral("0001|0001|VALOR FIXO|2018-01-01|100.00"),
                                    QStringLiteral("0001|0002|||150.00")}));
    // A new value is enough: the altered base gets its ULTIMO stamp though nothing was typed in
    // its own edits.
    EXPECT_EQ(rows(QStringLiteral("SELECT ULTIMO FROM BASE_FIXA")), QStringList{stamp()});
}

TEST_F(BaseFixa, CancelarDiscardsEveryValueChangeOfTheBase) {
    base("0001", "PISO SALARIAL");
    valor("0001", "0001", "2018-01-01", "100.00");
    valor("0001", "0002", "2019-01-01", "150.00");
    const QStringList antes = fixas();
    TFrm_Base_Fixa f(nullptr);
    f.show();
    auto& ds = f.dm().cdsFixas();
    ASSERT_EQ(ds.recordCount(), 2);

    click(&f, "Botao_Alterar");
    abaValores(&f);
    click(&f, "Botao_Novo2");   // a new value
    type(&f, "A1", QStringLiteral("3"));
    type(&f, "B3", QStringLiteral("200"));
    click(&f, "Botao_Salvar2");
    ds.first();                 // a changed value
    click(&f, "Botao_Alterar2");
    type(&f, "B3", QStringLiteral("999"));
    click(&f, "Botao_Salvar2");
    ds.setRecNo(1);             // a deleted value (0002)
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir2");
    // Two stored, one added, one removed: the count is two again, as at the start. It cannot show
    // that a cancel worked, so after the cancel the first amount is compared too, 100.00 and not
    // 999.
    EXPECT_EQ(ds.recordCount(), 2);
    abaCadastro(&f);
    type(&f, "C1", QStringLiteral("outro nome"));
    click(&f, "Botao_Cancelar");

    EXPECT_EQ(fixas(), antes);
    // The empty last column shows that the abandoned edit left no ULTIMO stamp behind, just as it
    // left no new name.
    EXPECT_EQ(bases(), QStringList{QStringLiteral("0001|PISO SALARIAL||")});
    // The screen is back to what is stored, and a later save writes nothing of it.
    ASSERT_EQ(ds.recordCount(), 2);
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("N_VALOR")).asDecimal(), Decimal::fromCents(10000));
    click(&f, "Botao_Alterar");
    click(&f, "Botao_Salvar");
    EXPECT_EQ(fixas(), antes);

    // A new base with its values, abandoned: nothing reaches the database.
    click(&f, "Botao_Novo");
    type(&f, "K1", QStringLiteral("2"));
    abaValores(&f);
    click(&f, "Botao_Novo2");
    type(&f, "A1", QStringLiteral("1"));
    click(&f, "Botao_Salvar2");
    abaCadastro(&f);
    click(&f, "Botao_Cancelar");
    EXPECT_EQ(rows(QStringLiteral("SELECT IDBASE_FIXA FROM BASE_FIXA")), QStringList{QStringLiteral("0001")});
    EXPECT_EQ(fixas(), antes);
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Confirma a exclusão ?")});
}

TEST_F(BaseFixa, RemovingABaseTakesItsValuesOnly) {
    base("0001", "PISO SALARIAL");
    valor("0001", "0001", "2018-01-01", "100.00");
    valor("0001", "0002", "2019-01-01", "150.00");
    // The second base has a value with the same code 0001, so a delete that went by the value code
    // alone would take it too and fail the test.
    base("0002", "OUTRA");
    valor("0002", "0001", "2018-01-01", "7.00");
    TFrm_Base_Fixa f(nullptr);
    f.show();
    // No first: the row stays.
    dialogs_->answers = {false};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(fixas().size(), 3);
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    EXPECT_EQ(dialogs_->shown, QStringList(2, QStringLiteral("Confirma a exclusão ?")));
    EXPECT_EQ(rows(QStringLiteral("SELECT IDBASE_FIXA FROM BASE_FIXA")), QStringList{QStringLiteral("0002")});
    EXPECT_EQ(fixas(), QStringList{QStringLiteral("0002|0001|VALOR FIXO|2018-01-01|7.00")});
    // The form does not move on to base 0002 after the delete. It is left without a record, so
    // there is nothing to alter and the value list is empty.
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
    EXPECT_EQ(f.dm().cdsFixas().recordCount(), 0);
}

TEST_F(BaseFixa, DeletingAValueThatIsNotThereIsRefused) {
    base("0001", "SEM VALORES");
    TFrm_Base_Fixa f(nullptr);
    f.show();
    // While the base is browsed the button is disabled anyway. With the base in edit, the empty
    // list is the reason left for it.
    click(&f, "Botao_Alterar");
    abaValores(&f);
    // The button is disabled for an empty list; its handler still refuses.
    auto* excluir = child<QPushButton>(&f, "Botao_Excluir2");
    EXPECT_FALSE(excluir->isEnabled());
    // Emitting the signal runs the handler directly; a click on a disabled button would do nothing
    // in Qt.
    emit excluir->clicked();
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, selecione registro para exclusão!")});
    abaCadastro(&f);
    click(&f, "Botao_Cancelar");
}

TEST_F(BaseFixa, TheValueInForceIsTheLatestDatedOnOrBeforeTheDate) {
    base("0001", "PISO SALARIAL");
    valor("0001", "0001", "2018-01-01", "100.00");
    valor("0001", "0002", "2019-01-01", "150.00");
    valor("0001", "0003", nullptr, "999.00");          // undated: never in force
    valor("0001", "0004", "2020-06-01", "10.00");
    valor("0001", "0005", "2020-06-01", "12.34");      // same date: the later sequence
    base("0002", "OUTRA");
    valor("0002", "0001", "2017-01-01", "5.00");
    // The dates sit on the edges: 2019-01-01 already gives 150.00, 2018-01-01 gives 100.00 and the
    // day before it gives nothing. Base 0002 must answer its own 5.00 and not a newer value of
    // base 0001. An unknown base, an empty code and an invalid date give no value.
    const struct {
        const char* base;
        QDate data;
        const char* esperado;   // nullptr: none in force
    } casos[] = {
        {"0001", QDate(2018, 12, 31), "100.00"}, {"0001", QDate(2019, 1, 31), "150.00"},
        {"0001", QDate(2019, 1, 1), "150.00"},   {"0001", QDate(2018, 1, 1), "100.00"},
        {"0001", QDate(2017, 12, 31), nullptr},  {"0001", QDate(2020, 6, 30), "12.34"},
        {"0002", QDate(2018, 12, 31), "5.00"},   {"0009", QDate(2019, 1, 31), nullptr},
        {"0001", QDate(), nullptr},              {"", QDate(2019, 1, 31), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " " + c.data.toString(Qt::ISODate).toStdString());
        // The optional keeps "no value in force" apart from a value of zero.
        const std::optional<Decimal> v =
            regras::ValorBaseFixaVigente(db_->connection(), QString::fromLatin1(c.base), c.data);
        if (!c.esperado) {
            EXPECT_FALSE(v.has_value());
            continue;
        }
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->toString(), QString::fromLatin1(c.esperado));
    }
}

}  // namespace

}  // namespace test_Base_Fixa
