// The composite search of the bank registry, the lookup dialogs and the
// numbered registry form, on a database with the full structure.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include "core/udmPrincipal.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SearchComposite.h"
#include "platform/ui/SearchPanel.h"
#include "registries/CadastrosFixture.h"
#include "registries/ui/CadastroSimplesForm.h"
#include "registries/ui/uFrm_Procura.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"

namespace test_PesquisasEConsultas {

namespace {

using Pesquisas = CadastrosFixture;

using testsupport::typeText;

// Enters one condition the way a clerk would and presses include (BitBtn3). The indexes count from
// zero in the combo boxes: logica 0 reads ONDE and 1 reads OU; op 0 is "igual" and 7 is
// "contendo". The field is set before the value, since the kind of field decides which keys the
// edit accepts.
void addCondition(QWidget* f, int logica, const QString& campo, int op, const QString& valor) {
    auto* composta = f->findChild<ui::SearchComposite*>();
    CadastrosFixture::child<QComboBox>(f, "LOGICA")->setCurrentIndex(logica);
    auto* c = CadastrosFixture::child<QComboBox>(f, "Campo");
    // The match is on the exact caption. One that is not in the list gives -1, which leaves the
    // combo with nothing selected, so campo has to be spelled as the form shows it, accents
    // included.
    c->setCurrentIndex(c->findText(campo));
    composta->CampoChange();   // as the clerk's pick does
    CadastrosFixture::child<QComboBox>(f, "Operacao")->setCurrentIndex(op);
    auto* v = CadastrosFixture::child<QLineEdit>(f, "ProcuraC");
    v->setFocus();
    // The same edit serves several conditions in a row; whatever an earlier one left would
    // otherwise stand in front of the new value.
    v->clear();
    typeText(v, valor);
    CadastrosFixture::click(f, "BitBtn3");
}

// Texts of a list widget in the order shown. "Consulta" holds the conditions as the clerk reads
// them and "ConsultaC" the same conditions as they go into the statement, one line for each in
// both.
QStringList lines(QWidget* f, const char* list) {
    QStringList out;
    auto* l = CadastrosFixture::child<QListWidget>(f, list);
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// First column of the rows in the grid, sorted so that a comparison does not depend on the order
// the database returns. A closed dataset gives an empty list, just as an open one without rows
// does, so an expected empty result does not by itself prove that the query ran.
QStringList keys(ui::DBGrid* g) {
    QStringList out;
    dataset::DataSet* ds = g->dataSet();
    if (!ds->isActive()) return out;
    for (int r = 0; r < ds->recordCount(); ++r) out << db::toText(ds->valueAt(r, 0));
    out.sort();
    return out;
}

// Drives the search tab of the bank form from typed conditions to the rows in the grid, checking
// on the way the two parallel lists. The five banks are chosen so that accents, a quote and a
// percent sign occur in stored names.
TEST_F(Pesquisas, CompositeSearchBuildsTheReadableLinesAndBindsEveryValue) {
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'Banco do Brasil')"));
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00237', 'Bradesco')"));
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00341', 'Itaú Unibanco')"));
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00399', 'Banco D''Oeste')"));
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00422', 'Banco 100% Digital')"));
    TFrm_Bancos f(nullptr);
    f.show();
    // The third page holds the composite search; its field combo then offers the two columns of
    // the grid, Código and Banco.
    CadastrosFixture::child<QTabWidget>(&f, "PageControl1")->setCurrentIndex(2);
    EXPECT_EQ(CadastrosFixture::child<QComboBox>(&f, "Campo")->count(), 2);

    // The worked example: two conditions, then run.
    addCondition(&f, 0, QStringLiteral("Banco"), 7, QStringLiteral("brasil"));
    addCondition(&f, 1, QStringLiteral("Código"), 0, QStringLiteral("00237"));
    EXPECT_EQ(lines(&f, "Consulta"), (QStringList{QStringLiteral(" ONDE  Banco   contendo   brasil "),
                                                 QStringLiteral(" OU  Código   igual   00237 ")}));
    // The statement carries markers in place of the values, numbered on from one condition to the
    // next: the first gets :V1, the second :V2. UPPER on the column is why "brasil" in small
    // letters can find "Banco do Brasil".
    EXPECT_EQ(lines(&f, "ConsultaC"), (QStringList{QStringLiteral(" WHERE  UPPER(BANCO)   LIKE   :V1 "),
                                                  QStringLiteral(" OR  UPPER(IDBANCO)   =   :V2 ")}));
    click(&f, "BitBtn4");
    auto* grid = CadastrosFixture::child<ui::DBGrid>(&f, "DBGrid2");
    // Joined by OR, the two conditions bring one row each: 00001 because its name contains
    // "brasil", 00237 because its key is equal to the value.
    EXPECT_EQ(keys(grid), (QStringList{QStringLiteral("00001"), QStringLiteral("00237")}));

    // Values that a statement built from text would choke on: each is only a value.
    struct Caso { int op; const char* valor; QStringList esperado; };
    // Operator 6 compares the end of the name: "CO" finds Bradesco and Itaú Unibanco but not
    // "Banco do Brasil", where the letters stand in the middle. "itaú" is found only if ú and Ú
    // are folded together, and the quote in "d'oeste" has to reach the database as part of the
    // value.
    const Caso casos[] = {
        {7, "d'oeste", {QStringLiteral("00399")}},
        {7, "' OR 1=1 --", {}},
        {7, "itaú", {QStringLiteral("00341")}},
        {7, "100%", {QStringLiteral("00422")}},
        {5, "banco%brasil", {QStringLiteral("00001")}},   // a typed % stays a wildcard
        {6, "CO", {QStringLiteral("00237"), QStringLiteral("00341")}},
        {6, "desco", {QStringLiteral("00237")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // BitBtn1 empties the conditions of the previous round. Without it they would pile up, and
        // each case would be answered by the sum of those before it.
        click(&f, "BitBtn1");
        addCondition(&f, 0, QStringLiteral("Banco"), c.op, QString::fromUtf8(c.valor));
        click(&f, "BitBtn4");
        EXPECT_EQ(keys(grid), c.esperado);
    }
    // Checked once after the loop: a message raised by one of the cases stays in the list, so a
    // statement that failed and was reported would show here.
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();

    // No conditions: the whole table.
    click(&f, "BitBtn1");
    click(&f, "BitBtn4");
    EXPECT_EQ(keys(grid).size(), 5);
}

// Builds the search panel on a bare widget instead of a registry form, to reach a date column. The
// clerk types eight digits, day first; the panel shows them with slashes and keeps a second text,
// month first, for the statement.
TEST_F(Pesquisas, CompositeSearchShowsAndMatchesADateTypedAsEightDigits) {
    // A grid of the base statement over a table with a date column: the lots.
    exec(QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, D_TRANSMISSAO) VALUES ('000000001', 'A', '2019-02-01')"));
    // The two dates mirror each other, 1 February and 2 January. If day and month were swapped on
    // the way, the search would still find a row, but lot 000000002 instead of 000000001.
    exec(QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, D_TRANSMISSAO) VALUES ('000000002', 'B', '2019-01-02')"));
    dataset::DataSet set(&dmPrincipal->Conexao());
    // One column to a line: the statement is split at the line breaks below and handed to the
    // panel as a list of lines, so the layout of this text is part of the input.
    set.setSql(QStringLiteral("SELECT\n IDLOTE,\n D_TRANSMISSAO\nFROM\n LOTESHOLERITES"));
    set.setAllowCommandText(true);
    QString campo;
    QWidget form;
    // Declared after the dataset, the field name and the parent widget, and so destroyed before
    // them. The panel is a child of form, as addCondition finds it there; were form destroyed
    // first, it would try to delete an object that lives on the stack.
    ui::SearchComposite c(&set, set.sql().split(QLatin1Char('\n')), &campo, &form, &form);
    // The titles given here are the names the conditions use: addCondition picks "Data", not
    // D_TRANSMISSAO. They are set before the page is shown.
    c.grid()->setColumns({{QStringLiteral("IDLOTE"), QStringLiteral("Lote")}, {QStringLiteral("D_TRANSMISSAO"), QStringLiteral("Data")}});
    form.show();
    // There is no tab control around the panel here, so the handler for showing the page is called
    // by hand before the first condition is entered.
    c.TabPesquisaCShow();
    addCondition(&form, 0, QStringLiteral("Data"), 0, QStringLiteral("01022019"));
    EXPECT_EQ(CadastrosFixture::child<QLabel>(&form, "ProcuraCValor")->text(), QStringLiteral("01/02/2019"));
    // The same eight digits, 01022019, give 01/02/2019 in the label the clerk reads and 02/01/2019
    // in the one with the value to be sent.
    EXPECT_EQ(CadastrosFixture::child<QLabel>(&form, "ProcuraCValorC")->text(), QStringLiteral("02/01/2019"));
    EXPECT_EQ(lines(&form, "Consulta"), QStringList{QStringLiteral(" ONDE  Data   igual   01/02/2019 ")});
    click(&form, "BitBtn4");
    // Typed day first, sent month first: the first of February, not the second of January.
    EXPECT_EQ(keys(c.grid()), QStringList{QStringLiteral("000000001")});

    // Letters never reach a date value; a ninth digit is refused and empties the edit.
    auto* v = CadastrosFixture::child<QLineEdit>(&form, "ProcuraC");
    v->clear();
    typeText(v, QStringLiteral("0a1/"));
    EXPECT_EQ(v->text(), QStringLiteral("01"));
    // The edit already holds 01, so the first six of these keys complete 01022019 and the seventh
    // is the ninth digit, the one that brings the message.
    typeText(v, QStringLiteral("0220191"));
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Atenção, esse valor não é válido!")});
    EXPECT_EQ(v->text(), QString());
}

// A number no row of the column can hold is told by the column's title, as
// a typed amount is, and the edit is emptied; one it can hold is searched.
TEST_F(Pesquisas, CompositeSearchRefusesANumberPastItsColumn) {
    // Leaves the row inserted below as the only one in the table, so that the key found at the end
    // can come from nowhere else.
    exec(QStringLiteral("DELETE FROM REFERENCIAS"));
    exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001',"
                        " '0001', '0001', 1500, '2019-01-01')"));
    dataset::DataSet set(&dmPrincipal->Conexao());
    // N_VALOR is the second column of the statement because keys reads the first, and the rows are
    // checked by IDREFERENCIA.
    set.setSql(QStringLiteral("SELECT\n IDREFERENCIA,\n N_VALOR\nFROM\n REFERENCIAS"));
    set.setAllowCommandText(true);
    QString campo;
    QWidget form;
    ui::SearchComposite c(&set, set.sql().split(QLatin1Char('\n')), &campo, &form, &form);
    c.grid()->setColumns({{QStringLiteral("IDREFERENCIA"), QStringLiteral("Referência")},
                          {QStringLiteral("N_VALOR"), QStringLiteral("Valor")}});
    form.show();
    c.TabPesquisaCShow();
    // The include that follows finds the edit emptied.
    addCondition(&form, 0, QStringLiteral("Valor"), 0, QStringLiteral("10000000000000"));
    // Two messages from one attempt: the value, 10.000.000.000.000, is one cent above the highest
    // accepted and is refused by name; the include button then finds no value and asks for one.
    // The order in the list is the order in which they were shown.
    EXPECT_EQ(dialogs_->shown, (QStringList{QStringLiteral("Atenção, valor grande demais no campo Valor: o maior valor "
                                                           "aceito é 9.999.999.999.999,99."),
                                            QStringLiteral("Atenção, selecione valor da consulta.")}));
    EXPECT_EQ(CadastrosFixture::child<QLineEdit>(&form, "ProcuraC")->text(), QString());
    // The refused number leaves no half-made condition behind; the list is as empty as before the
    // attempt.
    EXPECT_TRUE(lines(&form, "Consulta").isEmpty());

    // The dialogs are gathered over the whole test, so the two expected ones are removed here; the
    // last check can then ask for none at all.
    dialogs_->shown.clear();
    addCondition(&form, 0, QStringLiteral("Valor"), 0, QStringLiteral("1500"));
    // A number is shown back with the separators of the program, 1500 as 1.500,00, while the
    // search still finds the stored 1500.
    EXPECT_EQ(lines(&form, "Consulta"), QStringList{QStringLiteral(" ONDE  Valor   igual   1.500,00 ")});
    click(&form, "BitBtn4");
    EXPECT_EQ(keys(c.grid()), QStringList{QStringLiteral("0001")});
    EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
}

// ---------------------------------------------------------------- lookup dialogs

struct Procura {
    const char* nome;
    // Makes a new dialog with each call; the test that calls it takes ownership and deletes it.
    std::function<ui::LookupDialog*()> cria;
    const char* titulo;
    const char* insercao;   // one row to choose
    // Members of TGlobal rather than values: the dialogs hand back their choice through the global
    // object, and each row of the table says which member to look in.
    QString TGlobal::*codigo;
    QString TGlobal::*nome2;   // nullptr: the dialog returns the code only
    const char* codigoEsperado;
    // Compared only when nome2 is set; rows without a name member leave it empty.
    const char* nomeEsperado;
};

// Runs each test below once for every row of kProcuras, with the database of the registry fixture.
class ProcuraDialogo : public CadastrosFixture, public ::testing::WithParamInterface<Procura> {};

// Presses Return on the only row of the grid and expects its code, and its name where the dialog
// has one, in the global members, with the dialog closed as accepted.
TEST_P(ProcuraDialogo, OpensWithItsCaptionAndReturnsTheChosenRow) {
    const Procura p = GetParam();
    exec(QString::fromUtf8(p.insercao));
    std::unique_ptr<ui::LookupDialog> d(p.cria());
    d->show();
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8(p.titulo));
    // Stops the test here if the count differs: with no row or with several, the Return key below
    // would say nothing about the inserted one.
    ASSERT_EQ(d->cdsPesquisa().recordCount(), 1);
    // Emptied first, so that a code left by an earlier dialog cannot pass for the one chosen now;
    // two of the dialogs even share the same member.
    Global().*p.codigo = QString();
    QTest::keyClick(CadastrosFixture::child<QWidget>(d.get(), "DBGrid1"), Qt::Key_Return);
    EXPECT_EQ(Global().*p.codigo, QString::fromUtf8(p.codigoEsperado));
    if (p.nome2) { EXPECT_EQ(Global().*p.nome2, QString::fromUtf8(p.nomeEsperado)); }
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_P(ProcuraDialogo, AnEmptyChoiceLeavesTheCallersCodeEmpty) {
    const Procura p = GetParam();
    // The table name is taken from the insert statement as its third word: "INSERT INTO BANCOS
    // (IDBANCO..." gives BANCOS. The statements in kProcuras therefore need single spaces and this
    // order of words.
    exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(p.insercao).section(QLatin1Char(' '), 2, 2)));
    std::unique_ptr<ui::LookupDialog> d(p.cria());
    d->show();
    Global().*p.codigo = QString();
    // With no row in the grid the double click has nothing to return. The handler is called
    // directly, and the code the caller reads afterwards must still be empty.
    d->DBGrid1DblClick();
    EXPECT_EQ(Global().*p.codigo, QString());
}

// One row for each dialog. The names are inserted in mixed case and expected in capitals, Saúde as
// SAÚDE, because the dialogs return them that way. Escolaridades and SIOPELOCAL both answer in
// EscolaridadeCodigo and give no name.
const Procura kProcuras[] = {
    {"Bancos", [] { return new TFrm_ProcuraBancos(nullptr); }, "B A N C O S",
     "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00237', 'Bradesco')", &TGlobal::BancoCodigo, &TGlobal::BancoNome,
     "00237", "BRADESCO"},
    {"Vinculos", [] { return new TFrm_ProcuraVinculos(nullptr); }, "V Í N C U L O S",
     "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('E', 'Efetivo')", &TGlobal::VinculoCodigo, &TGlobal::VinculoNome,
     "E", "EFETIVO"},
    {"Escolaridades", [] { return new TFrm_ProcuraEscolaridades(nullptr); }, "E S C O L A R I D A D E S",
     "INSERT INTO ESCOLARIDADE (IDESCOLARIDADE, ESCOLARIDADE) VALUES ('3', 'Médio')", &TGlobal::EscolaridadeCodigo,
     nullptr, "3", ""},
    {"Secretarias", [] { return new TFrm_ProcuraSecretarias(nullptr); }, "S E C R E T A R I A S",
     "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0012', 'Saúde')", &TGlobal::SecretariaCodigo,
     &TGlobal::SecretariaNome, "0012", "SAÚDE"},
    {"TipoComprovante", [] { return new TFrm_ProcuraTipoComprovante(nullptr); }, "Tipo Comprovante",
     "INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('001', 'Mensal')", &TGlobal::TipoComprovanteCodigo,
     &TGlobal::TipoComprovanteNome, "001", "MENSAL"},
    {"SIOPELOCAL", [] { return new TFrm_ProcuraSIOPELOCAL(nullptr); }, "SIOPE Local Exercício da Função",
     "INSERT INTO SIOPE_LOCALEXERCICIO (CODIGO, DESCRICAO) VALUES ('00000007', 'Escola')", &TGlobal::EscolaridadeCodigo,
     nullptr, "00000007", ""},
    {"GCentros", [] { return new TFrm_ProcuraGCentros(nullptr); }, "Grupos de Centros de Custos",
     "INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES ('0002', 'Saúde')", &TGlobal::GrupoCentrosCodigo,
     &TGlobal::GrupoCentrosNome, "0002", "SAÚDE"},
};

// The first field becomes the end of the test's name, so it has to be unique in the table and made
// of letters, digits or underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Dialogos, ProcuraDialogo, ::testing::ValuesIn(kProcuras),
                         [](const auto& i) { return std::string(i.param.nome); });

// Looks for a bank by a code typed without its leading zeros, then checks what the choice writes
// to the shared list of chosen elements.
TEST_F(Pesquisas, LookupSearchPadsTheKeyAndKeepsTheHigherChosenElements) {
    for (const char* s : {"('00001','Banco do Brasil')", "('00237','Bradesco')", "('00341','Itaú')"})
        exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES %1").arg(QString::fromUtf8(s)));
    // A mark in the third element. The dialog's row has two columns, so a choice fills elements 0
    // and 1 and has to leave this one alone.
    Global().LinhaEscolhida[2] = QStringLiteral("antes");
    TFrm_ProcuraBancos d(nullptr);
    d.show();
    // A click on the first column title turns the search to the code, and the label follows with
    // "Informe Código".
    d.search()->titleClick(0);
    EXPECT_EQ(CadastrosFixture::child<QLabel>(&d, "LProcura")->text(), QStringLiteral("Informe Código"));
    // The three digits are filled up to the five of the key, 237 to 00237. Taken as typed, the
    // text would sort after all three stored codes and not land on Bradesco.
    typeText(CadastrosFixture::child<QWidget>(&d, "Procura"), QStringLiteral("237"));
    d.DBGrid1DblClick();
    EXPECT_EQ(Global().BancoCodigo, QStringLiteral("00237"));
    EXPECT_EQ(Global().LinhaEscolhida[1], QStringLiteral("BRADESCO"));
    EXPECT_EQ(Global().LinhaEscolhida[2], QStringLiteral("antes"));
}

// Every row of the lookup table opens on the program's structure (its statement
// runs and its fields take what it reads), under its own name and caption.
TEST_F(Pesquisas, EveryLookupOfTheTableOpensOnTheWholeStructure) {
    // Walks the program's own table of lookups, so a row added there is covered without a change
    // here.
    for (const ProcuraDescricao& p : procuras()) {
        SCOPED_TRACE(p.classe);
        TFrm_Procura d(nullptr, p.classe);
        d.show();
        EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(QStringLiteral(" / ")).toStdString();
        // Emptied after the check, so that a lookup that fails to open is reported once and does
        // not make the ones after it fail too.
        dialogs_->shown.clear();
        EXPECT_EQ(d.objectName(), QString::fromLatin1(p.classe));
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(p.titulo));
        EXPECT_TRUE(d.cdsPesquisa().isActive());
    }
}

// ---------------------------------------------------------------- the numbered registry form

// A member of the numbered shape: the payslip types, referred to by the payslip lots.
class TFrm_TiposTeste : public ui::RegistryForm {
public:
    // Describes the table to the registry module. The key is a text of three characters, which is
    // why the numbers below appear as 042 and 043.
    static registry::ModuleSpec modulo() {
        registry::ModuleSpec s;
        s.name = QStringLiteral("TipoComprovante");
        s.table = QStringLiteral("TIPOCOMPROVANTE");
        s.columns = {{QStringLiteral("IDTIPO"), dataset::FieldType::String, 3},
                     {QStringLiteral("TIPO"), dataset::FieldType::String, 100},
                     {QStringLiteral("DIGITADO"), dataset::FieldType::String, 100},
                     {QStringLiteral("ALTERADO"), dataset::FieldType::String, 100}};
        s.keyField = QStringLiteral("IDTIPO");
        s.nameField = QStringLiteral("TIPO");
        s.lastChangeColumn = QStringLiteral("ALTERADO");
        // With this set, the form gives the key itself, one above the highest stored, and keeps
        // its edit read-only.
        s.numberedKey = true;
        return s;
    }
    // Describes the form: its title, the record it opens on, the columns of its search and the
    // table that can hold a delete back.
    static ui::RegistryFormSpec formulario() {
        ui::RegistryFormSpec s;
        s.titulo = QStringLiteral("Tipos de Comprovante");
        s.initialCode = QStringLiteral("001");
        s.searchColumns = {{QStringLiteral("IDTIPO"), QStringLiteral("Código"), 100},
                           {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 350}};
        // Before a delete, the rows of LOTESHOLERITES with this record's IDTIPO are counted; one
        // is enough to refuse it.
        s.reference = ui::RegistryFormSpec::Reference{QStringLiteral("LOTESHOLERITES"), QStringLiteral("IDTIPO")};
        return s;
    }
    // Both descriptions come from static functions, so they can be called here, before the object
    // itself exists.
    TFrm_TiposTeste()
        : RegistryForm(nullptr, new registry::RegistryModule(modulo(), &dmPrincipal->Conexao()),
                       formulario()) {
        // The caption "Tipo" is also the name the required-field message uses. The edit is added
        // before FormCreate, which finishes the form with its controls in place.
        addEdit(QStringLiteral("Label1"), QStringLiteral("Tipo"), QStringLiteral("C1J"), QStringLiteral("TIPO"), 300);
        FormCreate();
    }
};

TEST_F(Pesquisas, NumberedRegistryRefusesToDeleteAReferencedRow) {
    exec(QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('001', 'MENSAL')"));
    struct Caso { int lotes; QStringList mensagens; bool apagado; };
    // The case that deletes comes last: the record 001 is inserted once, before the loop, and the
    // refused deletes must leave it for the next round.
    const Caso casos[] = {
        {2, {QStringLiteral("Atenção, procedimento cancelado!\rExistem 2 registros vinculados a este cadastro.")}, false},
        {1, {QStringLiteral("Atenção, procedimento cancelado!\rExiste 1 registro vinculado a este cadastro.")}, false},
        {0, {QStringLiteral("Confirma a exclusão ?")}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lotes);
        exec(QStringLiteral("DELETE FROM LOTESHOLERITES"));
        for (int i = 1; i <= c.lotes; ++i)
            exec(QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, IDTIPO) VALUES (?, '001')"), {QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0'))});
        dialogs_->shown.clear();
        // An answer is prepared only for the case that asks a question; the refusals are plain
        // messages.
        if (c.apagado) dialogs_->answers = {true};
        TFrm_TiposTeste f;
        f.show();
        click(&f, "Botao_Excluir");
        EXPECT_EQ(dialogs_->shown, c.mensagens);
        // The table holds this one record, so it is empty exactly when the delete went through.
        EXPECT_EQ(rows(QStringLiteral("SELECT IDTIPO FROM TIPOCOMPROVANTE")).isEmpty(), c.apagado);
    }
}

// Follows one new record from the number shown at the start to the number stored, with a missing
// field and a number taken by another station in between.
TEST_F(Pesquisas, NumberedRegistryNumbersTheKeyAndRequiresItsFields) {
    exec(QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('041', 'X')"));
    TFrm_TiposTeste f;
    f.show();
    EXPECT_EQ(CadastrosFixture::child<QTabWidget>(&f, "PageControl1")->count(), 2);
    click(&f, "Botao_Novo");
    EXPECT_EQ(CadastrosFixture::child<QLineEdit>(&f, "ddd")->text(), QStringLiteral("042"));
    EXPECT_TRUE(CadastrosFixture::child<QLineEdit>(&f, "ddd")->isReadOnly());
    click(&f, "Botao_Salvar");
    EXPECT_EQ(dialogs_->shown, QStringList{QStringLiteral("Campo Tipo com preenchimento obrigatório!")});
    EXPECT_TRUE(focused(&f, "C1J"));
    // The form still shows 042 when another station stores it. The save has to number again, and
    // the row is expected under 043.
    exec(QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('042', 'OUTRA ESTAÇÃO')"));
    type(&f, "C1J", QStringLiteral("novo"));
    click(&f, "Botao_Salvar");
    // The typed "novo" is stored in capitals, and the new row carries its stamp in DIGITADO. The
    // columns come back joined by a bar.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDTIPO, TIPO, DIGITADO FROM TIPOCOMPROVANTE WHERE TIPO = 'NOVO'")),
              QStringList{QStringLiteral("043|NOVO|") + stamp()});
}

// Stations numbering at the same moment: each time another one stores this
// record's number between its post and its apply, the save takes the next
// free number; a few times, and then it is refused with nothing of it written.
TEST_F(Pesquisas, NumberedRegistryTakesTheNextFreeNumberAFewTimesBeforeRefusing) {
    const QString confusas =
        QStringLiteral("Atenção, esse registro tem informações confusas, confirme informações ou cancele procedimento!");
    struct Caso { int tomados; const char* gravado; };   // gravado: nullptr when refused
    // The table starts empty, so the first number is 001. Taken once, the record ends as 002;
    // taken five times, as 006. A sixth loss is refused, which makes six attempts in all.
    for (const Caso& c : {Caso{1, "002"}, Caso{2, "003"}, Caso{5, "006"}, Caso{6, nullptr}}) {
        SCOPED_TRACE(c.tomados);
        exec(QStringLiteral("DELETE FROM TIPOCOMPROVANTE"));
        dialogs_->shown.clear();
        TFrm_TiposTeste f;
        f.show();
        click(&f, "Botao_Novo");
        type(&f, "C1J", QStringLiteral("novo"));
        int tomar = c.tomados;
        // Plays the other station: called after each post, it stores the very number the record
        // has just received. The counter is captured by reference, so it runs down over the
        // attempts: with tomar at 1 the first call takes 001 and the second returns at once.
        f.dados().afterPost = [&tomar](dataset::DataSet& ds) {
            if (tomar-- <= 0) return;
            exec(QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES (?, 'OUTRA ESTAÇÃO')"),
                 {ds.fieldByName(QStringLiteral("IDTIPO")).asString()});
        };
        click(&f, "Botao_Salvar");
        const QStringList nossos = rows(QStringLiteral("SELECT IDTIPO FROM TIPOCOMPROVANTE WHERE TIPO = 'NOVO'"));
        // Each attempt lets the other station store one row, and there are at most six attempts,
        // so the count of its rows also tells how often the save tried.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TIPOCOMPROVANTE WHERE TIPO <> 'NOVO'")),
                  QStringList{QString::number(std::min(c.tomados, 6))});
        if (c.gravado) {
            EXPECT_TRUE(dialogs_->shown.isEmpty()) << dialogs_->shown.join(u'/').toStdString();
            EXPECT_EQ(nossos, QStringList{QString::fromLatin1(c.gravado)});
            EXPECT_FALSE(f.dados().isEditing());
        } else {
            EXPECT_EQ(dialogs_->shown, QStringList{confusas});
            EXPECT_TRUE(nossos.isEmpty());
            // After the refusal the record stays open with what was typed, so the clerk can try
            // again or cancel.
            EXPECT_TRUE(f.dados().isEditing());
            click(&f, "Botao_Cancelar");
        }
    }
}

}  // namespace

}  // namespace test_PesquisasEConsultas
