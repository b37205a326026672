/*
 * Edits one group of cost centres and its member rows in a frameless dialog. The constructor
 * builds the data sets, the controls and the RecordGridFrame that governs the buttons, then opens
 * a first group. The click handlers change the data sets and then call Botao_AtivaDesativaClick(),
 * which has the frame bring the controls in line with the new state. Member rows are added and
 * removed in cdsCentros_ and wait there for the group's save. The search and lookup forms hand
 * back their choice through Global(), so its fields are cleared before such a form is shown.
 */
#include "registries/ui/uFrm_GrupoCentros.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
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
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordGridFrame.h"
#include "registries/GrupoCentros.h"
#include "registries/ui/uFrm_PesquisaGrupoCentros.h"
#include "registries/ui/uFrm_Procura.h"

namespace {

// Also painted onto the cost-centre lookup in Botao_Novo2Click(), so both forms change together.
const QColor kFundo(0, 63, 94);
const QColor kBarra(3, 54, 63);

enum class Figura { Fechar, Pesquisar, Alterar, Salvar, Cancelar, Excluir, Novo };

// The pictures of the bars, drawn in white so they read on the dark bars.
QIcon desenho(Figura f) {
    // The coordinates below are fixed for this 32 by 32 canvas, which matches the icon size set in
    // figura(); changing one means changing the other.
    const int n = 32;
    QPixmap px(n, n);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (f) {
    case Figura::Fechar:
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
        break;
    case Figura::Pesquisar:
        p.drawEllipse(QRectF(5, 5, 15, 15));
        p.drawLine(18, 18, 27, 27);
        break;
    // The braces are needed: without them the later case labels would jump past the initialisation
    // of lapis, which C++ rejects.
    case Figura::Alterar: {
        QPainterPath lapis;
        lapis.moveTo(7, 25);
        lapis.lineTo(9, 19);
        lapis.lineTo(22, 6);
        lapis.lineTo(26, 10);
        lapis.lineTo(13, 23);
        lapis.closeSubpath();
        p.drawPath(lapis);
        break;
    }
    case Figura::Salvar:
        p.drawRect(QRectF(6, 6, 20, 20));
        p.drawRect(QRectF(11, 6, 10, 7));
        p.drawLine(10, 20, 22, 20);
        break;
    case Figura::Cancelar:
        p.drawEllipse(QRectF(6, 6, 20, 20));
        p.drawLine(10, 22, 22, 10);
        break;
    case Figura::Excluir:
        p.drawLine(7, 9, 25, 9);
        p.drawLine(13, 9, 13, 6);
        p.drawLine(13, 6, 19, 6);
        p.drawLine(19, 6, 19, 9);
        p.drawRect(QRectF(9, 9, 14, 17));
        p.drawLine(16, 13, 16, 22);
        break;
    case Figura::Novo:
        p.drawLine(16, 6, 16, 26);
        p.drawLine(6, 16, 26, 16);
        break;
    }
    // The painter has to let go of the pixmap before the icon is made from it.
    p.end();
    return QIcon(px);
}

// A picture on a bar: clicked, never focused, with a hint.
QPushButton* figura(QWidget* barra, const char* nome, Figura f, const QString& dica) {
    auto* b = new QPushButton(barra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(desenho(f));
    b->setIconSize(QSize(32, 32));
    b->setFlat(true);
    b->setFixedSize(40, 40);
    b->setFocusPolicy(Qt::NoFocus);
    // Push buttons inside a QDialog are auto-default in Qt, so without this Enter could click a
    // picture instead of moving the focus.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    if (!dica.isEmpty()) b->setToolTip(dica);
    // The property keeps the focus highlighting away from the pictures.
    b->setProperty("focusHighlight", false);
    return b;
}

QWidget* barra(QWidget* parent, const char* nome) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(nome));
    w->setFixedHeight(50);
    // A plain QWidget does not paint its palette's window colour on its own, so without this the
    // bar colour set below would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kBarra);
    w->setPalette(p);
    return w;
}

QLabel* rotulo(QWidget* parent, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, parent);
    l->setObjectName(QString::fromLatin1(nome));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

ui::DBEdit* campo(QWidget* parent, const char* nome, dataset::DataSet* ds, const QString& coluna, int largura) {
    ui::DBEdit* e = ui::dataEdit(parent, QString::fromLatin1(nome), ds, coluna, largura);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, Qt::blue);
    e->setPalette(p);
    QFont fonte = e->font();
    fonte.setBold(true);
    e->setFont(fonte);
    return e;
}

// A null and an empty text both count as missing; blanks are not stripped here.
bool vazio(const dataset::Field& f) { return f.isNull() || f.asString().isEmpty(); }

}  // namespace

// The order matters: the data sets come first because the edits and the grid bind to them, the
// frame comes after the buttons and edits whose pointers it receives, and the first group is
// opened only when all of that stands.
TFrm_GrupoCentros::TFrm_GrupoCentros(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_GrupoCentros"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(780, 520);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, kFundo);
    setPalette(fundo);

    // The three sets share the main connection and have the form as parent, so they are freed with
    // it.
    db::Connection* conexao = &ConexaoPrincipal();
    cdsUsuarios_ = new dataset::DataSet(conexao, this);
    cdsUsuarios_->setObjectName(QStringLiteral("cdsUsuarios"));
    cdsCentros_ = new dataset::DataSet(conexao, this);
    cdsCentros_->setObjectName(QStringLiteral("cdsCentros"));
    grupocentros::montaConjuntos(*cdsUsuarios_, *cdsCentros_);
    // Set before any row can be inserted, so the append() in Botao_NovoClick() already finds the
    // handler that proposes a code.
    cdsUsuarios_->afterInsert = [this](dataset::DataSet&) { cdsUsuariosAfterInsert(); };
    cdsBusca_ = new dataset::DataSet(conexao, this);
    cdsBusca_->setObjectName(QStringLiteral("cdsBusca"));
    // This set has no fixed query; cdsUsuariosAfterInsert() gives it its SQL at run time.
    cdsBusca_->setAllowCommandText(true);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    QWidget* Panel1 = barra(this, "Panel1");
    auto* h1 = new QHBoxLayout(Panel1);
    // The window is frameless and has no title bar, so this label is the caption the user sees.
    auto* legenda = new QLabel(QStringLiteral("Grupos de Centros de Custos"), Panel1);
    legenda->setObjectName(QStringLiteral("Panel1Caption"));
    QPalette branco = legenda->palette();
    branco.setColor(QPalette::WindowText, Qt::white);
    legenda->setPalette(branco);
    QFont grande = legenda->font();
    grande.setPixelSize(24);
    legenda->setFont(grande);
    h1->addWidget(legenda, 1);
    Botao_Fechar = figura(Panel1, "Botao_Fechar", Figura::Fechar, QString());
    h1->addWidget(Botao_Fechar);
    v->addWidget(Panel1);

    // Never shown; it holds the text that the frame, the window title and the caption of the save
    // take from it.
    Titulo = new QLabel(QStringLiteral("Grupos de Centros de Custos"), this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->hide();

    auto* corpo = new QGridLayout;
    corpo->setContentsMargins(12, 8, 12, 8);
    corpo->addWidget(rotulo(this, "Label1", QStringLiteral("Código")), 0, 0);
    corpo->addWidget(rotulo(this, "Label2", QStringLiteral("Grupo de Centros de Custos")), 0, 1);
    K1J = campo(this, "K1J", cdsUsuarios_, QStringLiteral("IDGRUPO"), 80);
    C1J = campo(this, "C1J", cdsUsuarios_, QStringLiteral("GRUPO"), 620);
    corpo->addWidget(K1J, 1, 0);
    corpo->addWidget(C1J, 1, 1, Qt::AlignLeft);
    corpo->setColumnStretch(1, 1);
    v->addLayout(corpo);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(cdsCentros_);
    DBGrid1->setColumns({{QStringLiteral("IDCENTRO"), QStringLiteral("Código"), 50},
                         {QStringLiteral("CENTRO"), QStringLiteral("Centro"), 600}});
    // Clicking a row leaves the keyboard focus where it is, so the tab order set below runs
    // through the edits and the member buttons without the grid.
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    auto* grade = new QHBoxLayout;
    grade->setContentsMargins(12, 0, 12, 0);
    grade->addWidget(DBGrid1);
    // The stretch of 1 gives the grid the spare height; the two bars stay fixed at 50 pixels.
    v->addLayout(grade, 1);

    auto* membros = new QHBoxLayout;
    membros->setContentsMargins(12, 4, 12, 8);
    Botao_Novo2 = new ui::BitmapButton(QStringLiteral("&Inclui Centro de Custo"), this);
    Botao_Novo2->setObjectName(QStringLiteral("Botao_Novo2"));
    Botao_Novo2->setToolTip(QStringLiteral("Inclui novo registro"));
    Botao_Excluir2 = new ui::BitmapButton(QStringLiteral("&Excluir Centro de Custo"), this);
    Botao_Excluir2->setObjectName(QStringLiteral("Botao_Excluir2"));
    membros->addWidget(Botao_Novo2);
    membros->addWidget(Botao_Excluir2);
    membros->addStretch(1);
    v->addLayout(membros);

    // A hidden trigger: code that holds the form can click it to refresh the controls without the
    // user seeing a button.
    Botao_AtivaDesativa = new QPushButton(QStringLiteral("Ativa/Desativa Campos"), this);
    Botao_AtivaDesativa->setObjectName(QStringLiteral("Botao_AtivaDesativa"));
    Botao_AtivaDesativa->setAutoDefault(false);
    Botao_AtivaDesativa->hide();

    QWidget* Panel2 = barra(this, "Panel2");
    auto* h2 = new QHBoxLayout(Panel2);
    h2->addStretch(1);
    Botao_Pesquisar = figura(Panel2, "Botao_Pesquisar", Figura::Pesquisar, QStringLiteral("Pesquisar"));
    Botao_Alterar = figura(Panel2, "Botao_Alterar", Figura::Alterar, QStringLiteral("Alterar"));
    Botao_Salvar = figura(Panel2, "Botao_Salvar", Figura::Salvar, QStringLiteral("Salvar"));
    Botao_Cancelar = figura(Panel2, "Botao_Cancelar", Figura::Cancelar, QStringLiteral("Cancelar"));
    Botao_Excluir = figura(Panel2, "Botao_Excluir", Figura::Excluir, QStringLiteral("Excluir"));
    Botao_Novo = figura(Panel2, "Botao_Novo", Figura::Novo, QStringLiteral("Novo"));
    for (QPushButton* b : {Botao_Pesquisar, Botao_Alterar, Botao_Salvar, Botao_Cancelar, Botao_Excluir, Botao_Novo})
        h2->addWidget(b);
    v->addWidget(Panel2);

    ui::RecordGridFrame::Controls controles;
    controles.novo = Botao_Novo;
    controles.salvar = Botao_Salvar;
    controles.alterar = Botao_Alterar;
    controles.cancelar = Botao_Cancelar;
    controles.excluir = Botao_Excluir;
    controles.fechar = Botao_Fechar;
    controles.pesquisar = Botao_Pesquisar;
    // The member buttons are handed over as a group of their own, apart from the buttons that act
    // on the main record.
    controles.members = {Botao_Novo2, Botao_Excluir2};
    controles.keyEdits = {K1J};
    controles.fieldEdits = {C1J};
    frame_ = new ui::RecordGridFrame(this, cdsUsuarios_, Titulo->text(), controles, ui::RecordGridFrame::Unused::Hidden);

    setTabOrder(K1J, C1J);
    setTabOrder(C1J, Botao_Novo2);
    setTabOrder(Botao_Novo2, Botao_Excluir2);

    // One table pairs the buttons with their handlers, so a new button needs one more row here and
    // no connect() of its own.
    const std::pair<QPushButton*, void (TFrm_GrupoCentros::*)()> acoes[] = {
        {Botao_Novo, &TFrm_GrupoCentros::Botao_NovoClick},
        {Botao_Alterar, &TFrm_GrupoCentros::Botao_AlterarClick},
        {Botao_Cancelar, &TFrm_GrupoCentros::Botao_CancelarClick},
        {Botao_Salvar, &TFrm_GrupoCentros::Botao_SalvarClick},
        {Botao_Excluir, &TFrm_GrupoCentros::Botao_ExcluirClick},
        {Botao_Pesquisar, &TFrm_GrupoCentros::Botao_PesquisarClick},
        {Botao_Novo2, &TFrm_GrupoCentros::Botao_Novo2Click},
        {Botao_Excluir2, &TFrm_GrupoCentros::Botao_Excluir2Click},
        {Botao_AtivaDesativa, &TFrm_GrupoCentros::Botao_AtivaDesativaClick},
    };
    for (const auto& [b, acao] : acoes) {
        // A structured binding cannot be captured by a lambda in C++17, and the table dies with
        // the constructor, so the member pointer is copied and captured by value.
        auto a = acao;
        connect(b, &QPushButton::clicked, this, [this, a] { ui::runGuarded(this, [&] { (this->*a)(); }); });
    }

    ui::installEnterMovesFocus(this);
    FormCreate();
    // The opener clicks Botao_AtivaDesativa as well; until then the form
    // already shows the buttons of the state it opened in.
    Botao_AtivaDesativaClick();
}

// Starts on group "0001"; the title is read from the hidden label.
void TFrm_GrupoCentros::FormCreate() {
    setWindowTitle(Titulo->text());
    abreGrupo(QStringLiteral("0001"));
}

// The parameter takes effect when the query opens, so the set is closed first and reopened with
// the new code. Used both for the first group and for the one picked in the search.
void TFrm_GrupoCentros::abreGrupo(const QString& codigo) {
    cdsUsuarios_->close();
    cdsUsuarios_->setParam(QStringLiteral("UM"), codigo);
    cdsUsuarios_->open();
}

void TFrm_GrupoCentros::mensagem(const QString& texto) { ui::inform(this, texto); }

void TFrm_GrupoCentros::Botao_FecharClick() { frame_->closeAnyway(); }

// Proposes the code of a group just inserted. The query text is put in Global() and run through
// the scratch set; the first field of its first row becomes maior, which stays unset when no row
// comes back. proximoCodigo() then turns it into the next code, or into nothing.
void TFrm_GrupoCentros::cdsUsuariosAfterInsert() {
    TGlobal& g = Global();
    g.SQLProximoCodigo = grupocentros::sqlProximoCodigo();
    cdsBusca_->close();
    cdsBusca_->setCommandText(g.SQLProximoCodigo);
    cdsBusca_->open();
    std::optional<QString> maior;
    if (!cdsBusca_->isEmpty()) maior = cdsBusca_->field(0).asString();
    // The value was already copied into maior, so the scratch set can be closed before it is used.
    cdsBusca_->close();
    // Without a number to follow, the code stays empty for the clerk to type.
    if (const auto codigo = grupocentros::proximoCodigo(maior))
        cdsUsuarios_->fieldByName(QStringLiteral("IDGRUPO")).setAsString(*codigo);
}

// append() fires the insert handler, so a proposed code is in place before the refresh. The focus
// comes last because Qt gives none to a disabled edit, and the refresh may be what enables it.
void TFrm_GrupoCentros::Botao_NovoClick() {
    cdsUsuarios_->append();
    Botao_AtivaDesativaClick();
    K1J->setFocus();
}

void TFrm_GrupoCentros::Botao_AlterarClick() {
    cdsUsuarios_->edit();
    Botao_AtivaDesativaClick();
    // A change starts at the name, whereas a new group starts at its code.
    C1J->setFocus();
}

void TFrm_GrupoCentros::Botao_CancelarClick() {
    // Member rows added or removed during the edit go with it.
    frame_->cancel();
    Botao_AtivaDesativaClick();
}

// Code and name are checked in that order, and the first one missing ends the save with a message.
// On a refusal or a failed save the method returns before the refresh, so the controls stay as
// they were and the clerk can go on.
void TFrm_GrupoCentros::Botao_SalvarClick() {
    dataset::DataSet& ds = *cdsUsuarios_;
    // Brings text still in an edit into the record; clicking a picture takes no focus, so the
    // checks below cannot count on the edit having been left.
    ds.updateRecord();
    if (vazio(ds.fieldByName(QStringLiteral("IDGRUPO")))) {
        mensagem(QStringLiteral("Atenção, procedimento cancelado! Informe Código do Grupo"));
        return;
    }
    if (vazio(ds.fieldByName(QStringLiteral("GRUPO")))) {
        mensagem(QStringLiteral("Atenção, procedimento cancelado! Informe Nome do Grupo"));
        return;
    }
    // The group and its pending members, in one transaction.
    ui::SaveOptions opcoes;
    opcoes.caption = Titulo->text();
    if (!ui::saveRecord(this, ds, opcoes)) return;
    Botao_AtivaDesativaClick();
}

// Without a current row it stops at the frame's message. Otherwise the refresh runs whether the
// user confirms or declines.
void TFrm_GrupoCentros::Botao_ExcluirClick() {
    dataset::DataSet& ds = *cdsUsuarios_;
    if (!frame_->requireRow(ds, QStringLiteral("Atenção, selecione registro para exclusão!"))) return;
    if (dialogs().confirm(this, registry::systemTitle(), QStringLiteral("Confirma a exclusão ?"))) {
        // FK_GCENTROS takes the members in the same statement.
        ui::deleteRecord(this, ds, QStringLiteral("Atenção, exclusão cancelada!"));
    }
    Botao_AtivaDesativaClick();
}

void TFrm_GrupoCentros::Botao_PesquisarClick() {
    {
        // The destructor frees the search form however the block is left, by an exception too. The
        // extra block makes that happen before the refresh below.
        struct Libera {
            ~Libera() { ui::freeForm(Frm_PesquisaGrupoCentros); }
        } libera;
        if (!Frm_PesquisaGrupoCentros) Frm_PesquisaGrupoCentros = new TFrm_PesquisaGrupoCentros(this);
        TGlobal& g = Global();
        // Cleared first, so a code left by an earlier search is not taken for a choice when the
        // user closes the form without picking.
        g.PesquisaGrupoCentrosCodigo.clear();
        ui::showModal(Frm_PesquisaGrupoCentros);
        if (!g.PesquisaGrupoCentrosCodigo.isEmpty()) abreGrupo(g.PesquisaGrupoCentrosCodigo);
    }
    Botao_AtivaDesativaClick();
}

// Adds a member picked in the lookup. The group needs a usable code first: one made up of zeros is
// refused, then a missing one, each with its own message.
void TFrm_GrupoCentros::Botao_Novo2Click() {
    dataset::DataSet& ds = *cdsUsuarios_;
    ds.updateRecord();   // a code still in its edit counts
    const dataset::Field& id = ds.fieldByName(QStringLiteral("IDGRUPO"));
    if (id.asString() == registry::zeroCode(grupocentros::kLarguraCodigo)) {
        mensagem(QStringLiteral("Atenção, código inválido!"));
        return;
    }
    if (vazio(id)) {
        mensagem(QStringLiteral("Atenção, primeiro cadastre o Grupo para em seguida lançar os Centros de Custos"));
        return;
    }
    TGlobal& g = Global();
    // The three functions clear the old choice, read the new one and colour the form. The choice
    // passes through Global(), and an empty result means nothing was picked.
    const QString codigo = ui::chooseFromLookup<TFrm_ProcuraCentros>(
        Frm_ProcuraCentros, this,
        [&g] {
            g.CentroCodigo.clear();
            g.CentroNome.clear();
        },
        [&g] { return g.CentroCodigo; },
        [](TFrm_ProcuraCentros& procura) {
            // Shown in this form's colour while it serves the groups.
            procura.setAutoFillBackground(true);
            QPalette p = procura.palette();
            p.setColor(QPalette::Window, kFundo);
            procura.setPalette(p);
        });
    // The order of the test matters: with nothing picked appendDetailCode() is not called and no
    // message appears; its false for a picked code is reported as a duplicate.
    if (!codigo.isEmpty() && !ui::appendDetailCode(*cdsCentros_, QStringLiteral("IDCENTRO"), codigo))
        mensagem(QStringLiteral("Atenção, Centro de Custo já faz parte do Grupo"));
    Botao_AtivaDesativaClick();
}

void TFrm_GrupoCentros::Botao_Excluir2Click() {
    dataset::DataSet& c = *cdsCentros_;
    if (!frame_->requireRow(c, QStringLiteral("Atenção, selecione registro para exclusão!"))) return;
    if (dialogs().confirm(this, registry::systemTitle(), QStringLiteral("Confirma a exclusão ?"))) {
        // Leaves the database with the group's save.
        try {
            // A failure is caught here and not left to runGuarded(), so the user gets this message
            // and the refresh below still runs.
            c.remove();
        } catch (const std::exception&) {
            mensagem(QStringLiteral("Atenção, exclusão cancelada!"));
        }
    }
    Botao_AtivaDesativaClick();
    // Tested after the refresh, which may have hidden or disabled the button; otherwise the focus
    // is ready for adding another centre.
    if (Botao_Novo2->isVisible() && Botao_Novo2->isEnabled()) Botao_Novo2->setFocus();
}

// The one place where this form asks the frame to match the controls to the data; a new handler
// that changes the state should end here too.
void TFrm_GrupoCentros::Botao_AtivaDesativaClick() { frame_->refresh(); }
