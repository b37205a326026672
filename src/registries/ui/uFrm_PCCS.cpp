/*
 * Builds the form of a PCCS, with its SIOPE page and two detail tabs, classes and references, and
 * handles the category buttons. The constructor makes the main fields first, then the SIOPE page,
 * then the detail tabs, and ends with FormCreate; the buttons can be connected only after their
 * page belongs to the form. The lookup buttons bring a code back through Global and write it to
 * the record. The registry buttons only open another form by its class name.
 */
#include "registries/ui/uFrm_PCCS.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "core/uGlobal.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordSave.h"
#include "registries/udmPCCS.h"
#include "registries/ui/CamposDetalhe.h"
#include "registries/ui/uFrm_Procura.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

// The key has four characters, and three settings depend on it: the first code "0001", the zero
// code "0000" and the search width 4. A change of width has to be made in all three.
ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("P C C S");
    s.initialCode = QStringLiteral("0001");
    s.zeroCode = QString(4, QLatin1Char('0'));
    s.searchPad = 4;
    s.searchColumns = {{QStringLiteral("IDPCCS"), QStringLiteral("Código"), 50},
                       {QStringLiteral("PCCS"), QStringLiteral("P C C S"), 250},
                       {QStringLiteral("NIVEL"), QStringLiteral("Nível"), 250}};
    // The variable belongs to this file alone, so the choice is not shared with other forms that
    // use the same name for theirs. Its address is passed on, so it must keep its static lifetime.
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}

// Shows the name that goes with a code. It is bound to a field of the data set, and the lookup
// handlers write only the code and never this edit.
ui::DBEdit* nomeSomenteLeitura(QWidget* page, const char* name, dataset::DataSet* ds, const char* field) {
    auto* e = new ui::DBEdit(page);
    e->setObjectName(QString::fromLatin1(name));
    e->setDataField(ds, QString::fromLatin1(field));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    ui::setControlColor(e, ui::silver());
    return e;
}

// Caption and hint are read as Latin-1, unlike the labels of the SIOPE page, which are read as
// UTF-8. An accented letter in a UTF-8 literal would appear here as two wrong characters.
QPushButton* botao(QWidget* page, const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(QString::fromLatin1(caption), page);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(hint));
    b->setFixedWidth(30);
    return b;
}
}  // namespace

TFrm_PCCS::TFrm_PCCS(QWidget* owner) : RegistryForm(owner, new TdmPCCS(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_PCCS"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDPCCS"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("PCCS"), QStringLiteral("C1"), QStringLiteral("PCCS"), 577);
    addEdit(QStringLiteral("Label3"), QStringLiteral("Nível / Classe"), QStringLiteral("C2"), QStringLiteral("NIVEL"), 400);
    // The base constructor received a TdmPCCS, so the cast holds. The module is needed below for
    // the data sets of the two detail tabs.
    auto& dm = static_cast<TdmPCCS&>(module());

    // "S I O P E": master fields (their names begin with C).
    auto* siope = new QWidget;
    siope->setObjectName(QStringLiteral("TabSheet3"));
    auto* g = new QGridLayout(siope);
    auto* l70 = new QLabel(QStringLiteral("Este PCCS, faz parte da transmissão do SIOPE?"), siope);
    auto* c70 = new ui::DBComboBox(siope);
    c70->setObjectName(QStringLiteral("C70"));
    c70->setDataField(&dados(), QStringLiteral("SIOPE"));
    c70->setItems({QStringLiteral("S"), QStringLiteral("N")});
    g->addWidget(l70, 0, 0, 1, 4);
    g->addWidget(c70, 1, 0);
    // One entry per category code, with its edit, its two buttons and its name. The button names
    // must match those looked up for the connections below, and the shortcut letters a to d must
    // stay different because both entries share the page.
    const struct {
        const char* rotulo;
        const char* edit;
        const char* campo;
        const char* pesquisa;
        const char* legendaP;
        const char* cadastra;
        const char* legendaC;
        const char* rotuloNome;
        const char* nome;
        const char* campoNome;
    } linhas[] = {{"Cód.Tipo", "C300", "I_TIPOCATEGORIA", "SpeedButton22", "&a", "SpeedButton21", "&b", "Tipo de Categoria",
                   "DBEdit300", "TIPOCATEGORIA"},
                  {"Cód.Categoria", "C350", "I_CODIGOCATEGORIA", "SpeedButton23", "&c", "SpeedButton24", "&d", "Categoria",
                   "DBEdit350", "CATEGORIA_SIOP"}};
    // Rows 0 and 1 hold the question and its list. Each entry then takes two rows, labels above
    // controls: the first uses 2 and 3, the second 4 and 5, and r ends at 6, the row that
    // stretches.
    int r = 2;
    for (const auto& l : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(l.rotulo), siope), r, 0);
        g->addWidget(new QLabel(QString::fromUtf8(l.rotuloNome), siope), r, 3);
        auto* e = new ui::DBEdit(siope);
        e->setObjectName(QString::fromLatin1(l.edit));
        e->setDataField(&dados(), QString::fromLatin1(l.campo));
        e->setFixedWidth(80);
        g->addWidget(e, r + 1, 0);
        g->addWidget(botao(siope, l.pesquisa, l.legendaP, "Pesquisa"), r + 1, 1);
        g->addWidget(botao(siope, l.cadastra, l.legendaC, "Cadastra"), r + 1, 2);
        g->addWidget(nomeSomenteLeitura(siope, l.nome, &dados(), l.campoNome), r + 1, 3);
        r += 2;
    }
    g->setRowStretch(r, 1);
    pageControl()->addTab(siope, QStringLiteral("S I O P E"));
    // The buttons are found by name from the form, which works only after addTab has made the page
    // part of it. Searched for earlier, they would come back null and the clicks would stay
    // unconnected.
    connect(findChild<QPushButton*>(QStringLiteral("SpeedButton22")), &QPushButton::clicked, this,
            [this] { ui::runGuarded(this, [&] { SpeedButton22Click(); }); });
    connect(findChild<QPushButton*>(QStringLiteral("SpeedButton23")), &QPushButton::clicked, this,
            [this] { ui::runGuarded(this, [&] { SpeedButton23Click(); }); });
    // The registry is named by a string, so a wrong name is not noticed when compiling, only when
    // the button is clicked.
    connect(findChild<QPushButton*>(QStringLiteral("SpeedButton21")), &QPushButton::clicked, this,
            [this] { ui::runGuarded(this, [&] { AbreCadastro(QStringLiteral("TFrm_CategoriaTipo")); }); });
    connect(findChild<QPushButton*>(QStringLiteral("SpeedButton24")), &QPushButton::clicked, this,
            [this] { ui::runGuarded(this, [&] { AbreCadastro(QStringLiteral("TFrm_CategoriaCodigo")); }); });

    // The detail pages follow the searches and the SIOPE page.
    auto aoFim = [this](QWidget* page, const QString& titulo, const char* nome) {
        // addDetailTab has already put the page among the tabs. removeTab takes it out without
        // deleting it, and addTab then appends it at the end, so the tabs stand in the order of
        // the aoFim calls.
        pageControl()->removeTab(pageControl()->indexOf(page));
        page->setObjectName(QString::fromLatin1(nome));
        pageControl()->addTab(page, titulo);
    };
    // The letters passed here are those of the edits below: D1 for the key, E1 to E3 for the other
    // fields. The references tab does the same with A and B; a new edit should stay in its series.
    DetailTab& cl = addDetailTab(QStringLiteral("Classes / Faixas"), &dm.classes(), 3, QLatin1Char('D'), QLatin1Char('E'));
    aoFim(cl.page, QStringLiteral("Classes / Faixas"), "TabSheet2");
    // A class belongs to a PCCS, so this is the text for a clerk who asks for a new class before
    // the PCCS itself is registered.
    cl.novoRefusal = QStringLiteral("Atenção, primeiro cadastre o PCCS para em seguida cadastrar as Classes");
    cl.uniqueKey = true;
    cl.buttons[0]->setToolTip(QStringLiteral("Inclui novo registro"));
    CampoDetalhe(cl, QStringLiteral("Código"), QStringLiteral("D1"), QStringLiteral("IDCLASSE"), 100);
    CampoDetalhe(cl, QStringLiteral("Classe / Faixa"), QStringLiteral("E1"), QStringLiteral("CLASSE"), 400);
    CampoDetalhe(cl, QStringLiteral("Ano Inicial"), QStringLiteral("E2"), QStringLiteral("I_ANO_INICIAL"), 100);
    CampoDetalhe(cl, QStringLiteral("Ano Final"), QStringLiteral("E3"), QStringLiteral("I_ANO_FINAL"), 100);
    GradeDetalhe(cl, QStringLiteral("DBGrid4"),
                 {{QStringLiteral("IDCLASSE"), QStringLiteral("Código"), 100},
                  {QStringLiteral("CLASSE"), QStringLiteral("Classe / Faixa"), 300},
                  {QStringLiteral("I_ANO_INICIAL"), QStringLiteral("Ano Inicial"), 100},
                  {QStringLiteral("I_ANO_FINAL"), QStringLiteral("Ano Final"), 100}});

    DetailTab& rf = addDetailTab(QStringLiteral("Referências"), &dm.referencias(), 2, QLatin1Char('A'), QLatin1Char('B'));
    aoFim(rf.page, QStringLiteral("Referências"), "TabSheet1");
    rf.novoRefusal = QStringLiteral("Atenção, primeiro cadastre o PCCS para em seguida cadastrar as Referências");
    rf.uniqueKey = true;
    rf.buttons[0]->setToolTip(QStringLiteral("Inclui novo registro"));
    CampoDetalhe(rf, QStringLiteral("Código"), QStringLiteral("A1"), QStringLiteral("IDREFERENCIA"), 100);
    CampoDetalhe(rf, QStringLiteral("Data"), QStringLiteral("B1"), QStringLiteral("D_DATA"), 100);
    CampoDetalhe(rf, QStringLiteral("Valor"), QStringLiteral("B2"), QStringLiteral("N_VALOR"), 140);
    GradeDetalhe(rf, QStringLiteral("DBGrid3"),
                 {{QStringLiteral("IDREFERENCIA"), QStringLiteral("Código"), 0},
                  {QStringLiteral("N_VALOR"), QStringLiteral("Valor"), 64},
                  {QStringLiteral("D_DATA"), QStringLiteral("Data"), 100}});
    // Called after both detail tabs are complete with their edits and grids, so that it finds the
    // whole form built.
    FormCreate();
}

// Outside edit state the clerk is only told to start editing, and the lookup does not open.
void TFrm_PCCS::SpeedButton22Click() {
    if (!dados().isEditing()) {
        ui::inform(this, QStringLiteral("Atenção, primeiro clique em alterar!"));
        return;
    }
    // The shared code is emptied first, so that a type picked in an earlier lookup cannot pass for
    // a choice made now.
    const QString codigo = ui::chooseFromLookup<TFrm_ProcuraCategoriaTipo>(
        this, [] { Global().CategoriaTipoCodigo.clear(); }, [] { return Global().CategoriaTipoCodigo; });
    // Closing the lookup without a choice gives an empty code, and the category type in the record
    // stays as it was.
    if (!codigo.isEmpty()) dados().fieldByName(QStringLiteral("I_TIPOCATEGORIA")).setAsString(codigo);
}

// Works like SpeedButton22Click, but with its own global and field. The two codes are chosen
// independently: this handler neither reads nor changes I_TIPOCATEGORIA.
void TFrm_PCCS::SpeedButton23Click() {
    if (!dados().isEditing()) {
        ui::inform(this, QStringLiteral("Atenção, primeiro clique em alterar!"));
        return;
    }
    const QString codigo = ui::chooseFromLookup<TFrm_ProcuraCategoriaCodigo>(
        this, [] { Global().CategoriaCodigoCodigo.clear(); }, [] { return Global().CategoriaCodigoCodigo; });
    if (!codigo.isEmpty()) dados().fieldByName(QStringLiteral("I_CODIGOCATEGORIA")).setAsString(codigo);
}

// The category registries are opened in any state; nothing comes back from them.
void TFrm_PCCS::AbreCadastro(const QString& classe) {
    // The form has this one as its parent but is owned by the pointer, which destroys it when the
    // method ends, also after an exception. Qt then removes it from its parent, so it is not
    // deleted twice.
    std::unique_ptr<QDialog> f(ui::createForm(classe, this));
    // When no form could be created, the click ends here without a message.
    if (!f) return;
    // The button is pressed before the form is shown, and a registry without it simply opens as it
    // is.
    if (auto* b = f->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa"))) b->click();
    ui::showModal(f.get());
}
