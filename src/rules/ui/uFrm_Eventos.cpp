/*
 * Builds the payroll event form: the event's own fields, three tabs of links, a tab of
 * percentages, an import tab and a SIOPE tab. The constructor creates the controls first, then
 * points four buttons at this form's handlers, and calls FormCreate() last. The three link buttons
 * meet in adicionaLigacao, which lets the user pick a code in a search form, refuses the event
 * itself or a repeated link, and appends the rest to the detail set. Saving and deleting add their
 * own rules for the events the system computes.
 */
#include "rules/ui/uFrm_Eventos.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRow.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordSave.h"
#include "registries/ui/AbaImportacao.h"
#include "registries/ui/CamposDetalhe.h"
#include "registries/ui/uFrm_Procura.h"
#include "rules/udmEventos.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

// The initial code, the all-zero code and the search padding all follow the three-character key,
// so a change of key width touches all three. Setting zeroCode makes 000 a refused code, unlike in
// the forms that leave it out.
ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Eventos");
    s.clientSize = QSize(780, 560);
    s.initialCode = QStringLiteral("001");
    s.zeroCode = QStringLiteral("000");
    s.searchPad = 3;
    s.searchColumns = {{QStringLiteral("IDEVENTO"), QStringLiteral("Código"), 60},
                       {QStringLiteral("EVENTO"), QStringLiteral("Evento"), 550}};
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}

const QStringList kSimNao{QStringLiteral("S"), QStringLiteral("N")};

// Appends empty entries so that a list can offer a blank choice; two options with brancos 3 become
// five entries. The list is taken by value, so the caller's own list is unchanged, and a count of
// zero adds nothing.
QStringList comBrancos(QStringList itens, int brancos) {
    for (int i = 0; i < brancos; ++i) itens << QString();
    return itens;
}

}  // namespace

TFrm_Eventos::TFrm_Eventos(QWidget* owner) : RegistryForm(owner, new TdmEventos(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Eventos"));
    QGridLayout* campos = cadastroLayout();
    int rotulos = 0;
    // A drop-down list of the event on the next row of the Cadastro tab.
    auto combo = [&](const QString& legenda, const char* nome, const char* campo, const QStringList& itens,
                     const QStringList& valores = {}) {
        // The label needs no parent here, because adding it to the layout below gives it one.
        auto* l = new QLabel(legenda);
        l->setObjectName(QStringLiteral("LabelCombo%1").arg(++rotulos));
        auto* c = new ui::DBComboBox;
        c->setObjectName(QString::fromLatin1(nome));
        c->setDataField(&dados(), QString::fromLatin1(campo));
        c->setItems(itens, valores);
        // Two-entry lists such as S and N need little room; longer ones, which hold descriptions
        // or padding blanks, get the wider minimum.
        c->setMinimumWidth(itens.size() > 2 ? 260 : 60);
        // The row is read once, before anything is added: rowCount() grows with the label, so
        // reading it again for the list would place the list one row lower.
        const int r = campos->rowCount();
        campos->addWidget(l, r, 0);
        campos->addWidget(c, r, 1, Qt::AlignLeft);
        return c;
    };

    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDEVENTO"), 60);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Evento"), QStringLiteral("C1"), QStringLiteral("EVENTO"), 520);
    // This list and the others whose result is not kept in livres retain the colour the frame
    // gives them.
    combo(QStringLiteral("Tipo ( C - Crédito D - Débito )"), "C2", "TIPO", {QStringLiteral("C"), QStringLiteral("D")});
    combo(QStringLiteral("Consignado?"), "C3", "CONSIGNADO", kSimNao);
    combo(QStringLiteral("Consignavel?"), "C4", "CONSIGNAVEL", kSimNao);
    combo(QStringLiteral("Deduz do Consignavel?"), "C5", "DEDUZCONSIG", kSimNao);
    combo(QStringLiteral("Evento Automático"), "C6", "AUTOMATICO", kSimNao);
    // The lists outside the K/C rule stay sky blue and unlocked; the data
    // layer refuses a choice while the event is only browsed.
    std::vector<ui::DBComboBox*> livres;
    livres.push_back(combo(QStringLiteral("Informar Prazo, mesmo automático"), "DBComboBox1", "PRAZADO", kSimNao));
    // After the lists, on the next free row (addEdit counts only its own rows).
    ui::addFieldRow(campos, campos->rowCount(), nullptr, &dados(), QStringLiteral("Label3"), QStringLiteral("Prioridade"),
                    QStringLiteral("C100"), QStringLiteral("PRIORIDADE"), 80);
    livres.push_back(combo(QStringLiteral("Vínculação DIRF"), "DBComboBox2", "VINCULACAO_DIRF",
                           comBrancos({QStringLiteral("RTRT"), QStringLiteral("RTPO"), QStringLiteral("RTPP"),
                                       QStringLiteral("RTDP"), QStringLiteral("RTPA"), QStringLiteral("RTIRF"),
                                       QStringLiteral("CJAC"), QStringLiteral("CJAA"), QStringLiteral("ESRT"),
                                       QStringLiteral("ESPO"), QStringLiteral("ESPP"), QStringLiteral("ESDP"),
                                       QStringLiteral("ESPA"), QStringLiteral("ESIR"), QStringLiteral("ESDJ"),
                                       QStringLiteral("RIP65"), QStringLiteral("RIDAC"), QStringLiteral("RIIRP"),
                                       QStringLiteral("RIAP"), QStringLiteral("RIMOG")},
                                      1)));
    livres.push_back(combo(QStringLiteral("Tira da SEFIP"), "DBComboBox3", "TIRASEFIP", kSimNao));
    livres.push_back(combo(QStringLiteral("Deduz da SEFIP"), "DBComboBox6", "DEDUZSEFIP", kSimNao));
    livres.push_back(combo(QStringLiteral("Base de Cálculo Horas Extras?"), "DBComboBox7", "BASEHORAEXTRA", kSimNao));
    livres.push_back(combo(QStringLiteral("Transparência"), "JvDBComboBox5", "TRANSPARENCIA",
                           comBrancos({QStringLiteral("01 - SALÁRIO BASE"), QStringLiteral("02 - BENEFÍCIOS"),
                                       QStringLiteral("03 - HORAS EXTRAS"), QStringLiteral("04 - EVENTUAIS"),
                                       QStringLiteral("05 - COMISSÃO"), QStringLiteral("06 - TETO REDUTOR"),
                                       QStringLiteral("07 - PREVIDÊNCIA"), QStringLiteral("08 - IRRF")},
                                      1)));
    livres.push_back(combo(QStringLiteral("Resumo"), "JvDBComboBox4", "RESUMO",
                           comBrancos({QStringLiteral("01 - SALÁRIO BASE"), QStringLiteral("02 - GRATIFICAÇÃO"),
                                       QStringLiteral("03 - QUINQUÊNIO"), QStringLiteral("04 - SALÁRIO FAMÍLIA")},
                                      1)));
    // The texts and the stored values are parallel lists of four: the first text goes with 01, the
    // second with 02, and the two blanks with empty values. An entry added to one list needs its
    // partner at the same position in the other.
    const QStringList pensao = comBrancos({QStringLiteral("01 - Retenção da Pensão"), QStringLiteral("02 - Pagamento da Pensão")}, 2);
    const QStringList pensaoValores{QStringLiteral("01"), QStringLiteral("02"), QString(), QString()};
    combo(QStringLiteral("Pensão Alimentícia - 01"), "C105", "PENSAO_TIPO", pensao, pensaoValores);
    livres.push_back(combo(QStringLiteral("Pensão Alimentícia - 02"), "JvDBComboBox1", "PENSAO_TIPO_02", pensao, pensaoValores));
    livres.push_back(combo(QStringLiteral("Pensão Alimentícia - 03"), "JvDBComboBox2", "PENSAO_TIPO_03", pensao, pensaoValores));
    livres.push_back(combo(QStringLiteral("MANAD - Opções"), "JvDBComboBox3", "MANAD",
                           comBrancos({QStringLiteral("F - Faltas"), QStringLiteral("I - Indenizatórias")}, 3)));
    for (ui::DBComboBox* c : livres) ui::setControlColor(c, ui::skyBlue());

    // The link tabs follow the searches, in this order.
    TdmEventos& m = dm();
    // Moves a detail page behind the tabs present so far. removeTab() only detaches the page
    // without deleting it, so the same widget is added again with its content intact, and the
    // order of the calls decides the order of the tabs.
    auto aoFim = [this](DetailTab& d, const QString& titulo, const char* nome) {
        pageControl()->removeTab(pageControl()->indexOf(d.page));
        d.page->setObjectName(QString::fromLatin1(nome));
        pageControl()->addTab(d.page, titulo);
    };
    // A list of links: a heading, a grid, and only "&Novo" (through a lookup) and "&Excluir".
    auto ligacoes = [&](const QString& titulo, const char* pagina, dataset::DataSet& lista, int numero,
                        const QString& cabecalho, const char* grade, const std::vector<ui::DBGrid::Column>& colunas) {
        DetailTab& d = addDetailTab(titulo, &lista, numero, QLatin1Char('A'), QLatin1Char('B'), false);
        aoFim(d, titulo, pagina);
        // Links are only added or removed, never edited in place, so the buttons at positions 1
        // and 3 go. Deleting a widget also takes it out of its layout, and the null pointers keep
        // the tab from holding addresses of deleted buttons.
        for (int i : {1, 3}) {
            delete d.buttons[size_t(i)];
            d.buttons[size_t(i)] = nullptr;
        }
        auto* l = new QLabel(cabecalho, d.page);
        l->setObjectName(QStringLiteral("Label") + QString::fromLatin1(grade));
        // The heading takes the next free row across both columns, and the grid is added after it
        // so that it appears underneath.
        d.layout->addWidget(l, d.layout->rowCount(), 0, 1, 2);
        GradeDetalhe(d, QString::fromLatin1(grade), colunas);
        // The address is kept in base_, baseFixa_ and desconto_ for later clicks, so the tab
        // description must stay in place while further tabs are added.
        return &d;
    };
    base_ = ligacoes(QStringLiteral("Base de Cálculo ( + )"), "TabSheet1", m.cdsBase(), 2,
                     QStringLiteral("Eventos da Base de Cálculo ( + )"), "DBGrid3",
                     {{QStringLiteral("IDEVENTO_BASE"), QStringLiteral("Código"), 60},
                      {QStringLiteral("EVENTO"), QStringLiteral("Evento - Base de Cálculo ( + )"), 500}});
    // The number 4 belongs to Botao_Novo4, whose handler adds fixed bases, and does not follow the
    // tab's position: this tab stands before the discounts, which carry the number 3. Swapping the
    // numbers would send a click to the wrong list.
    baseFixa_ = ligacoes(QStringLiteral("Base de Cálculo Fixa ( + )"), "TabSheet3", m.cdsBaseFixa(), 4,
                         QStringLiteral("Bases de Cálculos Fixas( + )"), "DBGrid4",
                         {{QStringLiteral("IDBASE_FIXA"), QStringLiteral("Código"), 60},
                          {QStringLiteral("BASE_FIXA"), QStringLiteral("Base de Cálculo Fixa ( + )"), 500}});
    desconto_ = ligacoes(QStringLiteral("Descontos ( - )"), "TabSheet2", m.cdsDesconto(), 3,
                         QStringLiteral("Eventos dos Descontos ( - )"), "DBGrid5",
                         {{QStringLiteral("IDEVENTO_DESCONTO"), QStringLiteral("Código"), 60},
                          {QStringLiteral("EVENTO"), QStringLiteral("Evento - Desconto ( - ) "), 500}});

    // Percentages are typed in directly, so this tab keeps its full set of buttons and its
    // new-record button is not redirected to a lookup.
    DetailTab& pc = addDetailTab(QStringLiteral("Percentual ( = )"), &m.cdsPercentual(), 5, QLatin1Char('A'), QLatin1Char('B'));
    aoFim(pc, QStringLiteral("Percentual ( = )"), "TabSheet4");
    pc.novoRefusal = QStringLiteral("Atenção, primeiro cadastre o Evento para em seguida cadastrar os Percentuais");
    pc.uniqueKey = true;
    CampoDetalhe(pc, QStringLiteral("Código"), QStringLiteral("A1"), QStringLiteral("IDPERCENTUAL"), 80);
    CampoDetalhe(pc, QStringLiteral("Data"), QStringLiteral("B1"), QStringLiteral("D_DATA"), 100)->setMaxLength(10);
    CampoDetalhe(pc, QStringLiteral("Valor"), QStringLiteral("B2"), QStringLiteral("N_PERCENTUAL"), 140);
    GradeDetalhe(pc, QStringLiteral("DBGrid6"),
                 {{QStringLiteral("IDPERCENTUAL"), QStringLiteral("Código"), 60},
                  {QStringLiteral("D_DATA"), QStringLiteral("Data"), 100},
                  {QStringLiteral("N_PERCENTUAL"), QStringLiteral("Percentual"), 140}});

    // The import page's own name would clash with the base-events page's.
    AdicionaAbaImportacao(this, "TabImportacao");

    // The page is built by hand because it holds a single field of the event record, not a detail
    // set; addTab() takes the widget over as a child of the tab control.
    auto* siope = new QWidget;
    siope->setObjectName(QStringLiteral("TabSIOPE"));
    auto* g = new QGridLayout(siope);
    auto* l70 = new QLabel(QStringLiteral("Este evento é salário base do SIOPE"), siope);
    l70->setObjectName(QStringLiteral("Label70"));
    auto* c70 = new ui::DBComboBox(siope);
    c70->setObjectName(QStringLiteral("C70"));
    c70->setDataField(&dados(), QStringLiteral("SIOPE"));
    c70->setItems(kSimNao);
    g->addWidget(l70, 0, 0);
    g->addWidget(c70, 1, 0, Qt::AlignLeft);
    // The empty third row absorbs the spare height, which keeps the label and the list together at
    // the top.
    g->setRowStretch(2, 1);
    pageControl()->addTab(siope, QStringLiteral("SIOPE"));

    // These calls come after the tabs are built, since a button is looked up by name and one that
    // does not exist yet would be passed over silently.
    substituiClique("Botao_Excluir", &TFrm_Eventos::Botao_ExcluirClick);
    substituiClique("Botao_Novo2", &TFrm_Eventos::Botao_Novo2Click);
    substituiClique("Botao_Novo3", &TFrm_Eventos::Botao_Novo3Click);
    substituiClique("Botao_Novo4", &TFrm_Eventos::Botao_Novo4Click);
    FormCreate();
}

// The cast holds because the constructor gives the frame a TdmEventos and no other module type.
TdmEventos& TFrm_Eventos::dm() const { return static_cast<TdmEventos&>(module()); }

// The frame wires every button it makes to its own handler; these buttons do
// more here, so their clicks go to this form's handlers instead.
void TFrm_Eventos::substituiClique(const char* botao, void (TFrm_Eventos::*handler)()) {
    auto* b = findChild<QPushButton*>(QString::fromLatin1(botao));
    if (!b) return;
    // Drops every connection from the button to this form, whatever the signal; without it a click
    // would run the frame's handler as well as the new one. Connections to other receivers remain.
    QObject::disconnect(b, nullptr, this, nullptr);
    // The form is the context object, so the connection ends with it. The handler is a member
    // pointer called on this form inside runGuarded.
    connect(b, &QPushButton::clicked, this, [this, handler] { ui::runGuarded(this, [&] { (this->*handler)(); }); });
}

// Runs before the event is saved, and false stops the save. A null priority and zero both pass,
// while -1 is refused. The priority is tested first, so a refused save leaves AUTOMATICO as it
// was.
bool TFrm_Eventos::checksBeforeSave() {
    dataset::DataSet& ds = dados();
    const dataset::Field& prioridade = ds.fieldByName(QStringLiteral("PRIORIDADE"));
    if (!prioridade.isNull() && prioridade.asInteger() < 0) {
        ui::inform(this, QStringLiteral("Atenção, prioridade não pode conter um valor negativo."));
        return false;
    }
    // The calculation computes the system events by themselves; only the
    // thirteenth salary may be posted by hand.
    const QString codigo = module().keyField().asString();
    // Overwrites whatever the user chose: a system event other than 200 is stored with S even if N
    // was selected. For 200 and for ordinary events the choice stands.
    if (EventoDoSistema(codigo) && codigo != QLatin1String("200"))
        ds.fieldByName(QStringLiteral("AUTOMATICO")).setAsString(QStringLiteral("S"));
    return true;
}

// Stops the deletion of a system event before the frame's handler is reached. The tests for an
// active, non-empty set come first, so the key is read only when there is a record; without one,
// the click goes straight to the frame's handler.
void TFrm_Eventos::Botao_ExcluirClick() {
    const dataset::DataSet& ds = dados();
    if (ds.isActive() && !ds.isEmpty() && EventoDoSistema(module().keyField().asString())) {
        ui::inform(this, QStringLiteral("Atenção, evento parametrizado pelo sistema, exclusão cancelada!"));
        return;
    }
    RegistryForm::Botao_ExcluirClick();
}

void TFrm_Eventos::Botao_Novo2Click() { adicionaLigacao(Ligacao::Base); }
void TFrm_Eventos::Botao_Novo3Click() { adicionaLigacao(Ligacao::Desconto); }
void TFrm_Eventos::Botao_Novo4Click() { adicionaLigacao(Ligacao::BaseFixa); }

// Adds one link of the given kind to the current event. It settles the event's own code first,
// opens the matching search form, and then either appends the chosen code or says why it was
// refused. The three kinds differ only in their messages, their target column, their tab and the
// search used.
void TFrm_Eventos::adicionaLigacao(Ligacao qual) {
    struct Textos {
        const char16_t* primeiro;   // the event has no code yet
        const char16_t* proprio;    // the event itself chosen; nullptr: no such test
        const char16_t* repetido;   // already in the list
        const char* campo;
    };
    // The rows are picked by int(qual), so they must stay in the order of the Ligacao values:
    // base, discount, fixed base. A row out of place would pair one list with the column and
    // messages of another.
    static const Textos textos[] = {
        {u"Atenção, primeiro cadastre o evento para em seguida cadastrar os eventos da Base de Cálculo",
         u"Atenção, não é permitido informar o próprio evento como base de cálculo",
         u"Atenção, evento já faz parte da base de cálculo", "IDEVENTO_BASE"},
        {u"Atenção, primeiro cadastre o evento para em seguida cadastrar os eventos dos Descontos",
         u"Atenção, não é permitido informar o próprio evento como desconto", u"Atenção, evento já faz parte dos Descontos",
         "IDEVENTO_DESCONTO"},
        {u"Atenção, primeiro cadastre o evento para em seguida cadastrar as Bases de Cálculos Fixas", nullptr,
         u"Atenção, Base Fixa já faz parte da Base de Cálculo Fixa", "IDBASE_FIXA"},
    };
    const Textos& t = textos[int(qual)];
    // The tab is chosen by name rather than by index, and its set is the list that receives the
    // link.
    DetailTab& aba = *(qual == Ligacao::Base ? base_ : qual == Ligacao::Desconto ? desconto_ : baseFixa_);
    dataset::DataSet& lista = *aba.set;

    dados().updateRecord();   // a code still in its edit counts
    const dataset::Field& id = module().keyField();
    // A link needs the code of its event, so nothing is searched for while the key is null. This
    // return also skips the click at the end.
    if (id.isNull()) {
        ui::inform(this, QString::fromUtf16(t.primeiro));
        return;
    }

    TGlobal& g = Global();
    // The search form hands its choice back through the shared Global() object. The first function
    // clears the earlier choice and the second reads the new one; without the clearing, a search
    // closed with no choice could return the code picked the time before.
    const QString codigo =
        qual == Ligacao::BaseFixa
            ? ui::chooseFromLookup<TFrm_ProcuraBaseFixa>(
                  Frm_ProcuraBaseFixa, this, [&g] { g.BaseFixaCodigo.clear(); }, [&g] { return g.BaseFixaCodigo; })
            : ui::chooseFromLookup<TFrm_ProcuraEventos>(
                  Frm_ProcuraEventos, this,
                  [&g] {
                      g.EventoCodigo.clear();
                      g.EventoNome.clear();
                  },
                  [&g] { return g.EventoCodigo; });

    // An empty code means nothing was chosen, so neither a link nor a message follows.
    if (!codigo.isEmpty()) {
        // Event 010 cannot be linked to itself as base or discount. Fixed bases have a null
        // proprio and skip this test, because their codes come from another table and a match
        // would mean nothing. Only a code that passes reaches appendDetailCode, whose false result
        // is reported as a repeated link.
        if (t.proprio && codigo == id.asString())
            ui::inform(this, QString::fromUtf16(t.proprio));
        else if (!ui::appendDetailCode(lista, QString::fromLatin1(t.campo), codigo))
            ui::inform(this, QString::fromUtf16(t.repetido));
    }
    // Reached whether the link was added, refused or never chosen, so the tab's button is clicked
    // in each of these cases.
    aba.ativaDesativa->click();
}
