/*
 * Runs the agreements window: a bound field area, a searchable grid and a row of buttons, all
 * working on one dataset. The constructor attaches the query, fields and rules to the dataset,
 * builds the controls, gives them to a shared frame and only then opens the data. Each button
 * handler changes the dataset's state and then calls AtivaDesativaBotoesClick, which lets the
 * frame adjust the controls to it. Saving checks the required fields first and can renumber a
 * record whose code was taken.
 */
#include "registries/ui/uFrm_Convenios.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/uGlobalRotinas.h"
#include "core/udmPrincipal.h"
#include "platform/dataset/RegistryModule.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FieldRow.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/RecordGridFrame.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/SearchPanel.h"
#include "registries/RegrasConvenios.h"

namespace {

const QString kTitulo = QStringLiteral("Convênios");

// A radio group on one text field: item i stores values[i]. Like every
// data-aware control here it never starts an edit: a click while the record
// is browsing puts the stored choice back.
class DBRadioGroup : public QGroupBox {
public:
    // Captions and stored values are parallel lists: position i in one belongs to position i in
    // the other, and i is also the button's id. Adding an item means extending both lists in the
    // same place.
    DBRadioGroup(const QString& title, const QStringList& items, const QStringList& values, int columns,
                 QWidget* parent)
        : QGroupBox(title, parent), link_(this, [this] { refresh(); }), values_(values) {
        auto* g = new QGridLayout(this);
        group_ = new QButtonGroup(this);
        // The division rounds up, so a partly filled column still gets its rows: 4 items in 1
        // column give 4 rows, and 15 items in 3 columns give (15 + 2) / 3 = 5.
        const int rows = int((items.size() + columns - 1) / columns);
        for (int i = 0; i < items.size(); ++i) {
            auto* b = new QRadioButton(items[i], this);
            group_->addButton(b, i);
            // With 5 rows, item 7 lands in row 7 % 5 = 2 and column 7 / 5 = 1.
            g->addWidget(b, i % rows, i / rows);   // filled column by column
        }
        // This signal comes from clicks and not from setChecked, so refresh can move the mark
        // without writing to the field.
        connect(group_, &QButtonGroup::idClicked, this, [this](int id) { chosen(id); });
    }
    void setDataField(dataset::DataSet* ds, const QString& field) { link_.bind(ds, field); }

private:
    void refresh() {
        const dataset::Field* f = link_.field();
        // With no field, or a stored text that is not in the list, the result is -1. No button has
        // that id, so the group shows no choice.
        const int atual = f ? int(values_.indexOf(f->asString())) : -1;
        // An exclusive group does not let its checked button be unchecked directly. Exclusivity is
        // lifted for the loop so that the group can also end up empty, then restored.
        group_->setExclusive(false);
        for (QAbstractButton* b : group_->buttons()) b->setChecked(group_->id(b) == atual);
        group_->setExclusive(true);
    }
    void chosen(int id) {
        // By now the click has already moved the mark on the screen, so refusing the change also
        // means drawing the stored value again.
        if (!link_.canModify()) {
            refresh();
            return;
        }
        try {
            link_.field()->setAsString(values_.value(id));
        } catch (const std::exception& e) {
            // The mark returns to the stored value before the error is reported, so the screen
            // does not show a choice the field rejected.
            refresh();
            ui::reportEntryError(this, e);
        }
    }

    ui::FieldLink link_;
    QStringList values_;
    QButtonGroup* group_ = nullptr;
};

ui::BitmapButton* botao(QWidget* parent, const char* nome, const char* titulo) {
    auto* b = new ui::BitmapButton(QString::fromUtf8(titulo), parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

TFrm_Convenios::TFrm_Convenios(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_Convenios"));
    setWindowTitle(kTitulo);
    // No system menu and no close box: a record in progress is saved or cancelled first.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(1180, 680);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, ui::silver());
        setPalette(p);
        setAutoFillBackground(true);
    }

    // The dataset is a child of the window and is destroyed with it. The query, field definitions
    // and rules are attached while it is still closed; it is opened at the end of the constructor.
    cdsDados_ = new dataset::DataSet(&ConexaoPrincipal(), this);
    cdsDados_->setObjectName(QStringLiteral("cdsDados"));
    cdsDados_->setSql(convenios::SelectDados());
    convenios::DefineCampos(*cdsDados_);
    convenios::LigaRegras(*cdsDados_);

    auto* topo = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    topo->addLayout(corpo, 1);

    // ---- the fields, in the order the save checks them
    auto* campos = new QGridLayout;
    corpo->addLayout(campos);
    int linha = 0;
    int rotulo = 1;
    // Captions are numbered in the order they are created: "Código" is Label1, "Convênio" Label2,
    // and the two "Banco" captions are Label3 and Label4. Inserting a line shifts the names of the
    // captions after it.
    auto novoRotulo = [&](const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QStringLiteral("Label%1").arg(rotulo++));
        return l;
    };
    auto edit = [&](const char* nome, const char* campo, int largura) {
        return ui::dataEdit(this, QString::fromLatin1(nome), cdsDados_, QString::fromLatin1(campo), largura);
    };
    // One line of the form: a caption and its control, then more pairs beside them.
    auto poe = [&](std::initializer_list<std::pair<const char*, QWidget*>> pares) {
        auto* h = new QHBoxLayout;
        bool primeiro = true;
        for (const auto& [texto, w] : pares) {
            QLabel* l = novoRotulo(QString::fromUtf8(texto));
            // A refusal names a field by the caption beside it.
            l->setBuddy(w);
            // The first caption goes into column 0, so captions line up down the form. Later
            // captions of the same line sit between the controls in column 1.
            if (primeiro) campos->addWidget(l, linha, 0);
            else h->addWidget(l);
            h->addWidget(w);
            primeiro = false;
        }
        h->addStretch(1);
        // The shared row counter advances once per line, however many pairs the line holds.
        campos->addLayout(h, linha++, 1);
    };

    auto* Campo1 = edit("Campo1", "COD_CONVENIO", 50);
    Campo1->setReadOnly(true);
    poe({{"Código", Campo1}});
    poe({{"Convênio", edit("Campo2", "CONVENIO", 400)}});
    auto* Campo3 = new ui::DBComboBox(this);
    Campo3->setObjectName(QStringLiteral("Campo3"));
    Campo3->setItems({QStringLiteral("001"), QStringLiteral("104"), QStringLiteral("237")});
    Campo3->setDataField(cdsDados_, QStringLiteral("EMPRESA_BANCO_CODIGO"));
    Campo3->setFixedWidth(70);
    auto* DBEdit1 = edit("DBEdit1", "EMPRESA_BANCO", 250);
    // The bank's name is display only: it cannot be typed, takes no focus and is grey, while the
    // code beside it is the control to choose from.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    ui::setControlColor(DBEdit1, ui::silver());
    poe({{"Banco", Campo3}, {"Banco", DBEdit1}});
    poe({{"Nº Convênio", edit("Campo4", "EMPRESA_NUMEROCONVENIO", 80)}});
    poe({{"Agência", edit("Campo5", "AGENCIA", 70)}, {"Dígito", edit("Campo6", "AGENCIA_DIGITO", 30)}});
    poe({{"Operação 0000 / Conta Corrente", edit("Campo7", "CONTACORRENTE", 140)},
         {"Dígito", edit("Campo8", "CONTACORRENTE_DIGITO", 30)}});
    poe({{"Empresa", edit("Campo9", "EMPRESA", 300)}});
    poe({{"CNPJ", edit("Campo10", "EMPRESA_CNPJ", 150)}});
    auto* Campo12 = edit("Campo12", "EMPRESA_NUMERO", 70);
    // The address number takes digits and the comma only.
    ui::installKeyFilter(Campo12, TeclaNumeroVirgula);
    poe({{"Endereço", edit("Campo11", "EMPRESA_ENDERECO", 300)}, {"Número", Campo12}});
    poe({{"Bairro", edit("Campo13", "EMPRESA_BAIRRO", 180)}});
    poe({{"Cidade", edit("Campo14", "EMPRESA_CIDADE", 220)}});
    poe({{"CEP", edit("Campo15", "EMPRESA_CEP1", 70)}, {"-", edit("Campo16", "EMPRESA_CEP2", 50)}});
    poe({{"Nº Última Remessa", edit("Campo17", "REMESSA", 80)}});

    auto* tipo = new DBRadioGroup(
        QStringLiteral(" Tipo de Compromisso "),
        {QStringLiteral("01 - Pagamento a Fornecedor"), QStringLiteral("02 - Pagamento de Salários"),
         QStringLiteral("03 - Autopagamento"),
         QStringLiteral("06 - Salário Ampliação de Base Retornado conforme recebido")},
        {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("06")}, 1, this);
    tipo->setObjectName(QStringLiteral("DBRadioGroup1"));
    tipo->setDataField(cdsDados_, QStringLiteral("TIPO_COMPROMISSO"));
    QStringList codigos;
    // Produces fifteen codes, "0000" to "0014", padded with zeros to four digits. The same list
    // serves as captions and stored values, so what is read on a button is what the field
    // receives.
    for (int i = 0; i <= 14; ++i) codigos << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    auto* codigo = new DBRadioGroup(QStringLiteral(" Código do Compromisso  / Informado pelo Banco "), codigos,
                                    codigos, 3, this);
    codigo->setObjectName(QStringLiteral("DBRadioGroup2"));
    codigo->setDataField(cdsDados_, QStringLiteral("CODIGO_COMPROMISSO"));
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(tipo);
    grupos->addWidget(codigo);
    // The two groups span both grid columns. The counter then points to the empty row below, which
    // takes the spare height and keeps the lines above together.
    campos->addLayout(grupos, linha++, 0, 1, 2);
    campos->setRowStretch(linha, 1);

    // ---- the grid with its search
    auto* direita = new QVBoxLayout;
    corpo->addLayout(direita, 1);
    LProcura = new QLabel(QStringLiteral("Informe"), this);
    LProcura->setObjectName(QStringLiteral("LProcura"));
    PROCURA = new QLineEdit(this);
    PROCURA->setObjectName(QStringLiteral("PROCURA"));
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    DBGrid1->setDataSet(cdsDados_);
    const struct {
        const char* campo;
        const char* titulo;
    } colunas[] = {
        {"COD_CONVENIO", "Código"},          {"CONVENIO", "Convênio"},
        {"AGENCIA", "Agência"},              {"AGENCIA_DIGITO", "Dígito"},
        {"CONTACORRENTE", "Conta Corrente"}, {"CONTACORRENTE_DIGITO", "Digito CC"},
        {"EMPRESA", "Empresa"},              {"EMPRESA_CIDADE", "Cidade"},
        {"EMPRESA_BANCO", "Banco"},          {"EMPRESA_BANCO_CODIGO", "Código Banco"},
        {"EMPRESA_ENDERECO", "Endereço"},    {"EMPRESA_NUMERO", "Número"},
        {"EMPRESA_BAIRRO", "Bairro"},        {"EMPRESA_CEP1", "CEP"},
        {"EMPRESA_CEP2", " "},               {"EMPRESA_NUMEROCONVENIO", "Nº Convênio"},
        {"EMPRESA_CNPJ", "CNPJ"},
    };
    std::vector<ui::DBGrid::Column> cols;
    // Field names are plain ASCII, while the titles carry accents and must be decoded as UTF-8.
    for (const auto& c : colunas) cols.push_back({QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), 0});
    DBGrid1->setColumns(cols);
    direita->addWidget(LProcura);
    direita->addWidget(PROCURA);
    direita->addWidget(DBGrid1, 1);

    search_ = new ui::SearchPanel(LProcura, PROCURA, DBGrid1, this);
    search_->hideUntilTitle = false;
    // The grid shows the record being worked on: nothing to choose from it.
    search_->fillsChosenRow = false;
    search_->onChoose = nullptr;

    // ---- the buttons
    auto* linhaBotoes = new QHBoxLayout;
    Botao_Incluir = botao(this, "Botao_Incluir", "&Incluir");
    Botao_Incluir->setToolTip(QStringLiteral("Inclui novo registro"));
    Botao_Salvar = botao(this, "Botao_Salvar", "&Salvar");
    Botao_Alterar = botao(this, "Botao_Alterar", "&Alterar");
    Botao_Cancelar = botao(this, "Botao_Cancelar", "&Cancelar");
    Botao_Excluir = botao(this, "Botao_Excluir", "&Excluir");
    Botao_Fechar = botao(this, "Botao_Fechar", "&Fechar");
    for (QPushButton* b : {Botao_Incluir, Botao_Salvar, Botao_Alterar, Botao_Cancelar, Botao_Excluir, Botao_Fechar})
        linhaBotoes->addWidget(b);
    topo->addLayout(linhaBotoes);
    // A button that stays hidden; its click runs the same refresh that the handlers call directly.
    AtivaDesativaBotoes = new QPushButton(QStringLiteral("Ativa Desativa Botões"), this);
    AtivaDesativaBotoes->setObjectName(QStringLiteral("AtivaDesativaBotoes"));
    AtivaDesativaBotoes->hide();

    // Pairs each button with its handler. Botao_Fechar has no entry here; it is only handed to the
    // frame below.
    const std::pair<QPushButton*, void (TFrm_Convenios::*)()> acoes[] = {
        {Botao_Incluir, &TFrm_Convenios::Botao_IncluirClick},
        {Botao_Salvar, &TFrm_Convenios::Botao_SalvarClick},
        {Botao_Alterar, &TFrm_Convenios::Botao_AlterarClick},
        {Botao_Cancelar, &TFrm_Convenios::Botao_CancelarClick},
        {Botao_Excluir, &TFrm_Convenios::Botao_ExcluirClick},
        {AtivaDesativaBotoes, &TFrm_Convenios::AtivaDesativaBotoesClick},
    };
    for (const auto& [b, acao] : acoes) {
        // The member pointer is copied into a plain variable because a structured binding cannot
        // be captured by a lambda before C++20. Capturing it by value matters too, since the table
        // is gone once the constructor ends.
        auto a = acao;
        connect(b, &QPushButton::clicked, this, [this, a] { ui::runGuarded(this, [&] { (this->*a)(); }); });
    }
    ui::RecordGridFrame::Controls controles;
    controles.novo = Botao_Incluir;
    controles.salvar = Botao_Salvar;
    controles.alterar = Botao_Alterar;
    controles.cancelar = Botao_Cancelar;
    controles.excluir = Botao_Excluir;
    controles.fechar = Botao_Fechar;
    // The grid and the search box are listed as usable only while browsing, which keeps the user
    // from moving to another row in the middle of an edit.
    controles.browseOnly = {DBGrid1, PROCURA};
    // The code is numbered by the form: never typed.
    ui::setTypeable(Campo1, false, ui::white());
    // Collects Campo2 to Campo17 by name. Campo1 is left out because its code is not typed, and
    // the two radio groups are absent because they check for themselves whether the record can be
    // modified. A new field named outside this range would not be picked up.
    for (int i = 2; i <= 17; ++i)
        if (QWidget* w = controle(QStringLiteral("Campo%1").arg(i))) controles.fieldEdits.push_back(w);
    frame_ = new ui::RecordGridFrame(this, cdsDados_, kTitulo, controles, ui::RecordGridFrame::Unused::Disabled,
                                     ui::white());

    // The context menu's one item has no action of its own.
    auto* relatorios = new QAction(QStringLiteral("Relatórios"), this);
    relatorios->setObjectName(QStringLiteral("Relatorios1"));
    addAction(relatorios);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    ui::installEnterMovesFocus(this);

    // The data is opened before the first refresh, so the buttons start in the state that fits the
    // loaded rows. The frame must exist by then, since the refresh goes through it.
    cdsDados_->open();
    AtivaDesativaBotoesClick();
}

QWidget* TFrm_Convenios::controle(const QString& nome) const { return findChild<QWidget*>(nome); }

void TFrm_Convenios::mensagem(const QString& texto) { ui::inform(this, texto); }

void TFrm_Convenios::focaIncluir() {
    // A disabled or hidden button cannot take the focus, so in those states the focus stays where
    // it is.
    if (Botao_Incluir->isEnabled() && Botao_Incluir->isVisible()) Botao_Incluir->setFocus();
}

void TFrm_Convenios::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The base class handles the event first; the focus is then set on each show, not just the
    // first.
    focaIncluir();
}

void TFrm_Convenios::AtivaDesativaBotoesClick() {
    // The frame works out the state and applies it to the controls it was given. The search box's
    // colour is set here from the same result: white while browsing, silver otherwise.
    const registry::FrameState st = frame_->refresh();
    ui::setControlColor(PROCURA, st.browsing ? ui::white() : ui::silver());
}

void TFrm_Convenios::Botao_IncluirClick() {
    // The code has three digits: past "999" no agreement can be numbered.
    if (!convenios::ProximoCodigo(ConexaoPrincipal())) {
        mensagem(QStringLiteral("Atenção, procedimento cancelado, não há código disponível para novo convênio!"));
        return;
    }
    cdsDados_->append();
    // The refresh comes before the focus call because Qt does not give the focus to a disabled
    // control. Campo2 is the first field the user can fill, as the code in Campo1 is not typed.
    AtivaDesativaBotoesClick();
    if (QWidget* w = controle(QStringLiteral("Campo2"))) w->setFocus();
    AtivaDesativaBotoesClick();
}

void TFrm_Convenios::Botao_AlterarClick() {
    // Same sequence as for a new record: change the dataset's state, refresh, then focus the
    // agreement's name.
    cdsDados_->edit();
    AtivaDesativaBotoesClick();
    if (QWidget* w = controle(QStringLiteral("Campo2"))) w->setFocus();
    AtivaDesativaBotoesClick();
}

void TFrm_Convenios::Botao_CancelarClick() {
    // Cancelling goes through the frame instead of straight to the dataset; the refresh then
    // returns the controls to the state that results.
    frame_->cancel();
    AtivaDesativaBotoesClick();
}

void TFrm_Convenios::Botao_SalvarClick() {
    dataset::DataSet& ds = *cdsDados_;
    // Comes before the checks, so that text still pending in an edit is in its field when the
    // fields are read.
    ds.updateRecord();
    // Gives the position of the first empty required field, or a negative number when none is
    // empty. Position 0 is a real hit, hence the test for zero or more.
    const int vazio = convenios::PrimeiroObrigatorioVazio(
        [&](const QString& campo) { return ds.fieldByName(campo).asString(); });
    if (vazio >= 0) {
        // The position indexes the same list the check went through; its entry supplies both the
        // message and the name of the control to focus. Renaming a control therefore means
        // changing that list as well.
        const convenios::Obrigatorio& o = convenios::Obrigatorios()[size_t(vazio)];
        mensagem(o.mensagem);
        if (QWidget* w = controle(o.controle)) w->setFocus();
        return;
    }
    ui::SaveOptions opcoes;
    opcoes.texts = {QStringLiteral("Atenção, registro já existente!"),
                    QStringLiteral("Atenção, dados inconsistentes, confirme informações!")};
    opcoes.caption = windowTitle();
    // The clerk cannot type the code: one taken meanwhile by another station
    // is replaced by the next free one.
    opcoes.renumber = [&ds] {
        // With no free code left, the field keeps the number it had. Capturing the dataset by
        // reference works because saveRecord is called before this function returns.
        if (const std::optional<QString> codigo = convenios::ProximoCodigo(*ds.connection()))
            ds.fieldByName(QStringLiteral("COD_CONVENIO")).setAsString(*codigo);
    };
    // When the save does not succeed, the buttons and the focus are left as they are; only a
    // completed save refreshes them and moves on to "Incluir".
    if (!ui::saveRecord(this, ds, opcoes)) return;
    AtivaDesativaBotoesClick();
    focaIncluir();
}

void TFrm_Convenios::Botao_ExcluirClick() {
    dataset::DataSet& ds = *cdsDados_;
    // Without a row to delete, the question is not asked; the buttons are still refreshed before
    // leaving.
    if (!frame_->requireRow(ds, QStringLiteral("Atenção, não existe registro para exclusão"))) {
        AtivaDesativaBotoesClick();
        return;
    }
    if (dialogs().confirm(this, registry::systemTitle(), QStringLiteral("Confirma a Exclusão ?"))) {
        // A refused delete brings the row back without a word, unless another
        // station's change or lock is what refused it.
        ui::deleteRecord(this, ds, QString());
    }
    // Reached whether the user declined, the delete went through or it was refused, so the buttons
    // match the rows that remain.
    AtivaDesativaBotoesClick();
}
