/*
 * Builds and runs the employee registry form: the tabbed pages are created in code over the
 * datasets of TdmServidores, which hold the employee row, the row of the working period,
 * dependants, leaves, maternity leaves and postings. The constructor checks the schema, builds the
 * pages, decides whether the payroll is open and opens an empty record; button handlers then move
 * the datasets between browsing, inserting and editing. Saving first moves typed text into the
 * fields, then lets dm().Salva use the checks and the write given to it as callables. Controls are
 * looked up by object name, and lookup answers, payroll period and CamposOk travel through
 * Global().
 */
#include "employees/ui/uFrm_Servidores.h"

#include <QButtonGroup>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "core/schema/SchemaUpdate.h"
#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "employees/CalculoServidor.h"
#include "employees/CodigosLegais.h"
#include "employees/RegrasServidores.h"
#include "employees/udmServidores.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordSave.h"
#include "registries/ui/AbaImportacao.h"
#include "registries/ui/uFrm_Orgaos.h"
#include "rules/Periodos.h"

TFrm_Servidores* Frm_Servidores = nullptr;

using dataset::DataSet;
using dataset::State;

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

// Texts with accents have to come through here: fromLatin1 would turn each two-byte UTF-8 letter
// into two wrong characters. Object and field names are plain ASCII, so they use fromLatin1 or
// QStringLiteral.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The initial code is the same one the constructor and Botao_CancelarClick open to show an empty
// record. The spec keeps the address of CampoPesquisaComposta, not its text, so that string has to
// exist for as long as a form may use it.
ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Servidores");
    s.clientSize = QSize(1220, 580);
    s.initialCode = QStringLiteral("00000000");
    s.searchPad = 8;
    s.searchReadOnce = true;
    s.searchColumns = {{QStringLiteral("IDSERVIDOR"), S("Matrícula"), 80},
                       {QStringLiteral("SERVIDOR"), QStringLiteral("Servidor"), 380},
                       {QStringLiteral("D_ADMISSAO"), S("Dt. Admissão"), 90},
                       {QStringLiteral("CPF"), QStringLiteral("C P F"), 120},
                       {QStringLiteral("PISPASEP"), QStringLiteral("P I S P A S E P"), 120}};
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}

const QStringList kSimNao{QStringLiteral("S"), QStringLiteral("N")};

const QString kPrimeiroAlterarServidor = S("Atenção, primeiro clique em alterar o Servidor");
const QString kSelecioneExclusao = S("Atenção, selecione registro para exclusão!");
const QString kConfirmaExclusao = S("Confirma a exclusão ?");
const QString kExclusaoCancelada = S("Atenção, exclusão cancelada!");

// A caption above its control, in a grid cell pair (row: caption, row + 1: control).
QLabel* rotulo(QWidget* page, const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, page);
    l->setObjectName(nome);
    return l;
}

// The object name is more than a label: handlers find the control by it, and on the dependants'
// page its first letter decides when it can be edited. A width of 0 or less leaves the size to the
// layout.
ui::DBEdit* edit(QWidget* page, const QString& nome, DataSet* ds, const QString& campo, int largura) {
    auto* e = new ui::DBEdit(page);
    e->setObjectName(nome);
    e->setUpperCase(true);
    e->setDataField(ds, campo);
    if (largura > 0) e->setFixedWidth(largura);
    return e;
}

// A derived value or a name from another table: silver, read-only, out of the tab order.
ui::DBEdit* somenteLeitura(QWidget* page, const QString& nome, DataSet* ds, const QString& campo, int largura) {
    // The lock set here holds on the dependants' page too, because Botao_AtivaDesativa2Click
    // changes only names that begin with A or B.
    ui::DBEdit* e = edit(page, nome, ds, campo, largura);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    ui::setControlColor(e, ui::silver());
    return e;
}

// itens are the texts shown and valores the texts stored, matched by position. Callers pass
// valores only for the legal code lists, whose captions differ from the stored code.
ui::DBComboBox* combo(QWidget* page, const QString& nome, DataSet* ds, const QString& campo, const QStringList& itens,
                      const QStringList& valores = {}, int largura = 0) {
    auto* c = new ui::DBComboBox(page);
    c->setObjectName(nome);
    c->setDataField(ds, campo);
    c->setItems(itens, valores);
    if (largura > 0) c->setFixedWidth(largura);
    return c;
}

QPushButton* botaoPequeno(QWidget* page, const QString& nome, const QString& legenda, const QString& dica) {
    auto* b = new QPushButton(legenda, page);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setFixedWidth(34);
    return b;
}

// Places a caption over its control at (row, col) of a grid.
void par(QGridLayout* g, int linha, int coluna, QWidget* legenda, QWidget* controle, int colunas = 1) {
    // A refusal names the field by the caption above it.
    if (auto* l = qobject_cast<QLabel*>(legenda)) l->setBuddy(controle);
    // Each pair fills rows linha and linha + 1, so the tables below count their rows in twos:
    // linha 14 puts the caption in row 14 and the field in row 15, and the next free row is 16.
    // The left alignment keeps a control at its own width when it spans several columns.
    g->addWidget(legenda, linha, coluna, 1, colunas);
    g->addWidget(controle, linha + 1, coluna, 1, colunas, Qt::AlignLeft);
}

// A radio group whose buttons stand for stored values, bound to one field.
class DBRadioGroup : public QGroupBox {
public:
    // bind comes last on purpose. From then on the link may call refresh(), which walks grupo_,
    // and grupo_ is still null until the body has created it.
    DBRadioGroup(const QString& nome, const QString& titulo, DataSet* ds, const QString& campo, const QStringList& itens,
                 const QStringList& valores)
        : QGroupBox(titulo), link_(this, [this] { refresh(); }), valores_(valores) {
        setObjectName(nome);
        auto* v = new QVBoxLayout(this);
        v->setSpacing(0);
        grupo_ = new QButtonGroup(this);
        // The button id is the position in both lists, so itens and valores must have the same
        // order and length. Clicking the third button, id 2, stores valores_[2].
        for (int i = 0; i < itens.size(); ++i) {
            auto* r = new QRadioButton(itens[i], this);
            r->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
            grupo_->addButton(r, i);
            v->addWidget(r);
        }
        // idClicked reports clicks and not setChecked, so refresh() can move the mark without
        // writing the field back.
        connect(grupo_, &QButtonGroup::idClicked, this, [this](int id) { escolhido(id); });
        link_.bind(ds, campo);
    }

private:
    void refresh() {
        const dataset::Field* f = link_.field();
        // No field, or a stored value that no button stands for, gives -1. Button ids start at 0,
        // so then no button is marked.
        const int i = f ? int(valores_.indexOf(f->asString())) : -1;
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the marks are set. Without this the old mark would stay when the new value
        // matches no button.
        grupo_->setExclusive(false);
        for (QAbstractButton* b : grupo_->buttons()) b->setChecked(grupo_->id(b) == i);
        grupo_->setExclusive(true);
    }
    void escolhido(int id) {
        // Only a row being inserted or edited takes a choice; otherwise the stored one shows again.
        if (dataset::Field* f = link_.field(); f && link_.canModify()) f->setAsString(valores_.value(id));
        refresh();
    }
    ui::FieldLink link_;
    QStringList valores_;
    QButtonGroup* grupo_ = nullptr;
};

// The SEFIP category: older rows and imports hold "12 - DEMAIS AGENTE
// PÚBLICO" where the registry stores "12"; such a value shows as the item of
// its code and is stored again only when the clerk chooses another.
class CategoriaSefipCombo : public ui::DBComboBox {
public:
    // extra_ is a second link to the field the base combo is bound to. The base shows values that
    // match an item exactly; this link is there for the values it cannot place.
    CategoriaSefipCombo(QWidget* parent, DataSet* ds, const QString& campo) : ui::DBComboBox(parent), extra_(this, [this] { mostraCodigo(); }) {
        setDataField(ds, campo);
        extra_.bind(ds, campo);
    }

private:
    void mostraCodigo() {
        const dataset::Field* f = extra_.field();
        // An index of 0 or more means the base already found the stored value among the items, and
        // that choice stands.
        if (!f || currentIndex() >= 0) return;
        // The stored text is cut down to its code and that code is searched among the stored
        // values of the items. A code the list does not have leaves the combo without a choice.
        const int i = int(values().indexOf(servidores::CodigoCategoriaSefip(f->asString())));
        if (i < 0) return;
        // Without the blocker, setCurrentIndex would signal a change, and merely showing an old
        // row could be taken for a choice and write to its field.
        const QSignalBlocker calado(this);
        setCurrentIndex(i);
    }
    ui::FieldLink extra_;
};

// The eleven code fields with a lookup ("Pesquisa") and a registry ("Cadastra") button.
struct LinhaCodigo {
    const char* pesquisa;
    const char* legendaP;
    const char* cadastra;
    const char* legendaC;
    const char* procura;   // the lookup's class
    // Points to the global string in which the lookup leaves the chosen code. pesquisaCodigo has
    // it emptied before the search and reads it afterwards.
    QString TGlobal::*devolve;
    bool mensal;           // the field is of the period row
    const char* campo;
    const char* formulario;   // the registry's class
};
// The positions are used as numbers elsewhere: buildInstitucional takes rows 0 to 6,
// buildBancarios row 7 and buildSiope rows 8 to 10. A new row belongs at the end; one put in the
// middle would tie later captions to the wrong fields and buttons.
const LinhaCodigo kCodigos[] = {
    {"SpeedButton1", "&1", "SpeedButton2", "&2", "TFrm_ProcuraCargos", &TGlobal::CargoCodigo, true, "IDCARGO", "TFrm_Cargos"},
    {"SpeedButton3", "&3", "SpeedButton4", "&4", "TFrm_ProcuraCentros", &TGlobal::CentroCodigo, true, "IDCENTRO", "TFrm_Centros"},
    {"SpeedButton5", "&5", "SpeedButton6", "&6", "TFrm_ProcuraFuncoes", &TGlobal::FuncaoCodigo, true, "IDFUNCAO", "TFrm_Funcoes"},
    {"SpeedButton9", "&7", "SpeedButton10", "&8", "TFrm_ProcuraLocacoes", &TGlobal::LocacaoCodigo, true, "IDLOCACAO", "TFrm_Locacoes"},
    {"SpeedButton11", "&9", "SpeedButton12", "&0", "TFrm_ProcuraPCCS", &TGlobal::PCCSCodigo, true, "IDPCCS", "TFrm_PCCS"},
    {"SpeedButton13", "&a", "SpeedButton14", "&b", "TFrm_ProcuraVinculos", &TGlobal::VinculoCodigo, false, "IDVINCULO", "TFrm_Vinculos"},
    {"SpeedButton15", "&c", "SpeedButton16", "&d", "TFrm_ProcuraEscolaridades", &TGlobal::EscolaridadeCodigo, false, "IDESCOLARIDADE", "TFrm_Escolaridades"},
    {"SpeedButton7", "&e", "SpeedButton8", "&f", "TFrm_ProcuraBancos", &TGlobal::BancoCodigo, false, "IDBANCO", "TFrm_Bancos"},
    // The SIOPE place lookup answers in the schooling lookup's variable.
    {"SpeedButton19", "&e", "SpeedButton20", "&f", "TFrm_ProcuraSIOPELOCAL", &TGlobal::EscolaridadeCodigo, false, "SIOPE_CODIGOLOCAL", "TFrm_SIOPE_LocalExercicio"},
    {"SpeedButton22", "&g", "SpeedButton21", "&h", "TFrm_ProcuraCategoriaTipo", &TGlobal::CategoriaTipoCodigo, false, "I_TIPOCATEGORIA", "TFrm_CategoriaTipo"},
    {"SpeedButton23", "&i", "SpeedButton24", "&j", "TFrm_ProcuraCategoriaCodigo", &TGlobal::CategoriaCodigoCodigo, false, "I_CODIGOCATEGORIA", "TFrm_CategoriaCodigo"},
};

// The period-row controls that period "13" and above lock.
const char* const kTravaAcimaDoMensal[] = {"C79", "C80", "C84", "C75", "C76", "C77", "C78", "C81"};

}  // namespace


// ------------------------------------------------------------------ building

TFrm_Servidores::TFrm_Servidores(QWidget* owner)
    : RegistryForm(owner, new TdmServidores(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Servidores"));
    // A database the update has not brought to this version lacks columns
    // that the record reads and that its calculation and save write: the form
    // is not opened on it, and the opener shows why.
    if (schema::lacksLastSteps(*dm().connection()))
        throw std::runtime_error(schema::outdatedDatabaseMessage().toStdString());
    // Set before the module is first used below, so that a message it raises while the form is
    // still being constructed already has a window to appear on.
    dm().aviso = [this](const QString& m) { ui::inform(this, m); };
    // The order of the following calls counts. decideFolha writes to L_FolhaFechada, which build()
    // creates, and sets the FolhaAberta flag that afterStateRoutine reads.
    // travaPeriodoAcimaDoMensal and Botao_Ver_FOTOClick need the controls of the pages to exist as
    // well.
    build();
    decideFolha();
    // The empty record of the working period; its nested rows take the period from it.
    dm().Abre(QStringLiteral("00000000"), Global().MesFolha, Global().AnoFolha);
    FormCreate();
    travaPeriodoAcimaDoMensal();
    Botao_Ver_FOTOClick();
}

TFrm_Servidores::~TFrm_Servidores() = default;

// The cast holds because the constructor gives the base form a TdmServidores and nothing else.
TdmServidores& TFrm_Servidores::dm() const { return static_cast<TdmServidores&>(module()); }

// Returns a reference into Global(), so an assignment through it changes the program-wide flag.
// Botao_ObrigatoriosClick reports through this flag, as it has no return value.
bool& TFrm_Servidores::camposOk() { return Global().CamposOk; }

bool TFrm_Servidores::folhaAberta() const { return Global().FolhaAberta; }

void TFrm_Servidores::build() {
    // The pages are appended in the order of these calls, which is the order of the tabs.
    // buildSiope also connects the lookup and registry buttons of the institutional and bank
    // pages, so it has to follow both; moved ahead of them, it would not find their buttons and
    // would leave them dead.
    buildCadastro();
    buildFinanceiro();
    buildInstitucional();
    buildDependentes();
    buildBancarios();
    buildSefip();
    buildImportacao();
    buildSiope();
    buildDependentesImportacao();
    buildMenus();

    substituiClique("Botao_Novo", &TFrm_Servidores::Botao_NovoClick);
    substituiClique("Botao_Salvar", &TFrm_Servidores::Botao_SalvarClick);
    substituiClique("Botao_Alterar", &TFrm_Servidores::Botao_AlterarClick);
    substituiClique("Botao_Cancelar", &TFrm_Servidores::Botao_CancelarClick);
    substituiClique("Botao_Excluir", &TFrm_Servidores::Botao_ExcluirClick);

    // Pages are told apart by object name, so moving or hiding a tab does not break this. The
    // index is -1 when no tab is current, and widget() then gives null.
    connect(pageControl(), &QTabWidget::currentChanged, this, [this](int i) {
        QWidget* page = pageControl()->widget(i);
        if (!page) return;
        ui::runGuarded(this, [&] {
            if (page->objectName() == QLatin1String("TabCadastro")) Botao_Ver_FOTOClick();
            else if (page->objectName() == QLatin1String("TabSheet3")) TabSheet3Show();
        });
    });
}

// The frame wires its buttons to its own handlers; this form's do more, so
// their clicks go here instead.
void TFrm_Servidores::substituiClique(const char* botao, void (TFrm_Servidores::*handler)()) {
    auto* b = findChild<QPushButton*>(QString::fromLatin1(botao));
    if (!b) return;
    // Cuts every connection from this button to the form, whoever made it. A handler connected
    // earlier with ligaBotao would be lost too, so this must be the first step for a button.
    QObject::disconnect(b, nullptr, this, nullptr);
    ligaBotao(botao, handler);
}

void TFrm_Servidores::ligaBotao(const char* nome, void (TFrm_Servidores::*handler)()) {
    // A name that is not found is passed over silently. The button must therefore have its object
    // name and already sit below this form when this runs; otherwise it would appear on the page
    // and do nothing when clicked.
    auto* b = findChild<QPushButton*>(QString::fromLatin1(nome));
    if (!b) return;
    connect(b, &QPushButton::clicked, this, [this, handler] { ui::runGuarded(this, [&] { (this->*handler)(); }); });
}

void TFrm_Servidores::buildCadastro() {
    QGridLayout* g = cadastroLayout();
    QWidget* page = findChild<QWidget*>(QStringLiteral("TabCadastro"));
    // New controls need the widget that owns the grid as their parent, and that may be a widget
    // inside TabCadastro. The page itself serves only when the layout has no widget yet.
    QWidget* host = g->parentWidget() ? g->parentWidget() : page;
    DataSet* s = &dados();
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(1);
    // Rows are even because par() uses two grid rows for each entry. The names that end in J here
    // are repeated in kObrigatorios of Botao_ObrigatoriosClick, which skips a name it cannot find:
    // renaming such an edit in one place alone would silently end its check for being filled in.
    struct Campo {
        int linha, coluna, colunas;
        const char* nome;
        const char* legenda;
        const char* campo;
        int largura;
    };
    // Rows of caption-over-field pairs; the photo takes the last column.
    const Campo campos[] = {
        {0, 0, 1, "K1", "Matrícula", "IDSERVIDOR", 90},
        {0, 1, 4, "C1J", "Servidor", "SERVIDOR", 420},
        {0, 5, 1, "C100J", "Admissão", "D_ADMISSAO", 90},
        {2, 0, 1, "C2J", "C P F", "CPF", 110},
        {2, 1, 1, "C3J", "P I S / P A S E P", "PISPASEP", 110},
        {2, 2, 1, "C4", "Data PIS/PASEP", "D_PISPASEP", 90},
        {2, 3, 1, "C5J", "Nascimento", "D_NASCIMENTO", 90},
        {4, 0, 1, "C6", "RG", "RG", 110},
        {4, 1, 1, "C7", "Órgão Expedidor", "RGORGAO", 110},
        {4, 2, 1, "C8", "UF", "RGUF", 40},
        {4, 3, 1, "C9", "Expedido em", "D_RG", 90},
        {4, 4, 1, "C10J", "Título de Eleitor", "TITULO", 160},
        {4, 5, 1, "C11", "Seção", "TITULOSECAO", 50},
        {4, 6, 1, "C12", "Zona", "TITULOZONA", 50},
        {6, 0, 1, "C13", "DDD", "DDD_FONE", 40},
        {6, 1, 1, "C14", "Fone", "FONE", 110},
        {6, 2, 1, "C15", "DDD", "DDD_CELULAR", 40},
        {6, 3, 1, "C16", "Celular", "CELULAR", 110},
        {6, 4, 3, "C23", "E-mail", "EMAIL", 300},
        {8, 0, 1, "C17", "C E P", "CEP", 90},
        {8, 1, 3, "C18", "Endereço", "ENDERECO", 330},
        {8, 4, 1, "C24", "Número", "NUMERO", 70},
        {8, 5, 2, "C19", "Complemento", "COMPLEMENTO", 200},
        {10, 0, 2, "C20", "Bairro", "BAIRRO", 220},
        {10, 2, 2, "C21", "Cidade", "CIDADE", 220},
        {10, 4, 1, "C22", "UF", "UF", 40},
        {12, 0, 3, "C25J", "Mãe", "MAE", 330},
        {12, 3, 4, "C26", "Pai", "PAI", 330},
        {14, 0, 3, "C27", "Naturalidade", "NATURALIDADE", 330},
        {14, 3, 1, "C28", "UF", "NATURALIDADEUF", 40},
    };
    for (const Campo& c : campos) {
        const QString nome = QString::fromLatin1(c.nome);
        par(g, c.linha, c.coluna, rotulo(host, QStringLiteral("Label") + nome, S(c.legenda)),
            edit(host, nome, s, QString::fromLatin1(c.campo), c.largura), c.colunas);
    }
    // Sex and marital status keep their sky blue in every state (outside the naming rule).
    auto* sexo = combo(host, QStringLiteral("DBComboBox1"), s, QStringLiteral("SEXO"), {QStringLiteral("M"), QStringLiteral("F")}, {}, 60);
    auto* civil = combo(host, QStringLiteral("DBComboBox2"), s, QStringLiteral("ESTADOCIVIL"),
                        {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("V")}, {}, 60);
    ui::setControlColor(sexo, ui::skyBlue());
    ui::setControlColor(civil, ui::skyBlue());
    par(g, 2, 4, rotulo(host, QStringLiteral("LabelSexo"), QStringLiteral("Sexo")), sexo);
    par(g, 2, 5, rotulo(host, QStringLiteral("LabelEstadoCivil"), QStringLiteral("Estado Civil")), civil);

    // The linked bonds: shown only; their "..." buttons are the one way to change them.
    auto ligado = [&](int coluna, const char* nomeEdit, const char* legenda, const char* campo, const char* botao) {
        // par() places a single widget, so the edit and its button are wrapped in one without
        // margins. The edit takes no typing; the value arrives through vinculo().
        auto* linha = new QWidget(host);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        h->addWidget(somenteLeitura(linha, QString::fromLatin1(nomeEdit), s, QString::fromLatin1(campo), 80));
        h->addWidget(botaoPequeno(linha, QString::fromLatin1(botao), QStringLiteral("..."), QStringLiteral("Pesquisa")));
        par(g, 14, coluna, rotulo(host, QStringLiteral("Label") + QString::fromLatin1(nomeEdit), S(legenda)), linha);
    };
    ligado(4, "DBEdit17", "Vínculo Principal", "VINCULO_PRINCIPAL", "SpeedButton17");
    ligado(5, "DBEdit25", "Pagador Pensão", "ORIGEM_PENSAO", "SpeedButton25");
    ligaBotao("SpeedButton17", &TFrm_Servidores::SpeedButton17Click);
    ligaBotao("SpeedButton25", &TFrm_Servidores::SpeedButton25Click);

    // The photo.
    auto* foto = new QWidget(host);
    auto* fv = new QVBoxLayout(foto);
    fv->setContentsMargins(0, 0, 0, 0);
    Image1 = new ui::DBImage(foto);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setDataField(s, QStringLiteral("B_FOTO"));
    Image1->setFixedSize(150, 170);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    fv->addWidget(Image1);
    auto* inserir = new QPushButton(QStringLiteral(" Escolha Foto     "), foto);
    inserir->setObjectName(QStringLiteral("Botao_Inserir_Foto"));
    fv->addWidget(inserir);
    auto* ver = new QPushButton(QStringLiteral("Ver Foto"), foto);
    ver->setObjectName(QStringLiteral("Botao_Ver_FOTO"));
    ver->hide();
    fv->addStretch(1);
    g->addWidget(foto, 0, 7, 12, 1, Qt::AlignTop | Qt::AlignRight);
    ligaBotao("Botao_Inserir_Foto", &TFrm_Servidores::Botao_Inserir_FotoClick);
    ligaBotao("Botao_Ver_FOTO", &TFrm_Servidores::Botao_Ver_FOTOClick);

    // Only prepared here: decideFolha gives it its text, and afterStateRoutine shows or hides it.
    // Row 16 is the first one free below the pairs that start in row 14.
    L_FolhaFechada = new QLabel(host);
    L_FolhaFechada->setObjectName(QStringLiteral("L_FolhaFechada"));
    L_FolhaFechada->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    L_FolhaFechada->hide();
    g->addWidget(L_FolhaFechada, 16, 0, 1, 8);
    // The empty column 8 takes the spare width of a wide window, which keeps the fields and the
    // photo together on the left.
    g->setColumnStretch(8, 1);

    // The audit edits of the frame carry this form's names.
    if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("DBEdit1"))) e->setObjectName(QStringLiteral("DBEdit12"));
    if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("DBEdit2"))) e->setObjectName(QStringLiteral("DBEdit14"));

    auto* obrigatorios = new QPushButton(S("Campos Obrigatórios"), page);
    obrigatorios->setObjectName(QStringLiteral("Botao_Obrigatorios"));
    obrigatorios->hide();
    ligaBotao("Botao_Obrigatorios", &TFrm_Servidores::Botao_ObrigatoriosClick);
}

// A page after the searches, with the employee's header in its K controls.
QWidget* TFrm_Servidores::novaPagina(const char* nome, const QString& titulo, int headerIndex) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(nome));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);
    // The SIOPE page passes -1 and gets no header. The other pages pass 0 to 4, their row in kIds;
    // a higher number would read beyond the table.
    if (headerIndex >= 0) {
        // K5 K7 K12 K13 K14; K2 K8 K15 K16 K17; K3 K9 K18 K19 K20; K4 K10 K21 K22 K23; K6 K11 K24 K25 K26
        static const int kIds[5][5] = {{5, 7, 12, 13, 14}, {2, 8, 15, 16, 17}, {3, 9, 18, 19, 20}, {4, 10, 21, 22, 23}, {6, 11, 24, 25, 26}};
        const struct {
            const char* legenda;
            const char* campo;
            int largura;
        } cabecalho[] = {{"Matrícula", "IDSERVIDOR", 90},
                         {"Servidor", "SERVIDOR", 420},
                         {"C P F", "CPF", 110},
                         {"P I S / P A S E P", "PISPASEP", 110},
                         {"Data PIS/PASEP", "D_PISPASEP", 90}};
        auto* h = new QGridLayout;
        h->setVerticalSpacing(1);
        // One employee field for each column. The dependants' page passes 2 and gets K3 for
        // IDSERVIDOR, K9 for SERVIDOR, K18 for CPF, K19 for PISPASEP and K20 for D_PISPASEP, bound
        // to the same employee row as on the other pages.
        for (int i = 0; i < 5; ++i) {
            const QString n = QStringLiteral("K%1").arg(kIds[headerIndex][i]);
            par(h, 0, i, rotulo(page, QStringLiteral("Label") + n, S(cabecalho[i].legenda)),
                edit(page, n, &dados(), QString::fromLatin1(cabecalho[i].campo), cabecalho[i].largura));
        }
        h->setColumnStretch(5, 1);
        v->addLayout(h);
    }
    // Adding the page here, before it is filled, puts it below the form, so ligaBotao can already
    // find the buttons the caller creates on it. Callers cast its layout to QVBoxLayout, so the
    // type made above must stay.
    pageControl()->addTab(page, titulo);
    return page;
}

void TFrm_Servidores::buildFinanceiro() {
    auto* page = novaPagina("TabSheet4", QStringLiteral("Financeiro"), 0);
    auto* v = static_cast<QVBoxLayout*>(page->layout());
    auto* grade = new ui::DBGrid(page);
    grade->setObjectName(QStringLiteral("DBGrid4"));
    grade->setDataSet(&dm().cdsFinanceiro());
    grade->setColumns({{QStringLiteral("IDEVENTO"), QStringLiteral("Evento"), 50},
                       {QStringLiteral("EVENTO"), S("Descrição"), 300},
                       {QStringLiteral("AUTOMATICA"), QStringLiteral("A"), 20},
                       {QStringLiteral("TIPO"), QStringLiteral("T"), 20},
                       {QStringLiteral("REFERENCIA"), QStringLiteral("Ref."), 70},
                       {QStringLiteral("N_VALOR"), QStringLiteral("Valor"), 100},
                       {QStringLiteral("I_PRAZO"), QStringLiteral("Prazo"), 50},
                       {QStringLiteral("I_PRAZOT"), QStringLiteral("Prazo Total"), 70},
                       {QStringLiteral("PRIORIDADE"), QStringLiteral("PRIORIDADE"), 70}});
    // The grid only displays the postings; the buttons below it are this page's way to work on
    // them.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grade, 1);
    auto* barra = new QHBoxLayout;
    v->addLayout(barra);
    const struct {
        const char* nome;
        const char* legenda;
        void (TFrm_Servidores::*handler)();
    } botoes[] = {{"Evento_Credito", "Lançar &Crédito", &TFrm_Servidores::Evento_CreditoClick},
                  {"Evento_Debito", "Lançar &Débito", &TFrm_Servidores::Evento_DebitoClick},
                  {"BitBtn12", "Lançar &Hora Extra 50%", &TFrm_Servidores::BitBtn12Click},
                  {"BitBtn13", "Lançar &Hora Extra 100%", &TFrm_Servidores::BitBtn13Click},
                  {"Evento_Excluir", "Excluir &Evento", &TFrm_Servidores::Evento_ExcluirClick}};
    // The object name has to be set before ligaBotao, which finds the button by that name and not
    // by the pointer.
    for (const auto& b : botoes) {
        auto* botao = new ui::BitmapButton(QString::fromUtf8(b.legenda), page);
        botao->setObjectName(QString::fromLatin1(b.nome));
        barra->addWidget(botao);
        ligaBotao(b.nome, b.handler);
    }
    barra->addStretch(1);
}

void TFrm_Servidores::buildInstitucional() {
    auto* page = novaPagina("TabSheet1", QStringLiteral("Institucional"), 1);
    // Two rows are shown on this page. m is the row of the working period, so its fields can
    // differ from month to month; s is the employee row, which holds for example D_DEMISSAO,
    // although its edit stands among fields of m.
    DataSet* m = &dm().cdsMensal();
    DataSet* s = &dados();
    auto* g = new QGridLayout;
    g->setVerticalSpacing(1);
    g->setHorizontalSpacing(6);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(g);

    par(g, 0, 0, rotulo(page, QStringLiteral("LabelC60"), S("Situação")),
        combo(page, QStringLiteral("C60"), m, QStringLiteral("SITUACAO"),
              {QStringLiteral("ATIVO"), QStringLiteral("SUSTADO"), QStringLiteral("DEMITIDO")}, {}, 110));
    par(g, 0, 1, rotulo(page, QStringLiteral("LabelC61"), S("Dt. Situação")), edit(page, QStringLiteral("C61"), m, QStringLiteral("D_SITUACAO"), 90));
    par(g, 0, 2, rotulo(page, QStringLiteral("LabelC62"), S("Dt. Demissão")), edit(page, QStringLiteral("C62"), s, QStringLiteral("D_DEMISSAO"), 90));
    // The empty first item lets the clerk choose no kind of benefit at all.
    par(g, 0, 3, rotulo(page, QStringLiteral("LabelC68"), S("Tipo Benefício")),
        combo(page, QStringLiteral("C68"), m, QStringLiteral("TIPOBENEFICIO"),
              {QString(), QStringLiteral("INVALIDEZ"), QStringLiteral("IDADE"), S("TEMPO DE CONTRIBUIÇÃO")}, {}, 190));
    par(g, 0, 4, rotulo(page, QStringLiteral("LabelC69"), S("Situação Funcional")),
        combo(page, QStringLiteral("C69"), m, QStringLiteral("SITUACAOFUNCIONAL"),
              {QStringLiteral("TRABALHANDO"), QStringLiteral("APOSENTADO"), QStringLiteral("PENSIONISTA")}, {}, 140));

    // The codes with their names and buttons.
    const struct {
        int linha;   // index into kCodigos
        const char* nome;
        const char* legenda;
        const char* nomeEdit;
        const char* campoNome;
    } codigos[] = {{0, "C63J", "Cód.Cargo", "DBEdit63", "CARGO"},
                   {1, "C64", "Cód.Centro de Custos", "DBEdit64", "CENTRO"},
                   {2, "C65", "Cód.Função", "DBEdit65", "FUNCAO"},
                   {3, "C66J", "Cód.Locação", "DBEdit66", "LOCACAO"},
                   {4, "C67", "Cód.PCCS", "DBEdit67", "PCCS"},
                   {5, "C82J", "Cód.Vínculo", "DBEdit82", "VINCULO"},
                   {6, "C83J", "Cód.Escolaridade", "DBEdit83", "ESCOLARIDADE"}};
    auto* cods = new QGridLayout;
    cods->setVerticalSpacing(1);
    cods->setHorizontalSpacing(4);
    int r = 0;
    // The table gives the caption and the control names; the field, the buttons and the dataset
    // come from kCodigos. The first entry points to row 0, whose mensal is true, so C63J edits
    // IDCARGO of the period row and DBEdit63 shows CARGO from that same dataset.
    for (const auto& c : codigos) {
        const LinhaCodigo& l = kCodigos[c.linha];
        DataSet* ds = l.mensal ? m : s;
        QLabel* legenda = rotulo(page, QStringLiteral("Label") + QString::fromLatin1(c.nome), S(c.legenda));
        ui::DBEdit* codigo = edit(page, QString::fromLatin1(c.nome), ds, QString::fromLatin1(l.campo), 60);
        legenda->setBuddy(codigo);   // a refusal names the field by the caption beside it
        cods->addWidget(legenda, r, 0);
        cods->addWidget(codigo, r, 1);
        cods->addWidget(botaoPequeno(page, QString::fromLatin1(l.pesquisa), QString::fromLatin1(l.legendaP), QStringLiteral("Pesquisa")), r, 2);
        cods->addWidget(botaoPequeno(page, QString::fromLatin1(l.cadastra), QString::fromLatin1(l.legendaC), QStringLiteral("Cadastra")), r, 3);
        cods->addWidget(somenteLeitura(page, QString::fromLatin1(c.nomeEdit), ds, QString::fromLatin1(c.campoNome), 330), r, 4);
        ++r;
    }
    cods->setColumnStretch(5, 1);
    g->addLayout(cods, 2, 0, 1, 6);

    // The period row's switches.
    const struct {
        // Besides C81, the absences, the controls of this table from C75 to C80 and C84 are the
        // ones named in kTravaAcimaDoMensal. C70, C71 and C72 are not, so they stay usable in the
        // further payrolls too.
        int linha, coluna;
        const char* nome;
        const char* legenda;
        const char* campo;
    } chaves[] = {{4, 0, "C70", "Desconta IRRF", "DESCONTA_IRRF"},     {4, 1, "C71", "Desconta INSS", "DESCONTA_INSS"},
                  {4, 2, "C72", "Desconta RPPS", "DESCONTA_RPPS"},     {4, 3, "C84", "13º Aniversário", "DECIMO_ANIV"},
                  {6, 0, "C79", "Lança Salário", "LANCA_SALARIO"},      {6, 1, "C80", "Lança Função", "LANCA_FUNCAO"},
                  {6, 2, "C75", "Lança Anuênio", "LANCA_ANUENIO"},      {6, 3, "C76", "Lança Triênio", "LANCA_TRIENIO"},
                  {6, 4, "C77", "Lança Quinquênio", "LANCA_QUINQUENIO"}, {6, 5, "C78", "Lança Decênio", "LANCA_DECENIO"}};
    for (const auto& c : chaves)
        par(g, c.linha, c.coluna, rotulo(page, QStringLiteral("Label") + QString::fromLatin1(c.nome), S(c.legenda)),
            combo(page, QString::fromLatin1(c.nome), m, QString::fromLatin1(c.campo), kSimNao, {}, 60));
    par(g, 4, 4, rotulo(page, QStringLiteral("LabelPrevidencia"), S("Previdência")),
        somenteLeitura(page, QStringLiteral("DBEdit30"), m, QStringLiteral("PREVIDENCIA"), 40));
    par(g, 4, 5, rotulo(page, QStringLiteral("LabelC81"), QStringLiteral("Faltas")), edit(page, QStringLiteral("C81"), m, QStringLiteral("N_FALTAS"), 80));

    // The period's totals, set by the calculation.
    par(g, 8, 0, rotulo(page, QStringLiteral("LabelBruto"), QStringLiteral("Bruto")), somenteLeitura(page, QStringLiteral("DBEdit31"), m, QStringLiteral("N_BRUTO"), 110));
    par(g, 8, 1, rotulo(page, QStringLiteral("LabelDescontos"), QStringLiteral("Descontos")), somenteLeitura(page, QStringLiteral("DBEdit32"), m, QStringLiteral("N_DESCONTOS"), 110));
    par(g, 8, 2, rotulo(page, QStringLiteral("LabelLiquido"), S("Líquido")), somenteLeitura(page, QStringLiteral("DBEdit33"), m, QStringLiteral("N_LIQUIDO"), 110));
    BCalculo = new QPushButton(S("Obtêm o Resultado"), page);
    BCalculo->setObjectName(QStringLiteral("BCalculo"));
    // Row 9 is where par() put the fields of the totals captioned in row 8, so the button stands
    // level with them.
    g->addWidget(BCalculo, 9, 3, 1, 2, Qt::AlignLeft);
    ligaBotao("BCalculo", &TFrm_Servidores::BCalculoClick);
    g->setColumnStretch(6, 1);
    static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
}

void TFrm_Servidores::buildDependentes() {
    auto* page = novaPagina("TabSheet3", QStringLiteral("Dependentes"), 2);
    // The names on this page carry a rule: Botao_AtivaDesativa2Click treats an edit or combo
    // beginning with A as the key, open only in a new row, and one beginning with B as an ordinary
    // field. A new control named otherwise would not follow the state of the dependant.
    DataSet* d = &dm().cdsDependentes();
    auto* g = new QGridLayout;
    g->setVerticalSpacing(1);
    g->setHorizontalSpacing(6);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(g);
    par(g, 0, 0, rotulo(page, QStringLiteral("LabelA1"), S("Código")), edit(page, QStringLiteral("A1"), d, QStringLiteral("IDDEPENDENTE"), 50));
    par(g, 0, 1, rotulo(page, QStringLiteral("LabelB1"), QStringLiteral("Dependente")), edit(page, QStringLiteral("B1"), d, QStringLiteral("DEPENDENTE"), 380), 3);
    par(g, 0, 4, rotulo(page, QStringLiteral("LabelB2"), QStringLiteral("Tipo")),
        combo(page, QStringLiteral("B2"), d, QStringLiteral("TIPO"),
              {QStringLiteral("CONJUGE"), QStringLiteral("FILHO"), QStringLiteral("PAI"), QStringLiteral("MAE"),
               QStringLiteral("SOBRINHO"), QStringLiteral("NETO"), QStringLiteral("OUTROS")},
              {}, 110));
    par(g, 0, 5, rotulo(page, QStringLiteral("LabelB3"), S("Permanente?(Inválido)")), combo(page, QStringLiteral("B3"), d, QStringLiteral("PERMANENTE"), kSimNao, {}, 60));
    par(g, 2, 0, rotulo(page, QStringLiteral("LabelB4"), QStringLiteral("Nascimento")), edit(page, QStringLiteral("B4"), d, QStringLiteral("D_NASCIMENTO"), 90));
    par(g, 2, 1, rotulo(page, QStringLiteral("LabelB5"), QStringLiteral("Prazo INSS")), edit(page, QStringLiteral("B5"), d, QStringLiteral("D_INSS"), 90));
    par(g, 2, 2, rotulo(page, QStringLiteral("LabelB6"), QStringLiteral("Prazo RPPS")), edit(page, QStringLiteral("B6"), d, QStringLiteral("D_RPPS"), 90));
    par(g, 2, 3, rotulo(page, QStringLiteral("LabelB7"), QStringLiteral("Prazo IRRF")), edit(page, QStringLiteral("B7"), d, QStringLiteral("D_IRRF"), 90));
    par(g, 2, 4, rotulo(page, QStringLiteral("LabelB8"), QStringLiteral("Registro (Documento)")), edit(page, QStringLiteral("B8"), d, QStringLiteral("DOCUMENTO"), 200), 2);
    par(g, 4, 0, rotulo(page, QStringLiteral("LabelB9"), QStringLiteral("CPF")), edit(page, QStringLiteral("B9"), d, QStringLiteral("CPF_DEP"), 110));
    // The wrapper has no object name, so Botao_AtivaDesativa2Click passes over it and reaches the
    // combo B10 inside directly. The help button keeps working in every state.
    auto* pensionista = new QWidget(page);
    auto* ph = new QHBoxLayout(pensionista);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(combo(pensionista, QStringLiteral("B10"), d, QStringLiteral("PENSIONISTA"), kSimNao, {}, 60));
    ph->addWidget(botaoPequeno(pensionista, QStringLiteral("SpeedButton18"), QStringLiteral("?"), QStringLiteral("Pesquisa")));
    par(g, 4, 1, rotulo(page, QStringLiteral("LabelB10"), QStringLiteral("Pensionista ?")), pensionista);
    g->setColumnStretch(6, 1);
    ligaBotao("SpeedButton18", &TFrm_Servidores::SpeedButton18Click);

    auto* grade = new ui::DBGrid(page);
    grade->setObjectName(QStringLiteral("DBGrid3"));
    grade->setDataSet(d);
    grade->setColumns({{QStringLiteral("IDDEPENDENTE"), S("Código"), 50},
                       {QStringLiteral("DEPENDENTE"), QStringLiteral("Dependente"), 300},
                       {QStringLiteral("PERMANENTE"), QStringLiteral("Permanente"), 85},
                       {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90},
                       {QStringLiteral("D_NASCIMENTO"), QStringLiteral("Nascimento"), 85},
                       {QStringLiteral("D_INSS"), QStringLiteral("Prazo INSS"), 85},
                       {QStringLiteral("D_IRRF"), QStringLiteral("Prazo IRRF"), 85},
                       {QStringLiteral("D_RPPS"), QStringLiteral("Prazo RPPS"), 85},
                       {QStringLiteral("DOCUMENTO"), QStringLiteral("Registro(Documento)"), 150}});
    static_cast<QVBoxLayout*>(page->layout())->addWidget(grade, 1);

    auto* botoes = new QHBoxLayout;
    const struct {
        const char* nome;
        const char* legenda;
        void (TFrm_Servidores::*acao)();
    } bs[] = {{"Botao_Novo2", "&Novo", &TFrm_Servidores::Botao_Novo2Click},
              {"Botao_Salvar2", "&Salvar", &TFrm_Servidores::Botao_Salvar2Click},
              {"Botao_Alterar2", "&Alterar", &TFrm_Servidores::Botao_Alterar2Click},
              {"Botao_Cancelar2", "&Cancelar", &TFrm_Servidores::Botao_Cancelar2Click},
              {"Botao_Excluir2", "&Excluir", &TFrm_Servidores::Botao_Excluir2Click}};
    for (const auto& b : bs) {
        auto* btn = new QPushButton(QString::fromLatin1(b.legenda), page);
        btn->setObjectName(QString::fromLatin1(b.nome));
        botoes->addWidget(btn);
        ligaBotao(b.nome, b.acao);
    }
    botoes->addStretch(1);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(botoes);
    auto* ativa = new QPushButton(QStringLiteral("Ativa/Desativa Campos"), page);
    ativa->setObjectName(QStringLiteral("Botao_AtivaDesativa2"));
    ativa->hide();
    ligaBotao("Botao_AtivaDesativa2", &TFrm_Servidores::Botao_AtivaDesativa2Click);
}

// A leave list: movement number and the two dates, its grid and three buttons.
static QWidget* paginaAfastamentos(QWidget* parent, const char* nome, DataSet* set, const char* prefixo,
                                   const char* grade, const char* novo, const char* salva, const char* exclui,
                                   QWidget* extra) {
    // Serves both leave lists, which differ in dataset and names only. The buttons are created
    // here but not connected: the callers pass no parent, so the page is not yet part of the form
    // and ligaBotao could not find them.
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(nome));
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(4, 4, 4, 4);
    auto* esquerda = new QGridLayout;
    esquerda->setVerticalSpacing(1);
    const struct {
        const char* legenda;
        const char* campo;
        int largura;
    } campos[] = {{"Movimento", "MOVIMENTO", 40}, {"Dt.Afastamento", "D_AFASTAMENTO", 90}, {"Dt.Retorno", "D_RETORNO", 90}};
    for (int i = 0; i < 3; ++i) {
        // The prefix CAD gives CAD1, CAD2 and CAD3, and CLM likewise. Number 1 is always the
        // movement, the edit that novoAfastamento and salvaAfastamento give the focus to.
        const QString n = QString::fromLatin1(prefixo) + QString::number(i + 1);
        par(esquerda, 0, i, rotulo(page, QStringLiteral("Label") + n, QString::fromLatin1(campos[i].legenda)),
            edit(page, n, set, QString::fromLatin1(campos[i].campo), campos[i].largura));
    }
    auto* g = new ui::DBGrid(page);
    g->setObjectName(QString::fromLatin1(grade));
    g->setDataSet(set);
    g->setColumns({{QStringLiteral("MOVIMENTO"), QStringLiteral("Movimento"), 70},
                   {QStringLiteral("D_AFASTAMENTO"), QStringLiteral("Dt.Afastamento"), 100},
                   {QStringLiteral("D_RETORNO"), QStringLiteral("Dt.Retorno"), 100}});
    esquerda->addWidget(g, 2, 0, 1, 4);
    esquerda->setRowStretch(2, 1);
    auto* botoes = new QHBoxLayout;
    for (const auto& [n, l] : {std::pair{novo, "&Novo"}, std::pair{salva, "&Salvar"}, std::pair{exclui, "&Excluir"}}) {
        auto* b = new QPushButton(QString::fromLatin1(l), page);
        b->setObjectName(QString::fromLatin1(n));
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    esquerda->addLayout(botoes, 3, 0, 1, 4);
    h->addLayout(esquerda, 1);
    // The layout makes the page the parent of extra, which is created without one, so the page
    // also deletes it. Equal stretch gives each side half of the width.
    if (extra) h->addWidget(extra, 1);
    return page;
}

void TFrm_Servidores::buildBancarios() {
    auto* page = novaPagina("TabSheet5", S("Dados Bancários / Profissionais"), 3);
    DataSet* s = &dados();
    auto* interno = new QTabWidget(page);
    interno->setObjectName(QStringLiteral("PageControl2"));
    static_cast<QVBoxLayout*>(page->layout())->addWidget(interno, 1);

    auto* dadosPage = new QWidget;
    dadosPage->setObjectName(QStringLiteral("TabSheet7"));
    auto* g = new QGridLayout(dadosPage);
    g->setVerticalSpacing(1);
    g->setHorizontalSpacing(6);
    // Row 7 is taken by position. It has to remain the bank's row, because the field bound below
    // is written out as IDBANCO while the two buttons follow the table.
    const LinhaCodigo& banco = kCodigos[7];
    auto* bancoLinha = new QWidget(dadosPage);
    auto* bh = new QHBoxLayout(bancoLinha);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->setSpacing(4);
    bh->addWidget(edit(bancoLinha, QStringLiteral("C30"), s, QStringLiteral("IDBANCO"), 60));
    bh->addWidget(botaoPequeno(bancoLinha, QString::fromLatin1(banco.pesquisa), QString::fromLatin1(banco.legendaP), QStringLiteral("Pesquisa")));
    bh->addWidget(botaoPequeno(bancoLinha, QString::fromLatin1(banco.cadastra), QString::fromLatin1(banco.legendaC), QStringLiteral("Cadastra")));
    bh->addWidget(somenteLeitura(bancoLinha, QStringLiteral("DBEdit30B"), s, QStringLiteral("BANCO"), 330));
    par(g, 0, 0, rotulo(dadosPage, QStringLiteral("LabelC30"), S("Cód.Banco")), bancoLinha, 6);
    const struct {
        int linha, coluna;
        const char* nome;
        const char* legenda;
        const char* campo;
        int largura;
    } campos[] = {{2, 0, "C31", "Agência", "BANCO_AGENCIA", 60},
                  {2, 1, "C32", "Dígito", "BANCO_AGENCIA_DIGITO", 30},
                  {2, 2, "C33", "Conta", "BANCO_CONTA", 110},
                  {2, 3, "C34", "Dígito", "BANCO_CONTA_DIGITO", 30},
                  {2, 4, "C35", "Operação", "BANCO_OPERACAO", 40},
                  {4, 0, "C36", "Carteira Profissional", "CARTEIRA_PROFISSIONAL", 80},
                  {4, 1, "C37", "Série", "CARTEIRA_SERIE", 60},
                  {4, 2, "C38", "UF", "CARTEIRA_UF", 40},
                  {4, 3, "C39", "Data Carteira", "D_CARTEIRA", 90}};
    for (const auto& c : campos)
        par(g, c.linha, c.coluna, rotulo(dadosPage, QStringLiteral("Label") + QString::fromLatin1(c.nome), S(c.legenda)),
            edit(dadosPage, QString::fromLatin1(c.nome), s, QString::fromLatin1(c.campo), c.largura));
    g->setRowStretch(6, 1);
    g->setColumnStretch(6, 1);
    interno->addTab(dadosPage, S("Dados Bancários / Profissionais"));

    // Bound to the same dataset as the leave list beside it, so the marked button belongs to the
    // current leave. A click changes it only while that row is being inserted or edited.
    auto* radio = new DBRadioGroup(QStringLiteral("DBRadioGroup1"), QStringLiteral(" Movimento SEFIP "), &dm().cdsSustado(),
                                   QStringLiteral("MOVIMENTO_SEFIP"), codigos::Legendas(codigos::MovimentosSefip()),
                                   codigos::Valores(codigos::MovimentosSefip()));
    auto* sustado = paginaAfastamentos(nullptr, "TabSheet8", &dm().cdsSustado(), "CAD", "DBGrid6", "BitBtn9", "BitBtn10",
                                       "BitBtn11", radio);
    interno->addTab(sustado, S("Auxílio Doença / Sustar"));
    // These calls have to follow addTab: it makes the page part of the form, and only then does
    // the search by name reach its buttons.
    ligaBotao("BitBtn9", &TFrm_Servidores::BitBtn9Click);
    ligaBotao("BitBtn10", &TFrm_Servidores::BitBtn10Click);
    ligaBotao("BitBtn11", &TFrm_Servidores::BitBtn11Click);
}

void TFrm_Servidores::buildSefip() {
    auto* page = novaPagina("TabSheet6", QStringLiteral("SEFIP / SICAP / DIRF / RAIS"), 4);
    DataSet* s = &dados();
    // FGTS and D_OPCAOFGTS are kept in the row of the period; the other fields of this page belong
    // to the employee row.
    DataSet* m = &dm().cdsMensal();
    auto* interno = new QTabWidget(page);
    interno->setObjectName(QStringLiteral("PageControl3"));
    static_cast<QVBoxLayout*>(page->layout())->addWidget(interno, 1);

    auto* dadosPage = new QWidget;
    dadosPage->setObjectName(QStringLiteral("TabSheet9"));
    auto* g = new QGridLayout(dadosPage);
    g->setVerticalSpacing(1);
    g->setHorizontalSpacing(6);
    const struct {
        int coluna;
        const char* nome;
        const char* legenda;
        const char* campo;
    } flags[] = {{0, "C40", "RAIS", "RAIS"}, {1, "C41", "DIRF", "DIRF"}, {2, "C42", "SEFIP", "SEFIP"},
                 {3, "C43", "SICAP", "SICAP"}, {4, "C44", "Décimo", "DECIMO"}};
    for (const auto& f : flags)
        par(g, 0, f.coluna, rotulo(dadosPage, QStringLiteral("Label") + QString::fromLatin1(f.nome), S(f.legenda)),
            combo(dadosPage, QString::fromLatin1(f.nome), s, QString::fromLatin1(f.campo), kSimNao, {}, 60));
    // Outside the naming rule: sky blue in every state.
    const struct {
        int coluna;
        const char* nome;
        const char* legenda;
        DataSet* ds;
        const char* campo;
    } livres[] = {{5, "DBComboBox3", "Holerite Online", s, "HOLERITE"},
                  {6, "DBComboBox5", "Transparência", s, "TRANSPARENCIA"}};
    for (const auto& l : livres) {
        auto* c = combo(dadosPage, QString::fromLatin1(l.nome), l.ds, QString::fromLatin1(l.campo), kSimNao, {}, 60);
        ui::setControlColor(c, ui::skyBlue());
        par(g, 0, l.coluna, rotulo(dadosPage, QStringLiteral("Label") + QString::fromLatin1(l.nome), S(l.legenda)), c);
    }
    // The code lists show "code - text" and store the code; enabled only by Novo and Alterar.
    const struct {
        int linha;
        const char* nome;
        const char* legenda;
        const char* campo;
        const codigos::Lista* itens;
        int largura;
    } listas[] = {{2, "CDB_Categoria", "Categoria SEFIP", "CATEGORIA_SEFIP", &codigos::CategoriasSefip(), 560},
                  {4, "CDB_EscolaridadeRAIS", "Escolaridade RAIS", "ESCOLARIDADERAIS", &codigos::EscolaridadesRais(), 300},
                  {6, "CDB_RACARAIS", "Raça / Cor RAIS", "RACA", &codigos::Racas(), 200},
                  {8, "CDB_Regime", "Regime", "REGIME", &codigos::Regimes(), 200}};
    for (const auto& l : listas) {
        ui::DBComboBox* c = nullptr;
        // The address of the list tells which row needs the combo that understands old category
        // texts. It is made by hand rather than by combo(), and its items come after construction
        // because its constructor takes only the field.
        if (l.itens == &codigos::CategoriasSefip()) {
            c = new CategoriaSefipCombo(dadosPage, s, QString::fromLatin1(l.campo));
            c->setObjectName(QString::fromLatin1(l.nome));
            c->setItems(codigos::Legendas(*l.itens), codigos::Valores(*l.itens));
            c->setFixedWidth(l.largura);
        } else {
            c = combo(dadosPage, QString::fromLatin1(l.nome), s, QString::fromLatin1(l.campo),
                      codigos::Legendas(*l.itens), codigos::Valores(*l.itens), l.largura);
        }
        // The combos start disabled and are collected for ativaCombosCodigo, which Novo and
        // Alterar call to open them. A successful save and a cancel close them again.
        c->setEnabled(false);
        combosCodigo_.push_back(c);
        par(g, l.linha, 0, rotulo(dadosPage, QStringLiteral("Label") + QString::fromLatin1(l.nome), S(l.legenda)), c, 7);
    }
    par(g, 10, 0, rotulo(dadosPage, QStringLiteral("LabelC45"), S("Ocorrência")), edit(dadosPage, QStringLiteral("C45"), s, QStringLiteral("OCORRENCIA"), 40));
    auto* fgts = combo(dadosPage, QStringLiteral("DBComboBox4"), m, QStringLiteral("FGTS"), kSimNao, {}, 60);
    ui::setControlColor(fgts, ui::skyBlue());
    par(g, 10, 1, rotulo(dadosPage, QStringLiteral("LabelDBComboBox4"), QStringLiteral("FGTS")), fgts);
    par(g, 10, 2, rotulo(dadosPage, QStringLiteral("LabelC46"), S("Opção FGTS")), edit(dadosPage, QStringLiteral("C46"), m, QStringLiteral("D_OPCAOFGTS"), 90));
    g->setRowStretch(12, 1);
    g->setColumnStretch(7, 1);
    interno->addTab(dadosPage, QStringLiteral("SEFIP / SICAP / DIRF / RAIS"));

    auto* maternidade = paginaAfastamentos(nullptr, "TabSheet10", &dm().cdsMaternidade(), "CLM", "DBGrid5", "BitBtn5",
                                           "BitBtn6", "BitBtn7", nullptr);
    interno->addTab(maternidade, S("Licença Maternidade"));
    ligaBotao("BitBtn5", &TFrm_Servidores::BitBtn5Click);
    ligaBotao("BitBtn6", &TFrm_Servidores::BitBtn6Click);
    ligaBotao("BitBtn7", &TFrm_Servidores::BitBtn7Click);
}

void TFrm_Servidores::buildImportacao() {
    // This form's import button is BitBtn8 (BitBtn5 is the maternity leaves' "&Novo").
    AdicionaAbaImportacao(this, "TabImportacao", "BitBtn8");
}

void TFrm_Servidores::buildSiope() {
    auto* page = novaPagina("TabSheet2", QStringLiteral("S I O P E"), -1);
    DataSet* s = &dados();
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(4);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(g);
    const struct {
        int linha;
        const char* nome;
        const char* legenda;
        const char* nomeEdit;
        const char* campoNome;
        const char* legendaNome;
    } linhas[] = {{8, "C83", "Cód.Local Exercício", "DBEdit84", "SIOPELOCALEXERCICIO", "Local de Exercício"},
                  {9, "C300", "Cód.Tipo", "DBEdit300", "TIPOCATEGORIA", "Tipo de Categoria"},
                  {10, "C350", "Cód.Categoria", "DBEdit350", "CATEGORIA_SIOP", "Categoria"}};
    int r = 0;
    // linha points into kCodigos, which supplies field and buttons. C83 here is the place of work
    // and differs only by the final J from C83J, the schooling code of the institutional page;
    // findChild compares whole names, so the two are not mixed up.
    for (const auto& l : linhas) {
        const LinhaCodigo& c = kCodigos[l.linha];
        g->addWidget(rotulo(page, QStringLiteral("Label") + QString::fromLatin1(l.nome), S(l.legenda)), r, 0);
        g->addWidget(rotulo(page, QStringLiteral("Label") + QString::fromLatin1(l.nomeEdit), S(l.legendaNome)), r, 3);
        g->addWidget(edit(page, QString::fromLatin1(l.nome), s, QString::fromLatin1(c.campo), 90), r + 1, 0);
        g->addWidget(botaoPequeno(page, QString::fromLatin1(c.pesquisa), QString::fromLatin1(c.legendaP), QStringLiteral("Pesquisa")), r + 1, 1);
        g->addWidget(botaoPequeno(page, QString::fromLatin1(c.cadastra), QString::fromLatin1(c.legendaC), QStringLiteral("Cadastra")), r + 1, 2);
        g->addWidget(somenteLeitura(page, QString::fromLatin1(l.nomeEdit), s, QString::fromLatin1(l.campoNome), 500), r + 1, 3);
        // Captions are in row r and controls in row r + 1, so the three entries start at rows 0, 2
        // and 4.
        r += 2;
    }
    g->setColumnStretch(4, 1);
    static_cast<QVBoxLayout*>(page->layout())->addStretch(1);

    // Every lookup and registry button of the pages, now that all exist.
    for (int i = 0; i < int(std::size(kCodigos)); ++i) {
        // The handler captures the position and not the row's contents; kCodigos is constant, so
        // the number stays valid for as long as the button lives.
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(kCodigos[i].pesquisa)))
            connect(b, &QPushButton::clicked, this, [this, i] { ui::runGuarded(this, [&] { pesquisaCodigo(i); }); });
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(kCodigos[i].cadastra))) {
            const QString classe = QString::fromLatin1(kCodigos[i].formulario);
            connect(b, &QPushButton::clicked, this, [this, classe] { ui::runGuarded(this, [&] { abreCadastro(classe); }); });
        }
    }
}

void TFrm_Servidores::buildDependentesImportacao() {
    // A dataset of the form itself, separate from dm().cdsDependentes(), which the dependants'
    // page edits. The fields are declared here and createDataSet() comes last, once they and the
    // handlers are in place.
    cdsDependentes = new DataSet(nullptr, this);
    cdsDependentes->setObjectName(QStringLiteral("cdsDependentes"));
    const struct {
        const char* nome;
        dataset::FieldType tipo;
        int tamanho;
    } campos[] = {{"IDSERVIDOR", dataset::FieldType::String, 8},    {"IDDEPENDENTE", dataset::FieldType::String, 3},
                  {"DEPENDENTE", dataset::FieldType::String, 100},  {"PERMANENTE", dataset::FieldType::String, 1},
                  {"TIPO", dataset::FieldType::String, 30},         {"D_NASCIMENTO", dataset::FieldType::Date, 0},
                  {"D_INSS", dataset::FieldType::Date, 0},          {"D_IRRF", dataset::FieldType::Date, 0},
                  {"D_RPPS", dataset::FieldType::Date, 0},          {"DOCUMENTO", dataset::FieldType::String, 50},
                  {"CPF_DEP", dataset::FieldType::String, 14},      {"PENSIONISTA", dataset::FieldType::String, 1}};
    for (const auto& c : campos) cdsDependentes->addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    // A new row starts as a child who is not permanent. The handler runs at the insertion, so
    // values assigned to the row later replace these two.
    cdsDependentes->afterInsert = [](DataSet& d) {
        d.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("FILHO"));
        d.fieldByName(QStringLiteral("PERMANENTE")).setAsString(QStringLiteral("N"));
    };
    // Each change of the birth date recalculates the three deadlines and overwrites what they
    // held. Code that fills a row with deadlines of its own must therefore set the birth date
    // first. An emptied date passes an invalid QDate, and the three fields are still written from
    // the answer.
    cdsDependentes->fieldByName(QStringLiteral("D_NASCIMENTO")).onChange = [](dataset::Field& f) {
        DataSet& d = f.dataSet();
        const servidores::PrazosDependente datas = servidores::PrazosDoDependente(f.isNull() ? QDate() : f.asDate());
        d.fieldByName(QStringLiteral("D_INSS")).setAsDate(datas.inss);
        d.fieldByName(QStringLiteral("D_RPPS")).setAsDate(datas.rpps);
        d.fieldByName(QStringLiteral("D_IRRF")).setAsDate(datas.irrf);
    };
    cdsDependentes->createDataSet();
}

// ------------------------------------------------------------------ the period and the modes

void TFrm_Servidores::decideFolha() {
    TGlobal& g = Global();
    // The whole answer stays in estadoFolha_, while the open or closed flag also goes to Global(),
    // from where folhaAberta() and afterStateRoutine read it.
    const servidores::EstadoFolha estado = dm().EstadoDaFolha(g.MesFolha, g.AnoFolha);
    estadoFolha_ = estado;
    g.FolhaAberta = estado.aberta;
    L_FolhaFechada->setText(estado.rotulo);
    auto* titulo = findChild<QLabel*>(QStringLiteral("Titulo"));
    // The caption already on the label is one of the inputs, so a second call would start from the
    // title made by the first. The label is used unchecked: the frame has to provide one named
    // Titulo.
    titulo->setText(servidores::TituloFormulario(g.NomeOrgao, g.MesFolha, g.AnoFolha, estado, titulo->text()));
}

// The automatic postings and the absences have no meaning in the thirteenth
// salary and the further payrolls of the year: locked for the form's life.
void TFrm_Servidores::travaPeriodoAcimaDoMensal() {
    // The month is a text that also numbers the further payrolls: "13" locks the controls, while
    // an ordinary month such as "05" returns here. They are disabled and not made read-only, so a
    // later change of the read-only state does not open them again.
    if (!regras::PeriodoAcimaDoMensal(Global().MesFolha)) return;
    for (const char* n : kTravaAcimaDoMensal)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setEnabled(false);
}

void TFrm_Servidores::afterStateRoutine() {
    QTabWidget* tabs = pageControl();
    // A closed payroll overrules the state of the record: the five record buttons go off whether
    // or not an employee is shown, and only Fechar is switched on. The red label gives the reason,
    // with the text set by decideFolha.
    if (!Global().FolhaAberta) {
        for (const char* n : {"Botao_Novo", "Botao_Salvar", "Botao_Alterar", "Botao_Cancelar", "Botao_Excluir"})
            if (auto* b = findChild<QPushButton*>(QString::fromLatin1(n))) b->setEnabled(false);
        if (auto* b = findChild<QPushButton*>(QStringLiteral("Botao_Fechar"))) b->setEnabled(true);
        L_FolhaFechada->show();
    } else {
        L_FolhaFechada->hide();
        // The composite search is for a closed payroll only.
        if (QWidget* c = findChild<QWidget*>(QStringLiteral("TabPesquisaC")))
            tabs->setTabVisible(tabs->indexOf(c), false);
    }
    BCalculo->setEnabled(servidores::CalculoDisponivel());
    // What can be done with dependants depends on whether the employee is being edited, so each
    // change of the employee's state has to be carried over to their page as well.
    Botao_AtivaDesativa2Click();
}

void TFrm_Servidores::ativaCombosCodigo(bool on) {
    // These combos follow this switch. Each handler that opens or closes the employee for editing
    // has to call it; otherwise the code lists stay as the last handler left them.
    for (ui::DBComboBox* c : combosCodigo_) c->setEnabled(on);
}

// The common condition for leaves, photo, lookups and linked bonds: their handlers refuse to work
// unless the employee row itself is in insert or edit.
bool TFrm_Servidores::empregadoEditando() const { return dados().isEditing(); }

void TFrm_Servidores::focaBotao(const char* nome) {
    auto* b = findChild<QPushButton*>(QString::fromLatin1(nome));
    // A closed payroll can leave the button disabled; the focus then stays where it is.
    if (b && b->isEnabled() && b->isVisible()) b->setFocus();
}

// Whether the clerk may touch the employee's cost centre; told when not.
bool TFrm_Servidores::centroPermitido(bool permitido) {
    if (!permitido) ui::inform(this, servidores::MensagemCentro());
    return permitido;
}

// ------------------------------------------------------------------ record operations

void TFrm_Servidores::Botao_NovoClick() {
    DataSet& s = dados();
    TGlobal& g = Global();
    s.append();
    // The row is appended before the number is asked for, so a missing number has to take it back:
    // cancel() keeps the form from being left in a half-started insertion. The clerk is told, and
    // neither period row nor code combos are touched.
    const std::optional<QString> matricula = dm().ProximaMatricula();
    if (!matricula) {
        s.cancel();
        ui::inform(this, registry::noNextCodeMessage());
        return;
    }
    s.fieldByName(QStringLiteral("IDSERVIDOR")).setAsString(*matricula);
    // Month and year must be in the employee row before the period row is appended below, since
    // nested rows take their period from it.
    s.fieldByName(QStringLiteral("MES")).setAsString(g.MesFolha);
    s.fieldByName(QStringLiteral("ANO")).setAsString(g.AnoFolha);
    RegistryForm::Botao_AtivaDesativaClick();
    DataSet& m = dm().cdsMensal();
    m.append();
    m.fieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("ATIVO"));
    ativaCombosCodigo(true);
    Botao_Ver_FOTOClick();
    // K1 is the edit of the number just proposed, so the clerk can accept or replace it first.
    if (auto* k = findChild<QWidget*>(QStringLiteral("K1"))) k->setFocus();
}

// A dependant, leave or maternity row still open when the employee is saved
// goes through its own save's checks and is posted with the rest.
bool TFrm_Servidores::dependenteAberto() {
    DataSet& d = dm().cdsDependentes();
    if (!d.isEditing()) return true;
    // Botao_Salvar2Click returns nothing, but a refused row stays in edit. Asking isEditing()
    // afterwards therefore tells whether it was posted, and the reason for a refusal has already
    // been shown.
    Botao_Salvar2Click();
    return !d.isEditing();
}

bool TFrm_Servidores::afastamentosAbertos() {
    // The two sets are tried in turn and the first refusal ends the loop, so the clerk gets one
    // message at a time. A set without an open row is no obstacle.
    for (auto [set, chave] : {std::pair{&dm().cdsSustado(), "CAD1"}, std::pair{&dm().cdsMaternidade(), "CLM1"}})
        if (set->isEditing() && !salvaAfastamento(*set, chave)) return false;
    return true;
}

void TFrm_Servidores::Botao_SalvarClick() {
    // The save has three stages: typed text goes into the fields, dm().Salva gets the checks and
    // the write as callables, and its result decides on message, focus and state. Each early
    // return leaves the clerk's entries in place to be corrected.
    DataSet& s = dados();
    DataSet& m = dm().cdsMensal();
    // What is still in an edit goes into its field; a refused entry is told
    // at its control, which keeps the text and gets the focus.
    for (DataSet* d : {&s, &m, &dm().cdsDependentes(), &dm().cdsSustado(), &dm().cdsMaternidade(), &dm().cdsFinanceiro()}) {
        // A dataset that is not open has no entry to take over.
        if (!d->isActive()) continue;
        try {
            d->updateRecord();
        } catch (const dataset::DataSetError& e) {
            // The exception names only the field, so the edit is searched by dataset and field
            // name together; several sets have fields of the same name, such as MOVIMENTO in both
            // leave lists.
            for (ui::DBEdit* c : findChildren<ui::DBEdit*>())
                if (c->dataSet() == d && c->dataField() == e.fieldName()) {
                    ui::reportEntryError(c, e);
                    return;
                }
            // No edit shows the refused field, so the error goes on unchanged to the guard around
            // the click.
            throw;
        }
    }

    // A number another employee has: the clerk keeps what he typed and changes the number.
    const QString jaExiste = ui::registrySaveTexts().postRaised;
    // The callables hold references to locals of this function, s and jaExiste among them, so
    // passos must not be kept beyond this call.
    TdmServidores::Salvamento passos;
    passos.confere = [this] {
        // The flag has to be raised first, because Botao_ObrigatoriosClick only ever lowers it;
        // one refusal would otherwise block every later save. The && stops at the first failure:
        // with a required field empty, no dependant or leave is posted.
        camposOk() = true;
        Botao_ObrigatoriosClick();
        return camposOk() && dependenteAberto() && afastamentosAbertos();
    };
    passos.grava = [this, &s, &jaExiste] {
        ui::SaveOptions opcoes;
        opcoes.caption = findChild<QLabel*>(QStringLiteral("Titulo"))->text();
        // Stored meanwhile at another station: the same words, and the number stays the clerk's to change.
        opcoes.texts.duplicateKey = jaExiste;
        if (ui::saveRecord(this, s, opcoes)) return true;
        // Only a refused INSERT for a duplicate key opens the number again, since there the clerk
        // has to type another one. Any other error, a duplicate key during an update included,
        // leaves K1 as it is. Just the first error is looked at.
        const auto& erros = s.applyErrors();
        if (!erros.empty() && erros.front().kind == db::ErrorKind::DuplicateKey && erros.front().operation == QLatin1String("INSERT"))
            if (auto* k = findChild<QLineEdit*>(QStringLiteral("K1"))) {
                k->setReadOnly(false);
                ui::setControlColor(k, ui::skyBlue());
            }
        return false;
    };
    const TdmServidores::ResultadoSalvar r = dm().Salva(passos);
    // The number belongs to another employee. The message and the focus on K1 send the clerk back
    // to it, and nothing is reset.
    if (r.desfecho == TdmServidores::Desfecho::MatriculaExistente) {
        ui::inform(this, jaExiste);
        if (auto* k = findChild<QWidget*>(QStringLiteral("K1"))) k->setFocus();
        return;
    }
    if (r.recusa) {
        ui::inform(this, r.recusa->mensagem);
        // Some refusals name no control; then the message alone is shown and the focus stays.
        if (!r.recusa->foco.isEmpty())
            if (auto* w = findChild<QWidget*>(r.recusa->foco)) w->setFocus();
        return;
    }
    // Other outcomes reach this line without a message of their own, for instance when confere or
    // grava returned false. The combos and buttons remain as they were, so the clerk can go on
    // editing.
    if (r.desfecho != TdmServidores::Desfecho::Gravado) return;
    ativaCombosCodigo(false);
    RegistryForm::Botao_AtivaDesativaClick();
    focaBotao("Botao_Novo");
}

void TFrm_Servidores::Botao_AlterarClick() {
    DataSet& m = dm().cdsMensal();
    // The right is asked before a dataset changes state; centroPermitido shows the refusal, so
    // there is nothing to undo here.
    if (!centroPermitido(dm().DireitoDeAlterar())) return;
    dados().edit();
    // An employee may have no row in the working period yet. Then one is started with the
    // situation ATIVO, as Novo does; otherwise the existing row is opened. Either way the period
    // row can be written, which pesquisaCodigo needs for the monthly codes.
    if (m.isEmpty()) {
        m.append();
        m.fieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("ATIVO"));
    } else {
        m.edit();
    }
    ativaCombosCodigo(true);
    RegistryForm::Botao_AtivaDesativaClick();
    if (auto* w = findChild<QWidget*>(QStringLiteral("C1J"))) w->setFocus();
}

void TFrm_Servidores::Botao_CancelarClick() {
    DataSet& s = dados();
    if (s.isActive()) s.cancel();
    // Reopening on no employee drops every pending change of the nest.
    dm().Abre(QStringLiteral("00000000"), Global().MesFolha, Global().AnoFolha);
    // Has to follow Abre(), so that the buttons are set for the reopened empty record and not for
    // the one just cancelled.
    RegistryForm::Botao_AtivaDesativaClick();
    ativaCombosCodigo(false);
    Botao_Ver_FOTOClick();
    focaBotao("Botao_Novo");
}

void TFrm_Servidores::Botao_ExcluirClick() {
    DataSet& s = dados();
    // The steps run in order: there must be a record, then the right to delete it, and only then
    // the question. Someone without the right gets the explanation and is never asked to confirm.
    // The lines after the branches run in each case, so the buttons fit the record whatever
    // happened.
    if (!s.isActive() || s.isEmpty()) {
        ui::inform(this, kSelecioneExclusao);
    } else if (centroPermitido(dm().DireitoDeExcluir()) &&
               dialogs().confirm(this, registry::systemTitle(), kConfirmaExclusao)) {
        ui::deleteRecord(this, [this] { return dm().ExcluiServidor(); }, kExclusaoCancelada);
    }
    RegistryForm::Botao_AtivaDesativaClick();
    Botao_Ver_FOTOClick();
    focaBotao("Botao_Novo");
}

void TFrm_Servidores::BCalculoClick() {
    QStringList ausentes;
    try {
        // The list of absent events is told only when the calculation itself succeeded. A
        // calculation that could not be made arrives as CalculoNaoObtido and is shown with its own
        // text; other exceptions pass on to the guard around the click.
        if (servidores::CalculaServidor(dm(), &ausentes) && !ausentes.isEmpty())
            ui::inform(this, servidores::MensagemEventosAusentes(ausentes));
    } catch (const servidores::CalculoNaoObtido& e) {
        ui::inform(this, e.mensagem());
    }
}

// ------------------------------------------------------------------ dependants

void TFrm_Servidores::TabSheet3Show() { Botao_AtivaDesativa2Click(); }

void TFrm_Servidores::Botao_AtivaDesativa2Click() {
    DataSet& d = dm().cdsDependentes();
    const bool empregadoBrowse = !empregadoEditando();
    const State st = d.state();
    // While the employee is edited but the dependants' set is closed, there is no state to show
    // and the controls keep their last look. With the employee only displayed, the routine goes on
    // and everything below is switched off.
    if (!empregadoBrowse && st == State::Inactive) return;
    // Novo2 Salvar2 Alterar2 Cancelar2 Excluir2; the key (A) and the other fields (B)
    bool on[5] = {false, false, false, false, false};
    bool chave = false, campos = false;
    // Three cases come out of this. With the employee displayed, all stays off. With the employee
    // in edit and the list at rest, Novo is on, and Alterar and Excluir need at least one row.
    // With a dependant open, only Salvar and Cancelar are on; the fields open, but the key only in
    // a new row, so an existing dependant keeps its number.
    if (!empregadoBrowse) {
        if (st == State::Browse) {
            const bool tem = !d.isEmpty();
            on[0] = true;
            on[2] = on[4] = tem;
        } else {
            on[1] = on[3] = true;
            chave = st == State::Insert;
            campos = true;
        }
    }
    const char* const nomes[] = {"Botao_Novo2", "Botao_Salvar2", "Botao_Alterar2", "Botao_Cancelar2", "Botao_Excluir2"};
    for (int i = 0; i < 5; ++i)
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(nomes[i]))) b->setEnabled(on[i]);
    QWidget* page = findChild<QWidget*>(QStringLiteral("TabSheet3"));
    // The first letter of the object name sorts the controls: A1 follows chave, and B1 to B10
    // follow campos. The buttons named Botao_ and so on also begin with B, but they are neither
    // edits nor read-only combos, so the last else passes over them before any colour is set.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.isEmpty()) continue;
        const QChar letra = n.at(0).toUpper();
        if (letra != QLatin1Char('A') && letra != QLatin1Char('B')) continue;
        const bool editavel = letra == QLatin1Char('A') ? chave : campos;
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!editavel);
        else if (auto* c = qobject_cast<ui::ReadOnlyComboBox*>(w)) c->setReadOnly(!editavel);
        else continue;
        ui::setControlColor(w, editavel ? ui::skyBlue() : ui::silver());
    }
}

void TFrm_Servidores::Botao_Novo2Click() {
    // A number still being typed is not in the field yet; without this step the test below would
    // take the employee for missing. Whether the employee is in edit is not asked, since the
    // button is enabled only then.
    dados().updateRecord();
    if (dados().fieldByName(QStringLiteral("IDSERVIDOR")).isNull()) {
        ui::inform(this, S("Atenção, primeiro cadastre o Servidor para em seguida cadastrar seus Dependentes"));
        return;
    }
    dm().cdsDependentes().append();
    Botao_AtivaDesativa2Click();
    if (auto* w = findChild<QWidget*>(QStringLiteral("A1"))) w->setFocus();
}

// Whether another row of the set holds the current row's key.
static bool chaveRepetida(const DataSet& s, const QString& campo) {
    // Each other row is compared with the current one as text, in the field's own formatting. The
    // current row is skipped by its position, or it would match itself. With rows 001 and 002
    // stored and 002 typed in a third, the second row matches and the answer is true.
    const dataset::Field& f = s.fieldByName(campo);
    for (int r = 0; r < s.recordCount(); ++r)
        if (r != s.recNo() && f.asStringOf(s.valueAt(r, f.index())) == f.asString()) return true;
    return false;
}

void TFrm_Servidores::Botao_Salvar2Click() {
    DataSet& d = dm().cdsDependentes();
    // Nothing open means nothing to save. The employee's save also comes here through
    // dependenteAberto, so each refusal below must leave the row in edit; that is how the refusal
    // is recognised there.
    if (!d.isEditing()) return;
    d.updateRecord();
    if (d.fieldByName(QStringLiteral("D_NASCIMENTO")).isNull()) {
        ui::inform(this, S("Atenção, necessário informar data de nascimento"));
        return;
    }
    // A repeated number keeps the registry's words; a required field left empty is named.
    QString recusa = ui::registrySaveTexts().postRaised;
    bool postado = false;
    // A repeated number is refused before post() is tried, with the text already in recusa. Only
    // an error thrown by post() replaces that text with one for its own cause.
    if (!chaveRepetida(d, QStringLiteral("IDDEPENDENTE"))) {
        try {
            d.post();
            postado = true;
        } catch (const dataset::DataSetError& e) {
            recusa = ui::postRefusalMessage(this, d, e, ui::registrySaveTexts());
        }
    }
    if (!postado) {
        ui::inform(this, recusa);
        return;
    }
    Botao_AtivaDesativa2Click();
    focaBotao("Botao_Novo2");
}

void TFrm_Servidores::Botao_Alterar2Click() {
    dm().cdsDependentes().edit();
    // The focus goes to the name, B1, because the key A1 stays locked for an existing dependant.
    Botao_AtivaDesativa2Click();
    if (auto* w = findChild<QWidget*>(QStringLiteral("B1"))) w->setFocus();
}

void TFrm_Servidores::Botao_Cancelar2Click() {
    dm().cdsDependentes().cancel();
    Botao_AtivaDesativa2Click();
    focaBotao("Botao_Novo2");
}

void TFrm_Servidores::Botao_Excluir2Click() {
    DataSet& d = dm().cdsDependentes();
    if (d.isEmpty()) {
        ui::inform(this, kSelecioneExclusao);
        return;
    }
    if (dialogs().confirm(this, registry::systemTitle(), kConfirmaExclusao)) {
        // A deletion the dataset refuses is told as cancelled, and the refresh below still runs.
        try {
            d.remove();
        } catch (const dataset::DataSetError&) {
            ui::inform(this, kExclusaoCancelada);
        }
    }
    Botao_AtivaDesativa2Click();
    // The dependants are counted again, whatever the answer.
    BCalculoClick();
    focaBotao("Botao_Novo2");
}

// ------------------------------------------------------------------ leaves and maternity leaves

void TFrm_Servidores::novoAfastamento(DataSet& set, const QString& semServidor, const char* foco) {
    // Takes over a number still being typed, so that the test for a missing employee sees it. That
    // test comes first because its advice is different: register the employee, rather than click
    // on Alterar.
    dados().updateRecord();
    if (dados().fieldByName(QStringLiteral("IDSERVIDOR")).isNull()) {
        ui::inform(this, semServidor);
        return;
    }
    // A leave is saved together with the employee, so a row may be started only while the employee
    // is in edit.
    if (!empregadoEditando()) {
        ui::inform(this, kPrimeiroAlterarServidor);
        return;
    }
    set.append();
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(foco))) w->setFocus();
}

bool TFrm_Servidores::salvaAfastamento(DataSet& set, const char* nomeChave) {
    if (!empregadoEditando()) {
        ui::inform(this, kPrimeiroAlterarServidor);
        return false;
    }
    // A list without an open row counts as saved. The result matters to afastamentosAbertos, which
    // stops the whole save on false; the Salvar buttons of the lists ignore it, as each refusal
    // has already been told here.
    if (!set.isEditing()) return true;
    set.updateRecord();
    const dataset::Field& afastamento = set.fieldByName(QStringLiteral("D_AFASTAMENTO"));
    const dataset::Field& retorno = set.fieldByName(QStringLiteral("D_RETORNO"));
    // An empty date field is passed as an invalid QDate, so the rule can tell a missing date from
    // a given one. It answers with a text only when it refuses; the row then stays open for
    // correction.
    if (const auto recusa = servidores::VerificaDatasAfastamento(true, afastamento.isNull() ? QDate() : afastamento.asDate(),
                                                                 retorno.isNull() ? QDate() : retorno.asDate())) {
        ui::inform(this, *recusa);
        return false;
    }
    QString recusa = ui::registrySaveTexts().postRaised;
    bool postado = false;
    // Works as for the dependants: the repeated movement number is caught before post(), and an
    // error of post() brings its own words.
    if (!chaveRepetida(set, QStringLiteral("MOVIMENTO"))) {
        try {
            set.post();
            postado = true;
        } catch (const dataset::DataSetError& e) {
            recusa = ui::postRefusalMessage(this, set, e, ui::registrySaveTexts());
        }
    }
    if (!postado) {
        ui::inform(this, recusa);
        // nomeChave is the movement edit of the list being saved, CAD1 or CLM1.
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(nomeChave))) w->setFocus();
        return false;
    }
    return true;
}

void TFrm_Servidores::excluiAfastamento(DataSet& set) {
    // The tests go from the general to the particular: employee in edit, a row to delete, then the
    // question. A refusal by the dataset is told and changes nothing else.
    if (!empregadoEditando()) {
        ui::inform(this, kPrimeiroAlterarServidor);
        return;
    }
    if (set.isEmpty()) {
        ui::inform(this, kSelecioneExclusao);
        return;
    }
    if (!dialogs().confirm(this, registry::systemTitle(), kConfirmaExclusao)) return;
    try {
        set.remove();
    } catch (const dataset::DataSetError&) {
        ui::inform(this, kExclusaoCancelada);
    }
}

void TFrm_Servidores::BitBtn9Click() {
    novoAfastamento(dm().cdsSustado(),
                    S("Atenção, primeiro cadastre o Servidor para em seguida cadastrar Auxílio Doença / Sustar"), "CAD1");
}
void TFrm_Servidores::BitBtn10Click() { salvaAfastamento(dm().cdsSustado(), "CAD1"); }
void TFrm_Servidores::BitBtn11Click() { excluiAfastamento(dm().cdsSustado()); }
void TFrm_Servidores::BitBtn5Click() {
    novoAfastamento(dm().cdsMaternidade(),
                    S("Atenção, primeiro cadastre o Servidor para em seguida cadastrar Licença Maternidade"), "CLM1");
}
void TFrm_Servidores::BitBtn6Click() { salvaAfastamento(dm().cdsMaternidade(), "CLM1"); }
void TFrm_Servidores::BitBtn7Click() { excluiAfastamento(dm().cdsMaternidade()); }

// ------------------------------------------------------------------ photo

void TFrm_Servidores::Botao_Ver_FOTOClick() { Image1->setEmptyPicture(ImagemVazia()); }

void TFrm_Servidores::Botao_Inserir_FotoClick() {
    // The picture is stored in the field B_FOTO of the employee row, which must therefore be in
    // edit. Botao_Ver_FOTOClick runs on both paths, so the empty picture is set again even after a
    // refusal.
    if (!empregadoEditando()) {
        ui::inform(this, QStringLiteral("Primeiro clique em Alterar !"));
        Botao_Ver_FOTOClick();
        return;
    }
    EscolheImagemJPEG(this, dados().fieldByName(QStringLiteral("B_FOTO")), QStringLiteral("a foto"));
    Botao_Ver_FOTOClick();
}

// ------------------------------------------------------------------ lookups and registries

void TFrm_Servidores::pesquisaCodigo(int linha) {
    const LinhaCodigo& l = kCodigos[linha];
    if (!empregadoEditando()) {
        ui::inform(this, S("Atenção, primeiro clique em alterar!"));
        return;
    }
    // Copied to a local so that the callables hold the pointer to member itself; it names a string
    // of Global() and needs no object of this form.
    QString TGlobal::*devolve = l.devolve;
    const QString codigo = ui::chooseFromLookup(
        QString::fromLatin1(l.procura), this, [devolve] { (Global().*devolve).clear(); },
        [devolve] { return Global().*devolve; });
    // A search closed without a choice leaves the field as it was. This differs from vinculo(),
    // where an empty answer clears the field.
    if (codigo.isEmpty()) return;
    // The table decides which row receives the code. Row 0 opens TFrm_ProcuraCargos, reads
    // CargoCodigo and writes IDCARGO of the period row; row 7 writes IDBANCO of the employee row.
    // Both rows are writable here, since Novo and Alterar open them together.
    DataSet& ds = l.mensal ? dm().cdsMensal() : dados();
    ds.fieldByName(QString::fromLatin1(l.campo)).setAsString(codigo);
}

// A registry opened from here changes nothing on this form.
void TFrm_Servidores::abreCadastro(const QString& classe) {
    // The dialog has this form as owner and is also held by the unique_ptr. That is sound in Qt:
    // deleting it here takes it off the owner's list of children, so it is not deleted twice and
    // does not pile up with each opening.
    std::unique_ptr<QDialog> f(ui::createForm(classe, this));
    // A class the catalogue cannot create gives null, and the click then does nothing.
    if (!f) return;
    if (auto* b = f->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa"))) b->click();
    ui::showModal(f.get());
}

// The other bond of the same person (mesmoCPF), or the employee who pays the
// alimony (any other employee); nothing chosen clears the field.
void TFrm_Servidores::vinculo(const char* campo, bool mesmoCPF) {
    if (!empregadoEditando()) {
        ui::inform(this, kPrimeiroAlterarServidor);
        return;
    }
    DataSet& s = dados();
    // Takes over what is still being typed, so the search starts from the CPF and number the clerk
    // sees.
    s.updateRecord();
    TGlobal& g = Global();
    // For the main bond the employee's own CPF goes to the search; for the payer of the alimony a
    // fixed one goes in its place. The employee's number is passed in both cases.
    const QString cpf = mesmoCPF ? s.fieldByName(QStringLiteral("CPF")).asString() : QStringLiteral("000.000.000-00");
    const QString id = s.fieldByName(QStringLiteral("IDSERVIDOR")).asString();
    const QString codigo = ui::chooseFromLookup(
        QStringLiteral("TFrm_ProcuraServidorPrincipal"), this,
        [&g, cpf, id] {
            // The lookup gets its conditions through globals, so these three lines belong in the
            // callable that prepares it. Emptying ServidorCodigo keeps an earlier choice from
            // being read as the new answer.
            g.ServidorCodigo.clear();
            g.ProcuraCPF = cpf;
            g.ProcuraIDServidor = id;
        },
        [&g] { return g.ServidorCodigo; });
    dataset::Field& f = s.fieldByName(QString::fromLatin1(campo));
    if (codigo.isEmpty()) f.clear();
    else f.setAsString(codigo);
}

void TFrm_Servidores::SpeedButton17Click() { vinculo("VINCULO_PRINCIPAL", true); }
void TFrm_Servidores::SpeedButton25Click() { vinculo("ORIGEM_PENSAO", false); }

void TFrm_Servidores::SpeedButton18Click() {
    const QString texto = S(
        "Dados para o Registro INFPA (Informações do beneficiário da pensão alimentícia) da DIRF.\r"
        "\r"
        "   1 - O servidor que tem pensão alimentícia descontada em sua folha deve informar, do beneficiário\r"
        "       da pensão: nome, CPF (a partir de 18 anos de idade), data de nascimento e relação de\r"
        "       dependência (03 - cônjuge, 04 - filho(a), 06 - enteado(a), 08 - pai/mãe,\r"
        "       10 - agregado/outros).\r"
        "   2 - O evento de desconto da pensão alimentícia deve estar marcado, na DIRF, com o código \"RTPA\".\r"
        "   3 - O beneficiário é cadastrado na aba \"DEPENDENTES\", como um dependente, e marcado como\r"
        "       beneficiário escolhendo \"S\" no campo \"PENSIONISTA\"; o padrão \"N\" indica que não é\r"
        "       beneficiário de pensão.\r"
        "   4 - Como o beneficiário normalmente não conta para o salário família nem como dependente do\r"
        "       imposto de renda, as três datas calculadas a partir do nascimento (\"PRAZO INSS\",\r"
        "       \"PRAZO RPPS\" e \"PRAZO IRRF\") devem ser iguais à data de nascimento.");
    ui::inform(this, texto);
}

// ------------------------------------------------------------------ required fields

void TFrm_Servidores::Botao_ObrigatoriosClick() {
    // Creation order of the form; each field is named by the caption beside
    // its edit, on whichever tab it lies.
    static const char* const kObrigatorios[] = {"C1J",  "C2J",  "C3J",  "C5J",  "C10J", "C25J",
                                                "C100J", "C63J", "C66J", "C82J", "C83J"};
    // The list follows the order of the names above. An edit that is not found is left out and so
    // is not checked.
    std::vector<servidores::CampoObrigatorio> campos;
    for (const char* o : kObrigatorios)
        if (auto* e = findChild<ui::DBEdit*>(QString::fromLatin1(o)))
            // A masked edit that shows only its mask holds nothing.
            campos.push_back({QString::fromLatin1(o), ui::captionOf(e), e->entry(), QString()});
    const auto recusa = servidores::VerificaObrigatorios(campos);
    // Returning here leaves CamposOk as it was, which is why the save raises the flag before
    // calling.
    if (!recusa) return;
    if (auto* w = findChild<QWidget*>(recusa->foco)) w->setFocus();   // one on a page not shown keeps the focus where it was
    ui::inform(this, recusa->mensagem);
    // This is the answer to the caller: confere in Botao_SalvarClick reads the flag and stops
    // before any nested row is posted.
    camposOk() = false;
}
