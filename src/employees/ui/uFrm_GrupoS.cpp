/*
 * Runs two linked screens: the group registry, built on RegistroNovoForm, and the dialog that
 * edits the members of one group. The group's code passes between them in
 * Global().GrupoSelecionado: BitBtn5Click sets it, and the members dialog reads it when it opens,
 * when it reloads its list and when it starts a new row. The dialog's handlers change the state of
 * the data set first and then call Botao_AtivaDesativaClick, so that the frame refreshes the
 * controls from the new state.
 */
#include "employees/ui/uFrm_GrupoS.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRow.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordGridFrame.h"
#include "platform/ui/RecordSave.h"

using dataset::DataSet;

namespace {

RegistroNovoFormDescricao descricao() {
    return {QStringLiteral("Grupo de Servidores"),
            QStringLiteral("001"),
            {{QStringLiteral("IDGRUPO"), QStringLiteral("Código"), 100},
             {QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 350}},
            std::nullopt};
}

ui::BitmapButton* botao(QWidget* parent, const char* nome, const QString& texto) {
    auto* b = new ui::BitmapButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// An edit that only shows a field: it takes no typing, and neither Tab nor a click gives it the
// focus. The silver colour tells the clerk so.
ui::DBEdit* somenteLeitura(QWidget* parent, const char* nome, DataSet* ds, const char* campo, int largura) {
    ui::DBEdit* e = ui::dataEdit(parent, QString::fromLatin1(nome), ds, QString::fromLatin1(campo), largura);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    ui::setControlColor(e, ui::silver());
    return e;
}

}  // namespace

TFrm_GrupoS::TFrm_GrupoS(QWidget* owner) : RegistroNovoForm(owner, new TdmGrupoS(nullptr), descricao()) {
    setObjectName(QStringLiteral("TFrm_GrupoS"));
    Campo(QStringLiteral("Grupo"), QStringLiteral("C1J"), QStringLiteral("GRUPO"), 500);
    auto* b = botao(this, "BitBtn5", QStringLiteral("&Servidores"));
    QGridLayout* g = cadastroLayout();
    // rowCount() is one past the last row in use, so the button lands below the fields already
    // placed.
    g->addWidget(b, g->rowCount(), 1, Qt::AlignLeft);
    connect(b, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { BitBtn5Click(); }); });
    FormCreate();
}

bool TFrm_GrupoS::confirmDelete() {
    if (dm().membros() == 0) return true;
    return dialogs().confirm(this, registry::systemTitle(), QStringLiteral("Confirma a exclusão ?"));
}

void TFrm_GrupoS::BitBtn5Click() {
    DataSet& ds = dados();
    // The record is opened again further down, so a group still being typed has to be saved or
    // cancelled first.
    if (ds.isEditing()) {
        ui::inform(this, QStringLiteral("Atenção, primeiro conclua digitação!"));
        return;
    }
    // The set is tested before the field is read; a closed or empty one gives an empty code, which
    // leads to the refusal below.
    const QString codigo = ds.isActive() && !ds.isEmpty() ? ds.fieldByName(QStringLiteral("IDGRUPO")).asString() : QString();
    if (codigo.isEmpty()) {
        ui::inform(this, QStringLiteral("Atenção, primeiro selecione ou cadastre algum Registro!"));
        return;
    }
    // Has to be set before the dialog is created: its constructor opens the member list with this
    // code.
    Global().GrupoSelecionado = codigo;
    TFrm_GrupoSServidores* membros = nullptr;
    ui::createShowFree<TFrm_GrupoSServidores>(membros, this,
                                              [](TFrm_GrupoSServidores& f) { f.Botao_AtivaDesativaClick(); });
    // Reads the group again once the members dialog is done. A failure is told here and not passed
    // on, so the buttons are still refreshed afterwards.
    try {
        module().openRecord(codigo);
    } catch (const std::exception&) {
        ui::inform(this, QStringLiteral("Não conseguiu"));
    }
    Botao_AtivaDesativaClick();
}

TFrm_GrupoSServidores::TFrm_GrupoSServidores(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_GrupoSServidores"));
    // No close box: a member in progress is saved or cancelled first.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dm_ = new TdmGrupoSServidores(this);
    // The edits and the grid below bind to this set, so the data module is created before them.
    DataSet* ds = &dm_->cdsDados();

    Titulo = new QLabel(QStringLiteral("Servidores"), this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    // Stays hidden; its text serves as the window title here and as the frame's title below.
    Titulo->hide();
    setWindowTitle(Titulo->text());

    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    raiz->addLayout(campos);
    int linha = 0;
    // Adds one row: the caption in column 0, then the control with up to two companions in column
    // 1. linha grows only in the last call, so both cells share a row.
    auto rotulo = [&](const QString& texto, QWidget* w, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
        campos->addWidget(new QLabel(texto, this), linha, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(w);
        if (extra) h->addWidget(extra);
        if (extra2) h->addWidget(extra2);
        h->addStretch();
        campos->addLayout(h, linha++, 1);
    };
    rotulo(QStringLiteral("Cód. Grupo"), somenteLeitura(this, "DDDDD", ds, "IDGRUPO", 60),
           somenteLeitura(this, "DBEdit8", ds, "GRUPO", 400));
    K3 = ui::dataEdit(this, QStringLiteral("K3"), ds, QStringLiteral("IDSERVIDOR"), 90);
    auto* procura = new QToolButton(this);
    procura->setObjectName(QStringLiteral("SpeedButton17"));
    procura->setText(QStringLiteral("..."));
    // Without focus of its own, a click leaves the focus where it was and Tab passes the button
    // by.
    procura->setFocusPolicy(Qt::NoFocus);
    connect(procura, &QToolButton::clicked, this, [this] { ui::runGuarded(this, [this] { SpeedButton17Click(); }); });
    rotulo(QStringLiteral("Cód. Servidor"), K3, procura, somenteLeitura(this, "DBEdit3", ds, "SERVIDOR", 400));
    rotulo(QStringLiteral("Digitado por :"), somenteLeitura(this, "DBEdit1", ds, "DIGITADO", 400));
    rotulo(QStringLiteral("Última alteração realizada por :"), somenteLeitura(this, "DBEdit2", ds, "ALTERADO", 400));

    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    Botao_Novo = botao(this, "Botao_Novo", QStringLiteral("&Novo"));
    Botao_Salvar = botao(this, "Botao_Salvar", QStringLiteral("&Salvar"));
    Botao_Alterar = botao(this, "Botao_Alterar", QStringLiteral("&Alterar"));
    Botao_Cancelar = botao(this, "Botao_Cancelar", QStringLiteral("&Cancelar"));
    Botao_Excluir = botao(this, "Botao_Excluir", QStringLiteral("&Excluir"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    // Pairs the buttons with their handlers so that the loop connects them all in the same guarded
    // way. Botao_Fechar has no handler here; it is handed to the frame with the others.
    const std::pair<ui::BitmapButton*, void (TFrm_GrupoSServidores::*)()> acoes[] = {
        {Botao_Novo, &TFrm_GrupoSServidores::Botao_NovoClick},
        {Botao_Salvar, &TFrm_GrupoSServidores::Botao_SalvarClick},
        {Botao_Alterar, &TFrm_GrupoSServidores::Botao_AlterarClick},
        {Botao_Cancelar, &TFrm_GrupoSServidores::Botao_CancelarClick},
        {Botao_Excluir, &TFrm_GrupoSServidores::Botao_ExcluirClick},
    };
    for (const auto& [b, acao] : acoes) {
        barra->addWidget(b);
        // The handler's pointer is copied into the lambda, because the acoes array is gone by the
        // time a button is clicked.
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::runGuarded(this, [this, acao] { (this->*acao)(); }); });
    }
    barra->addWidget(Botao_Fechar);
    Botao_AtivaDesativa = new QPushButton(QStringLiteral("Ativa/Desativa Campos"), this);
    Botao_AtivaDesativa->setObjectName(QStringLiteral("Botao_AtivaDesativa"));
    Botao_AtivaDesativa->hide();
    connect(Botao_AtivaDesativa, &QPushButton::clicked, this, &TFrm_GrupoSServidores::Botao_AtivaDesativaClick);
    // Its check finds no required control here; kept so the form answers like the other registries.
    auto* obrigatorios = new QPushButton(QStringLiteral("Campos Obrigatórios"), this);
    obrigatorios->setObjectName(QStringLiteral("Botao_Obrigatorios"));
    obrigatorios->hide();

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(ds);
    DBGrid1->setColumns({{QStringLiteral("IDSERVIDOR"), QStringLiteral("Cód. Servidor"), 100},
                         {QStringLiteral("SERVIDOR"), QStringLiteral("Servidor"), 500}});
    connect(DBGrid1, &ui::DBGrid::titleClicked, this, &TFrm_GrupoSServidores::DBGrid1TitleClick);
    raiz->addWidget(DBGrid1);
    resize(720, 480);

    ui::RecordGridFrame::Controls controles;
    controles.novo = Botao_Novo;
    controles.salvar = Botao_Salvar;
    controles.alterar = Botao_Alterar;
    controles.cancelar = Botao_Cancelar;
    controles.excluir = Botao_Excluir;
    controles.fechar = Botao_Fechar;
    controles.browseOnly = {DBGrid1};
    controles.keyEdits = {K3};
    frame_ = new ui::RecordGridFrame(this, ds, Titulo->text(), controles);

    // Opened after the frame is built, because the refresh that follows goes through frame_.
    dm_->abre(Global().GrupoSelecionado);
    Botao_AtivaDesativaClick();
}

// Reads the members again and keeps the order chosen by a title click: the index is noted before
// the list is opened and put back afterwards. When none was chosen, the order that abre gives
// stays.
void TFrm_GrupoSServidores::releLista() {
    const QString ordem = dm_->cdsDados().indexFieldNames();
    dm_->abre(Global().GrupoSelecionado);
    if (!ordem.isEmpty()) dm_->cdsDados().setIndexFieldNames(ordem);
}

void TFrm_GrupoSServidores::Botao_AtivaDesativaClick() { frame_->refresh(); }

void TFrm_GrupoSServidores::Botao_NovoClick() {
    DataSet& ds = dm_->cdsDados();
    ds.append();
    // The group's edit is read-only, so the new row gets its group here; the membership check in
    // Botao_SalvarClick reads it from this field.
    ds.fieldByName(QStringLiteral("IDGRUPO")).setAsString(Global().GrupoSelecionado);
    Botao_AtivaDesativaClick();
    K3->setFocus();
}

void TFrm_GrupoSServidores::Botao_AlterarClick() {
    DataSet& ds = dm_->cdsDados();
    // An empty list has no row to change, so the click does nothing.
    if (ds.isEmpty()) return;
    ds.edit();
    Botao_AtivaDesativaClick();
    K3->setFocus();
}

void TFrm_GrupoSServidores::Botao_SalvarClick() {
    DataSet& ds = dm_->cdsDados();
    // Comes before the checks, since they read the fields and not the edits.
    ds.updateRecord();
    if (ds.state() == dataset::State::Insert) {
        const QString grupo = ds.fieldByName(QStringLiteral("IDGRUPO")).asString();
        const QString servidor = ds.fieldByName(QStringLiteral("IDSERVIDOR")).asString();
        // The number is filled with zeros as it is typed, so an emptied one reads as all zeros.
        if (servidor.isEmpty() || servidor == registry::zeroCode(8)) {
            // On this refusal and the next the row stays in insertion, so the clerk corrects the
            // number without starting over.
            ui::inform(this, QStringLiteral("Atenção, informe o servidor."));
            K3->setFocus();
            return;
        }
        if (dm_->jaMembro(grupo, servidor)) {
            ui::inform(this, QStringLiteral("Atenção, servidor já faz parte do Grupo"));
            K3->setFocus();
            return;
        }
    }
    // A save that did not land leaves here, before the reload that would drop the row still being
    // edited.
    if (!ui::saveRecord(this, ds)) return;
    releLista();
    Botao_AtivaDesativaClick();
    // Puts the focus back on Novo, so that several members can be entered in turn from the
    // keyboard.
    if (Botao_Novo->isVisible()) Botao_Novo->setFocus();
}

void TFrm_GrupoSServidores::Botao_CancelarClick() {
    // The cancel precedes the reload, so the list is not opened again beneath a row in editing.
    frame_->cancel();
    releLista();
    Botao_AtivaDesativaClick();
}

void TFrm_GrupoSServidores::Botao_ExcluirClick() {
    DataSet& ds = dm_->cdsDados();
    if (!frame_->requireRow(ds, QStringLiteral("Atenção, selecione registro para exclusão!"))) return;
    // The result is not looked at: the list is read again either way and shows what is stored
    // after a deletion as well as after a refusal.
    ui::deleteRecord(this, ds, QStringLiteral("Atenção, exclusão cancelada!"));
    releLista();
    Botao_AtivaDesativaClick();
}

void TFrm_GrupoSServidores::SpeedButton17Click() {
    DataSet& ds = dm_->cdsDados();
    // The choice is written into the current row, which must therefore be in editing before the
    // lookup opens.
    if (!ds.isEditing()) {
        ui::inform(this, QStringLiteral("Atenção, primeiro clique em alterar."));
        return;
    }
    TGlobal& g = Global();
    // The lookup hands over its choice in ServidorCodigo. It is cleared beforehand, so that a
    // number left by an earlier lookup is not taken for a new choice.
    const QString codigo = ui::chooseFromLookup(
        QStringLiteral("TFrm_ProcuraServidor"), this, [&g] { g.ServidorCodigo.clear(); },
        [&g] { return g.ServidorCodigo; });
    dataset::Field& f = ds.fieldByName(QStringLiteral("IDSERVIDOR"));
    // Leaving the lookup without a choice empties the field, even when it held a number before.
    if (codigo.isEmpty()) f.clear();
    else f.setAsString(codigo);
}

void TFrm_GrupoSServidores::DBGrid1TitleClick(int coluna, const QString& campo) {
    // Sorts by the clicked column and marks it: a click on "Servidor" (coluna 1) leaves column 0
    // silver and column 1 white. The order is kept in the set, where releLista finds it at the
    // next reload.
    dm_->cdsDados().setIndexFieldNames(campo);
    for (int i = 0; i < DBGrid1->columns(); ++i) DBGrid1->setColumnColor(i, i == coluna ? ui::white() : ui::silver());
}
