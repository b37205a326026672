// The bank agreements: the code numbered as the greatest plus one, the
// defaults of a new agreement, the bank's name following its code, the zero
// fills, the key filter of the address number, the fifteen required fields in
// their order, the save and delete messages, the state of the single page, the
// grid's search and what the main menu reaches in the form.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "registries/CadastrosFixture.h"
#include "registries/RegrasConvenios.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/SearchPanel.h"
#include "platform/ui/RecordSave.h"
#include "registries/ui/uFrm_Convenios.h"

namespace test_Convenios {

namespace {

using dataset::State;

// Each case feeds the greatest stored code as text. "099" gives "100", so the sum is numeric and
// then padded again, and " 12 " gives "013", so blanks around the number do not matter. After
// "999" the next number would need four digits, so the result is an empty optional.
TEST(ConveniosRegras, NextCodeIsTheGreatestPlusOneInThreeDigits) {
    const struct {
        const char* maior;
        const char* proximo;   // nullptr: no code fits
    } casos[] = {{"0", "001"}, {"001", "002"}, {"007", "008"}, {"099", "100"}, {"998", "999"},
                 {"999", nullptr}, {" 12 ", "013"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.maior);
        const std::optional<QString> p = convenios::ProximoCodigo(QString::fromLatin1(c.maior));
        if (c.proximo) {
            // The assertion ends the test on an empty optional, because the next line dereferences
            // it.
            ASSERT_TRUE(p.has_value());
            EXPECT_EQ(*p, QString::fromLatin1(c.proximo));
        } else {
            EXPECT_FALSE(p.has_value());
        }
    }
    // Text that is no number throws instead of counting as zero, which would have handed out "001"
    // again.
    EXPECT_THROW(convenios::ProximoCodigo(QStringLiteral("AB")), std::runtime_error);
}

TEST(ConveniosRegras, BankNameFollowsTheThreeKnownCodesOnly) {
    const QString antes = QStringLiteral("Nome anterior");
    // The code is compared as its full three digits: "1" is not taken for "001". An unknown or
    // empty code returns the name passed in, so an existing name is kept instead of being blanked.
    const struct {
        const char* codigo;
        const char* nome;   // nullptr: the name it had
    } casos[] = {{"001", "Banco do Brasil"}, {"104", "Caixa Econômica Federal"}, {"237", "Bradesco"},
                 {"341", nullptr},           {"", nullptr},                      {"1", nullptr}};
    for (const auto& c : casos)
        EXPECT_EQ(convenios::NomeDoBanco(QString::fromLatin1(c.codigo), antes),
                  c.nome ? QString::fromUtf8(c.nome) : antes)
            << c.codigo;
}

// What the clerk types into each field of a complete agreement, and what is stored.
struct Digitado {
    // Object name of the edit, as the form's child lookup needs it; campo below is the dataset
    // column behind the same edit.
    const char* controle;
    const char* campo;
    const char* texto;
    // The value after upper-casing or zero filling. "345" in the account number becomes
    // "000000000345", twelve digits, while the one-character digits Campo6 and Campo8 get no
    // zeros.
    const char* gravado;
};
// Campo1, Campo3 and Campo17 are absent because a new agreement already brings values for them.
// The texts are read as Latin-1, so they must stay plain ASCII here. A change to a stored value
// also has to be made in linhaCompleta, which spells out the same row.
const Digitado kCompleto[] = {
    {"Campo2", "CONVENIO", "folha prefeitura", "FOLHA PREFEITURA"},
    {"Campo4", "EMPRESA_NUMEROCONVENIO", "123", "000123"},
    {"Campo5", "AGENCIA", "12", "00012"},
    {"Campo6", "AGENCIA_DIGITO", "x", "X"},
    {"Campo7", "CONTACORRENTE", "345", "000000000345"},
    {"Campo8", "CONTACORRENTE_DIGITO", "7", "7"},
    {"Campo9", "EMPRESA", "prefeitura", "PREFEITURA"},
    {"Campo10", "EMPRESA_CNPJ", "1234567", "00000001234567"},
    {"Campo11", "EMPRESA_ENDERECO", "rua a", "RUA A"},
    {"Campo12", "EMPRESA_NUMERO", "12", "00012"},
    {"Campo13", "EMPRESA_BAIRRO", "centro", "CENTRO"},
    {"Campo14", "EMPRESA_CIDADE", "palmas", "PALMAS"},
    {"Campo15", "EMPRESA_CEP1", "77", "00077"},
    {"Campo16", "EMPRESA_CEP2", "5", "005"},
};

// Shared ground of the form tests: an empty table at the start, rows put in behind the form's
// back, and readers for the three places a result can show, which are the table, the form's record
// and the dialogs.
class Convenios : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        // The first code depends on what is stored, so a leftover row would shift the "001" that
        // several tests expect.
        exec(QStringLiteral("DELETE FROM CONVENIOS"));
    }
    // Writes straight to the table and fills two columns only. A form that is already open does
    // not see the row until its dataset is closed and opened again; tests use this to play another
    // station.
    static void insere(const char* codigo, const char* nome) {
        exec(QStringLiteral("INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO) VALUES (?, ?)"),
             {QString::fromLatin1(codigo), QString::fromLatin1(nome)});
    }
    // Reads the table, not the form, one string per row with the columns joined by "|". The column
    // order must match linhaCompleta. In the tests the plain name means this function, while
    // "convenios::" still finds the namespace, since lookup before "::" ignores functions.
    static QStringList convenios() {
        return rows(QStringLiteral(
            "SELECT COD_CONVENIO, CONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, CONTACORRENTE_DIGITO,"
            " TIPO_COMPROMISSO, CODIGO_COMPROMISSO, EMPRESA, EMPRESA_CIDADE, EMPRESA_BANCO, EMPRESA_BANCO_CODIGO,"
            " EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO, EMPRESA_CEP1, EMPRESA_CEP2,"
            " EMPRESA_NUMEROCONVENIO, EMPRESA_CNPJ, REMESSA FROM CONVENIOS ORDER BY 1"));
    }
    // Reads the record in the dataset, not the edit. Text just typed may not be there yet, which
    // is why several tests call updateRecord before asking for a value.
    static QString valor(TFrm_Convenios& f, const char* campo) {
        return f.cdsDados().fieldByName(QString::fromLatin1(campo)).asString();
    }
    static void preencheTudo(TFrm_Convenios& f) {
        for (const Digitado& d : kCompleto) type(&f, d.controle, QString::fromLatin1(d.texto));
    }
    // QComboBox emits activated for a user's choice and not for an index set in code, so the
    // signal is emitted by hand. The combo's own index is not moved by this. A failed assertion
    // leaves only this helper; the calling test goes on.
    static void escolhe(QWidget* f, const char* combo, const char* texto) {
        auto* c = child<QComboBox>(f, combo);
        const int i = c->findText(QString::fromLatin1(texto));
        ASSERT_GE(i, 0) << texto;
        emit c->activated(i);
    }
    // Finds a radio button by the beginning of its caption, so a test can name it by its code,
    // such as "06", without the whole text. The first match wins, so the prefix must be long
    // enough to tell the items apart. Without a match it records a failure and returns null.
    static QRadioButton* item(QWidget* f, const char* grupo, const char* inicio) {
        for (QRadioButton* b : child<QGroupBox>(f, grupo)->findChildren<QRadioButton*>())
            if (b->text().startsWith(QString::fromUtf8(inicio))) return b;
        ADD_FAILURE() << inicio;
        return nullptr;
    }
    // Joins the dialog texts for a failure message, so a save that was refused shows its reason in
    // the test output.
    QString mostrados() { return dialogs_->shown.join(QStringLiteral(" / ")); }
};

// The whole stored row of the complete agreement under a code.
QString linhaCompleta(const char* codigo) {
    // Same column order as the select in convenios(). The values not typed by preencheTudo come
    // from the defaults: "02", "0001", the bank's name and code, and the final "0" of REMESSA.
    return QStringLiteral("%1|FOLHA PREFEITURA|00012|X|000000000345|7|02|0001|PREFEITURA|PALMAS|Banco do Brasil|001|"
                          "RUA A|00012|CENTRO|00077|005|000123|00000001234567|0")
        .arg(QString::fromLatin1(codigo));
}

TEST_F(Convenios, FirstAgreementGetsCode001AndTheDefaultsAndIsStored) {
    TFrm_Convenios f(nullptr);
    f.show();
    click(&f, "Botao_Incluir");
    // The remaining checks make sense only on an appended row, so the test stops here if the
    // insert did not start.
    ASSERT_EQ(f.cdsDados().state(), State::Insert);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Convênios - Incluindo"));
    EXPECT_EQ(child<QLineEdit>(&f, "Campo1")->text(), QStringLiteral("001"));
    EXPECT_EQ(child<QComboBox>(&f, "Campo3")->currentText(), QStringLiteral("001"));
    EXPECT_EQ(child<QLineEdit>(&f, "DBEdit1")->text(), QStringLiteral("Banco do Brasil"));
    EXPECT_EQ(child<QLineEdit>(&f, "Campo17")->text(), QStringLiteral("0"));
    // Both the record and the radio buttons are checked, because a default could reach the dataset
    // without the matching item being marked.
    EXPECT_EQ(valor(f, "TIPO_COMPROMISSO"), QStringLiteral("02"));
    EXPECT_EQ(valor(f, "CODIGO_COMPROMISSO"), QStringLiteral("0001"));
    EXPECT_TRUE(item(&f, "DBRadioGroup1", "02 - Pagamento de Salários")->isChecked());
    EXPECT_TRUE(item(&f, "DBRadioGroup2", "0001")->isChecked());
    EXPECT_TRUE(focused(&f, "Campo2"));

    preencheTudo(f);
    click(&f, "Botao_Salvar");
    // Checked before the table, so that a refused save fails with the dialog's text and not just
    // with a missing row.
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
    // Comparing with a list of one element also proves that the save wrote a single row.
    EXPECT_EQ(convenios(), QStringList{linhaCompleta("001")});
    EXPECT_EQ(f.cdsDados().state(), State::Browse);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Convênios"));
    EXPECT_TRUE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
}

TEST_F(Convenios, NextCodeFollowsTheGreatestStoredNotTheCount) {
    insere("001", "A");
    insere("007", "B");
    TFrm_Convenios f(nullptr);
    f.show();
    click(&f, "Botao_Incluir");
    // Two rows are stored and the greatest code is "007": counting would give "003", the greatest
    // plus one gives "008".
    EXPECT_EQ(valor(f, "COD_CONVENIO"), QStringLiteral("008"));
    preencheTudo(f);
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_CONVENIO FROM CONVENIOS ORDER BY 1")),
              (QStringList{QStringLiteral("001"), QStringLiteral("007"), QStringLiteral("008")}));
    // Numbered from what is stored when the row is appended.
    click(&f, "Botao_Incluir");
    EXPECT_EQ(valor(f, "COD_CONVENIO"), QStringLiteral("009"));
    click(&f, "Botao_Cancelar");
}

TEST_F(Convenios, NoNewAgreementPastCode999) {
    insere("999", "ULTIMO");
    TFrm_Convenios f(nullptr);
    f.show();
    click(&f, "Botao_Incluir");
    // The refusal shows one dialog, and the state and record count below prove that no half-made
    // row stays behind in the dataset.
    ASSERT_EQ(dialogs_->shown.size(), 1);
    EXPECT_EQ(f.cdsDados().state(), State::Browse);
    EXPECT_EQ(f.cdsDados().recordCount(), 1);
}

// The fields left empty on an otherwise complete new agreement; the message
// names the first of them in the save's order and it gets the focus.
TEST_F(Convenios, RequiredFieldsAreCheckedInTheirOrder) {
    const std::vector<convenios::Obrigatorio>& ordem = convenios::Obrigatorios();
    // The table below is parallel to this list and read with the same index, so a different length
    // must stop the test before the loop.
    ASSERT_EQ(ordem.size(), 15u);
    const struct {
        const char* controle;
        const char* segunda;
    } esperado[] = {
        {"Campo2", "procedimento cancelado, Convênio não informado!"},
        {"Campo3", "procedimento cancelado, código do banco não informado!"},
        {"Campo4", "procedimento cancelado, número do convênio não informado!"},
        {"Campo5", "procedimento cancelado, agência não informada!"},
        {"Campo6", "procedimento cancelado, dígito da agência não informado!"},
        {"Campo7", "procedimento cancelado, conta corrente não informada!"},
        {"Campo8", "procedimento cancelado, dígito da conta corrente não informado!"},
        {"Campo9", "procedimento cancelado, empresa não informada!"},
        {"Campo10", "procedimento cancelado, CNPJ da empresa não informada!"},
        {"Campo11", "procedimento cancelado, endereço da empresa não informado!"},
        {"Campo12", "procedimento cancelado, número do endereço da empresa não informado!"},
        {"Campo13", "procedimento cancelado, bairro da empresa não informado!"},
        {"Campo14", "procedimento cancelado, cidade da empresa não informada!"},
        {"Campo15", "procedimento cancelado, parte inicial do CEP da empresa não informado!"},
        {"Campo16", "procedimento cancelado, parte final do CEP da empresa não informado!"},
    };
    // Fifteen fields in two variants make thirty rounds, each with a fresh form. The "and later"
    // variant is what proves the order: with several fields empty, only the first of them may be
    // named.
    for (size_t k = 0; k < ordem.size(); ++k) {
        // Only field k empty, then k and every later one empty: the message is k's both times.
        for (bool seguintesVazios : {false, true}) {
            SCOPED_TRACE(std::string(esperado[k].controle) + (seguintesVazios ? " and later" : " alone"));
            // The recorder of the dialogs outlives the form, so messages of the round before would
            // otherwise be counted in this one.
            dialogs_->shown.clear();
            TFrm_Convenios f(nullptr);
            f.show();
            click(&f, "Botao_Incluir");
            for (const Digitado& d : kCompleto) {
                // Finds the place of this edit in the save's order, so every control of kCompleto
                // must occur in that list. For k = 3 the empty field is Campo5; in the "and later"
                // variant Campo6 to Campo16 stay empty too, while Campo2 and Campo4 are typed.
                size_t pos = 0;
                while (ordem[pos].controle != QLatin1String(d.controle)) ++pos;
                const bool vazio = pos == k || (seguintesVazios && pos > k);
                if (!vazio) type(&f, d.controle, QString::fromLatin1(d.texto));
            }
            // The bank code is second in the order but is not in kCompleto, as the insert fills it
            // in. To be empty it must be cleared in the record: when its own turn comes, and in
            // the "and later" variant of k = 0.
            const bool bancoVazio = k == 1 || (seguintesVazios && k < 1);
            if (bancoVazio) f.cdsDados().fieldByName(QStringLiteral("EMPRESA_BANCO_CODIGO")).clear();
            click(&f, "Botao_Salvar");
            // The whole list is compared, so a second message after the first would fail as well.
            EXPECT_EQ(dialogs_->shown,
                      QStringList{QStringLiteral("Atenção,\r") + QString::fromUtf8(esperado[k].segunda)});
            EXPECT_TRUE(focused(&f, esperado[k].controle));
            // A refused save keeps the insert open with what was typed, and nothing reaches the
            // table.
            EXPECT_EQ(f.cdsDados().state(), State::Insert);
            EXPECT_TRUE(convenios().isEmpty());
            click(&f, "Botao_Cancelar");
        }
    }
}

TEST_F(Convenios, RadioGroupsAndLastRemittanceAreNotRequired) {
    TFrm_Convenios f(nullptr);
    f.show();
    click(&f, "Botao_Incluir");
    preencheTudo(f);
    // These three start with defaults, so they have to be cleared on purpose. The save accepts
    // them empty and stores them so, which reads back as "001|||".
    for (const char* c : {"TIPO_COMPROMISSO", "CODIGO_COMPROMISSO", "REMESSA"})
        f.cdsDados().fieldByName(QString::fromLatin1(c)).clear();
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_CONVENIO, TIPO_COMPROMISSO, CODIGO_COMPROMISSO, REMESSA FROM CONVENIOS")),
              QStringList{QStringLiteral("001|||")});
}

TEST_F(Convenios, ZeroFillsPerFieldAlsoWhenTheTextIsErased) {
    TFrm_Convenios f(nullptr);
    f.show();
    click(&f, "Botao_Incluir");
    for (const Digitado& d : kCompleto) {
        type(&f, d.controle, QString::fromLatin1(d.texto));
        // Hands the typed text over to the record without saving. The stored form must then show
        // in the field and in the edit alike.
        f.cdsDados().updateRecord();
        EXPECT_EQ(valor(f, d.campo), QString::fromLatin1(d.gravado)) << d.controle;
        EXPECT_EQ(child<QLineEdit>(&f, d.controle)->text(), QString::fromLatin1(d.gravado)) << d.controle;
    }
    // Erased, a filled field comes back as zeros and passes the save's check.
    const struct {
        const char* controle;
        const char* campo;
        const char* zeros;
    } apagados[] = {{"Campo5", "AGENCIA", "00000"},        {"Campo7", "CONTACORRENTE", "000000000000"},
                    {"Campo15", "EMPRESA_CEP1", "00000"},  {"Campo16", "EMPRESA_CEP2", "000"},
                    {"Campo4", "EMPRESA_NUMEROCONVENIO", "000000"}, {"Campo10", "EMPRESA_CNPJ", "00000000000000"},
                    {"Campo12", "EMPRESA_NUMERO", "00000"}};
    for (const auto& a : apagados) {
        // An erased number is not left empty: it becomes zeros in the field's full width, for
        // example "000" for the three digits of Campo16.
        type(&f, a.controle, QString());
        f.cdsDados().updateRecord();
        EXPECT_EQ(valor(f, a.campo), QString::fromLatin1(a.zeros)) << a.controle;
    }
    // Texts that are not filled keep what was typed.
    type(&f, "Campo6", QString());
    f.cdsDados().updateRecord();
    EXPECT_EQ(valor(f, "AGENCIA_DIGITO"), QString());
    // Campo6 gets no zeros, so left erased it would be refused by the save as a missing agency
    // digit. The other texts are still there from the first loop.
    type(&f, "Campo6", QStringLiteral("1"));
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT AGENCIA, CONTACORRENTE, EMPRESA_CEP2, EMPRESA_CNPJ FROM CONVENIOS")),
              QStringList{QStringLiteral("00000|000000000000|000|00000000000000")});
}

TEST_F(Convenios, AddressNumberTakesDigitsAndTheCommaOnly) {
    TFrm_Convenios f(nullptr);
    f.show();
    click(&f, "Botao_Incluir");
    // fica is what the edit shows once the refused characters are dropped, gravado is what the
    // record gets. "1a.2-,3" leaves "12,3", and the comma counts in the width of five, hence
    // "012,3". When every character is refused the edit is empty and the record gets "00000".
    const struct {
        const char* digitado;
        const char* fica;
        const char* gravado;
    } casos[] = {{"1a.2-,3", "12,3", "012,3"}, {"-.x/", "", "00000"}, {"12345", "12345", "12345"}};
    for (const auto& c : casos) {
        type(&f, "Campo12", QString::fromLatin1(c.digitado));
        EXPECT_EQ(child<QLineEdit>(&f, "Campo12")->text(), QString::fromLatin1(c.fica)) << c.digitado;
        f.cdsDados().updateRecord();
        EXPECT_EQ(valor(f, "EMPRESA_NUMERO"), QString::fromLatin1(c.gravado)) << c.digitado;
    }
    // Other fields take any character.
    type(&f, "Campo11", QStringLiteral("rua 7-a."));
    // The dash and the dot, refused in Campo12, pass here; only the letter case changes.
    EXPECT_EQ(child<QLineEdit>(&f, "Campo11")->text(), QStringLiteral("RUA 7-A."));
    click(&f, "Botao_Cancelar");
}

TEST_F(Convenios, BankNameFollowsTheChosenBankAndCannotBeTyped) {
    insere("001", "A");
    TFrm_Convenios f(nullptr);
    f.show();
    // Browsing: the list does not change the record.
    escolhe(&f, "Campo3", "237");
    // insere left the bank columns unset, so any value here would come from the choice made while
    // browsing.
    EXPECT_EQ(valor(f, "EMPRESA_BANCO_CODIGO"), QString());
    EXPECT_EQ(valor(f, "EMPRESA_BANCO"), QString());

    click(&f, "Botao_Alterar");
    const struct {
        const char* codigo;
        const char* nome;
    } escolhas[] = {{"104", "Caixa Econômica Federal"}, {"237", "Bradesco"}, {"001", "Banco do Brasil"}};
    // The order matters: the last choice is "001", and its name is the one expected to survive the
    // unknown code further down.
    for (const auto& e : escolhas) {
        escolhe(&f, "Campo3", e.codigo);
        EXPECT_EQ(valor(f, "EMPRESA_BANCO_CODIGO"), QString::fromLatin1(e.codigo));
        EXPECT_EQ(child<QLineEdit>(&f, "DBEdit1")->text(), QString::fromUtf8(e.nome));
    }
    auto* nome = child<QLineEdit>(&f, "DBEdit1");
    // The name is derived from the code, so the edit neither accepts text nor takes the focus.
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_EQ(nome->focusPolicy(), Qt::NoFocus);
    // A code the list does not offer leaves the name as it was.
    f.cdsDados().fieldByName(QStringLiteral("EMPRESA_BANCO_CODIGO")).setAsString(QStringLiteral("341"));
    // The code is set on the field itself, not through the combo, so the rule for the name hangs
    // on the field's change. "341" is unknown and keeps the name of the last choice.
    EXPECT_EQ(valor(f, "EMPRESA_BANCO"), QStringLiteral("Banco do Brasil"));
    click(&f, "Botao_Cancelar");
}

TEST_F(Convenios, RadioGroupsChangeOnlyWhileEditing) {
    insere("001", "A");
    // Done before the form is created, so the values are there when it loads the row.
    exec(QStringLiteral("UPDATE CONVENIOS SET TIPO_COMPROMISSO = '02', CODIGO_COMPROMISSO = '0001'"));
    TFrm_Convenios f(nullptr);
    f.show();
    // Every item has room on the page to be clicked.
    for (const char* g : {"DBRadioGroup1", "DBRadioGroup2"})
        for (QRadioButton* b : child<QGroupBox>(&f, g)->findChildren<QRadioButton*>())
            EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
    // A real click at the button's centre, which is why the height of the items is checked first.
    QTest::mouseClick(item(&f, "DBRadioGroup1", "06"), Qt::LeftButton);
    // While browsing the click changes neither the record nor the marked item; a button left
    // marked would show a value the record does not have.
    EXPECT_EQ(valor(f, "TIPO_COMPROMISSO"), QStringLiteral("02"));
    EXPECT_TRUE(item(&f, "DBRadioGroup1", "02")->isChecked());
    EXPECT_FALSE(item(&f, "DBRadioGroup1", "06")->isChecked());

    click(&f, "Botao_Alterar");
    QTest::mouseClick(item(&f, "DBRadioGroup1", "06"), Qt::LeftButton);
    QTest::mouseClick(item(&f, "DBRadioGroup2", "0014"), Qt::LeftButton);
    EXPECT_EQ(valor(f, "TIPO_COMPROMISSO"), QStringLiteral("06"));
    EXPECT_EQ(valor(f, "CODIGO_COMPROMISSO"), QStringLiteral("0014"));
    click(&f, "Botao_Cancelar");
    // Cancelling must bring back both sides: the old value in the record and the old item in the
    // group.
    EXPECT_EQ(valor(f, "TIPO_COMPROMISSO"), QStringLiteral("02"));
    EXPECT_TRUE(item(&f, "DBRadioGroup1", "02")->isChecked());
}

// Two stations numbered the same agreement: the code is not the clerk's to
// type, so the second save takes the next free one instead of failing at the key.
TEST_F(Convenios, ACodeAnotherStationStoredMeanwhileIsReplacedByTheNextOne) {
    TFrm_Convenios f(nullptr);
    f.show();
    click(&f, "Botao_Incluir");
    ASSERT_EQ(valor(f, "COD_CONVENIO"), QStringLiteral("001"));
    // The form already holds "001" when this row takes the same code in the table. At the save the
    // form's row moves on to "002" without any dialog, and the other station's row stays
    // untouched.
    insere("001", "OUTRA ESTACAO");
    preencheTudo(f);
    click(&f, "Botao_Salvar");
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
    EXPECT_EQ(f.cdsDados().state(), State::Browse);
    EXPECT_EQ(valor(f, "COD_CONVENIO"), QStringLiteral("002"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_CONVENIO, CONVENIO FROM CONVENIOS ORDER BY COD_CONVENIO")),
              (QStringList{QStringLiteral("001|OUTRA ESTACAO"), QStringLiteral("002|FOLHA PREFEITURA")}));
    // No change may stay pending in the dataset after the code was replaced and the row stored.
    EXPECT_EQ(f.cdsDados().changeCount(), 0);
}

TEST_F(Convenios, AKeyLeftEmptyAtThePostIsNamedByItsCaption) {
    TFrm_Convenios f(nullptr);
    f.show();
    click(&f, "Botao_Incluir");
    preencheTudo(f);
    // The key is not among the fifteen fields of the save's own check, so the fourteen typed texts
    // and the default bank code pass it, and a differently worded message names the key. An empty
    // key is reported, not numbered anew.
    f.cdsDados().fieldByName(QStringLiteral("COD_CONVENIO")).clear();   // the required key
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Campo Código com preenchimento obrigatório!")});
    EXPECT_EQ(f.cdsDados().state(), State::Insert);
    EXPECT_TRUE(convenios().isEmpty());
    click(&f, "Botao_Cancelar");
}

TEST_F(Convenios, DeleteAsksAndRemovesOnYesOnly) {
    insere("001", "A");
    insere("002", "B");
    TFrm_Convenios f(nullptr);
    f.show();
    ASSERT_EQ(valor(f, "COD_CONVENIO"), QStringLiteral("001"));

    // The answers are given in advance, one for each question the form will ask; false stands for
    // No.
    dialogs_->answers = {false};
    click(&f, "Botao_Excluir");
    ASSERT_EQ(dialogs_->log.size(), 1u);
    EXPECT_EQ(dialogs_->last().text, QStringLiteral("Confirma a Exclusão ?"));
    EXPECT_EQ(dialogs_->last().caption, QStringLiteral("Folha de Pagamento"));
    EXPECT_EQ(dialogs_->last().icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs_->last().buttons, Dialogs::Yes | Dialogs::No);
    // No is the default button, so a careless Enter does not delete.
    EXPECT_EQ(dialogs_->last().defaultButton, Dialogs::No);
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_CONVENIO FROM CONVENIOS ORDER BY 1")).size(), 2);

    // Two answers for two deletes: after the first, the form stands on the remaining row and the
    // second click removes that one.
    dialogs_->answers = {true, true};
    click(&f, "Botao_Excluir");
    click(&f, "Botao_Excluir");
    EXPECT_TRUE(convenios().isEmpty());
    EXPECT_TRUE(f.cdsDados().isEmpty());
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Excluir")->isEnabled());
    // One question answered No and two answered Yes; the deletes themselves show no further
    // message.
    EXPECT_EQ(dialogs_->shown.size(), 3);
}

TEST_F(Convenios, DeleteOfNothingSaysSo) {
    TFrm_Convenios f(nullptr);
    f.show();
    f.Botao_ExcluirClick();   // the button is disabled; its handler still answers
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, não existe registro para exclusão")});
    EXPECT_TRUE(child<QPushButton>(&f, "Botao_Incluir")->isEnabled());
}

// The form's delete is silent about a refusal, but a row another station
// deleted is a different cause, and the clerk is told so.
TEST_F(Convenios, ARowAnotherStationDeletedComesBackAndTheClerkIsToldWhy) {
    insere("001", "A");
    TFrm_Convenios f(nullptr);
    f.show();
    exec(QStringLiteral("DELETE FROM CONVENIOS"));   // another station got there first
    dialogs_->answers = {true};
    click(&f, "Botao_Excluir");
    // The question comes first, then the explanation. The form loaded the row before it vanished
    // from the table, so the delete finds nothing to remove.
    EXPECT_EQ(dialogs_->shown, (QStringList{QStringLiteral("Confirma a Exclusão ?"), ui::changedElsewhereMessage()}));
    // The row is back in the form's set although the table is empty, and no pending delete is kept
    // that a later save would try again.
    EXPECT_EQ(f.cdsDados().recordCount(), 1);
    EXPECT_EQ(f.cdsDados().changeCount(), 0);
    EXPECT_EQ(valor(f, "COD_CONVENIO"), QStringLiteral("001"));
}

TEST_F(Convenios, StateRoutineSetsButtonsCaptionFieldsAndSearch) {
    TFrm_Convenios f(nullptr);
    f.show();
    // What one state of the form must look like. Buttons that switch together share a flag: Salvar
    // with Cancelar, Alterar with Excluir. grade covers the grid and the search edit, which are
    // usable only while browsing.
    struct Esperado {
        const char* nome;
        const char* titulo;
        bool incluir, salvarCancelar, alterarExcluir, fechar, campos, grade;
    };
    auto confere = [&](const Esperado& e) {
        SCOPED_TRACE(e.nome);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(e.titulo));
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Incluir")->isEnabled(), e.incluir);
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Salvar")->isEnabled(), e.salvarCancelar);
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Cancelar")->isEnabled(), e.salvarCancelar);
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Alterar")->isEnabled(), e.alterarExcluir);
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Excluir")->isEnabled(), e.alterarExcluir);
        EXPECT_EQ(child<QPushButton>(&f, "Botao_Fechar")->isEnabled(), e.fechar);
        EXPECT_EQ(child<QWidget>(&f, "DBGrid1")->isEnabled(), e.grade);
        EXPECT_EQ(child<QWidget>(&f, "PROCURA")->isEnabled(), e.grade);
        EXPECT_EQ(ui::controlColor(child<QWidget>(&f, "PROCURA")), e.grade ? ui::white() : ui::silver());
        // Campo1 is checked without a flag: the code is given by the form, so it stays read-only
        // and silver in every state.
        EXPECT_TRUE(child<QLineEdit>(&f, "Campo1")->isReadOnly());
        EXPECT_EQ(ui::controlColor(child<QWidget>(&f, "Campo1")), ui::silver());
        // Campo3 is a combo, so the cast yields null and only its colour is checked. The edits
        // must also be read-only outside insert and edit.
        for (int i = 2; i <= 17; ++i) {
            QWidget* w = f.findChild<QWidget*>(QStringLiteral("Campo%1").arg(i));
            ASSERT_NE(w, nullptr) << i;
            EXPECT_EQ(ui::controlColor(w), e.campos ? ui::white() : ui::silver()) << i;
            if (auto* l = qobject_cast<QLineEdit*>(w)) {
                EXPECT_EQ(l->isReadOnly(), !e.campos) << i;
            }
        }
    };
    confere({"vazio", "Convênios", true, false, false, true, false, true});
    insere("001", "A");
    // The row was written behind the form's back, so the set has to be reopened to see it. The
    // buttons are then brought up to date by the state button clicked below.
    f.cdsDados().close();
    f.cdsDados().open();
    click(&f, "AtivaDesativaBotoes");
    confere({"com linhas", "Convênios", true, false, true, true, false, true});
    click(&f, "Botao_Incluir");
    confere({"incluindo", "Convênios - Incluindo", false, true, false, false, true, false});
    // Alterar is disabled during an insert, so the insert must be cancelled before the edit can
    // begin.
    click(&f, "Botao_Cancelar");
    click(&f, "Botao_Alterar");
    confere({"alterando", "Convênios - Alterando", false, true, false, false, true, false});
    EXPECT_TRUE(focused(&f, "Campo2"));
    click(&f, "Botao_Cancelar");
    confere({"de volta", "Convênios", true, false, true, true, false, true});
}

// What the main menu's item reaches in the form: the set it reopens and the
// hidden state button it clicks.
TEST_F(Convenios, TheMenuReopensTheSetAndRunsTheStateRoutine) {
    TFrm_Convenios f(nullptr);
    // Both objects are looked up by their object names and through the form's children, so
    // renaming either one breaks this path.
    auto* ds = f.findChild<dataset::DataSet*>(QStringLiteral("cdsDados"));
    auto* botao = f.findChild<QAbstractButton*>(QStringLiteral("AtivaDesativaBotoes"));
    ASSERT_NE(ds, nullptr);
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(ds, &f.cdsDados());
    // isHidden tells that the button itself was hidden; isVisible would be false for every child
    // here, as the form is not shown yet.
    EXPECT_TRUE(botao->isHidden());
    EXPECT_FALSE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
    // Stored after the form was built on an empty table, so only the reopening and the click can
    // enable Alterar.
    insere("004", "NOVO");
    ds->close();
    ds->open();
    botao->click();
    f.show();
    EXPECT_TRUE(child<QPushButton>(&f, "Botao_Alterar")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(&f, "Campo2")->text(), QStringLiteral("NOVO"));
    EXPECT_TRUE(focused(&f, "Botao_Incluir"));
}

TEST_F(Convenios, IncrementalSearchOnTheClickedColumn) {
    insere("001", "PREFEITURA");
    insere("002", "CAMARA");
    insere("003", "FUNDO");
    TFrm_Convenios f(nullptr);
    f.show();
    auto* grid = child<ui::DBGrid>(&f, "DBGrid1");
    EXPECT_EQ(grid->columns(), 17);
    EXPECT_EQ(child<QLabel>(&f, "LProcura")->text(), QStringLiteral("Informe"));

    // Before any title: the search cannot run.
    type(&f, "PROCURA", QStringLiteral("C"));
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Tipo de Informação incompatível com campo selecionado")});
    EXPECT_EQ(child<QLineEdit>(&f, "PROCURA")->text(), QString());
    dialogs_->shown.clear();

    // Column 1 is the agreement's name. The click picks the column to search, adds its title to
    // the label and marks it white, while the other columns are silver.
    f.search()->titleClick(1);
    EXPECT_EQ(child<QLabel>(&f, "LProcura")->text(), QStringLiteral("Informe Convênio"));
    EXPECT_EQ(grid->columnColor(1), ui::white());
    EXPECT_EQ(grid->columnColor(0), ui::silver());
    // The names sort as CAMARA, FUNDO, PREFEITURA. "C" and "F" hit the beginning of a name; no
    // name begins with "G", so the next greater one is shown, PREFEITURA; "PZ" sorts after all
    // three and ends on the last, again "001".
    const struct {
        const char* texto;
        const char* codigo;
    } casos[] = {{"C", "002"}, {"F", "003"}, {"G", "001"}, {"PZ", "001"}};
    for (const auto& c : casos) {
        type(&f, "PROCURA", QString::fromLatin1(c.texto));
        EXPECT_EQ(valor(f, "COD_CONVENIO"), QString::fromLatin1(c.codigo)) << c.texto;
        // The edits of the page must follow the record the search moved to.
        EXPECT_EQ(child<QLineEdit>(&f, "Campo2")->text(), valor(f, "CONVENIO"));
    }
    // Enter in the search edit chooses nothing: the record shown stays.
    QTest::keyClick(child<QWidget>(&f, "PROCURA"), Qt::Key_Return);
    EXPECT_EQ(valor(f, "COD_CONVENIO"), QStringLiteral("001"));
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << mostrados().toStdString();
}

}  // namespace

}  // namespace test_Convenios
