/*
 * Edits one user record together with its menu rights and its cost centres, on top of the shared
 * registry form. The constructor builds the fields, the three check-lists and the cost centre tab,
 * then points four of the base form's buttons at handlers of this class. Starting an insert or an
 * edit fills the lists, and an edit also ticks the stored rights. Saving passes the ticks to the
 * data module, replaces the typed password by its hash and saves the record. Cancelling or a
 * successful save empties the lists again, which the next fill depends on.
 */
#include "core/ui/uFrm_Usuarios.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "core/MenuPrincipal.h"
#include "core/Senhas.h"
#include "core/uGlobal.h"
#include "core/udmUsuarios.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/SearchComposite.h"

TFrm_Usuarios* Frm_Usuarios = nullptr;

namespace {

// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

// These two names tie together the bound fields, the state handler that blanks them, the checks in
// senhasDigitadas() and the save, so all of them must use the same constants.
const QString kSenha = QStringLiteral("SENHA");
const QString kConfirma = QStringLiteral("CONFIRMA");

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Usuários");
    s.clientSize = QSize(760, 520);
    s.initialCode = QStringLiteral("0001");
    s.zeroCode = QStringLiteral("0000");
    s.searchPad = 4;
    s.searchColumns = {{QStringLiteral("IDUSUARIO"), QStringLiteral("Código"), 0},
                       {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 350},
                       {QStringLiteral("CPF"), QStringLiteral("C P F"), 100},
                       {QStringLiteral("NIVEL"), QStringLiteral("Nível"), 280}};
    // The form receives a pointer, not a copy, so the variable has to live at least as long as any
    // form built from this specification.
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}

// The entry's text is the only identity a right has here. Botao_Liberacao_BDClick() finds it again
// by the same text, so a renamed menu title no longer matches what was stored under the old one.
QStringList marcados(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked) out << l->item(i)->text();
    return out;
}

// Makes a base-form button run this form's handler instead of the shared one.
template <class F>
void redireciona(QWidget* form, const char* nome, F handler) {
    // A button that is not found is passed over silently, so a mistyped name leaves the base
    // form's behaviour in place.
    auto* b = form->findChild<QPushButton*>(QString::fromLatin1(nome));
    if (!b) return;
    // Cuts every connection from this button to the form, whatever the signal. Without it a click
    // would run the shared handler as well as the new one. Connections to other receivers stay.
    b->disconnect(form);
    QObject::connect(b, &QPushButton::clicked, form, [form, handler] { ui::runGuarded(form, handler); });
}

}  // namespace

TFrm_Usuarios::TFrm_Usuarios(QWidget* owner) : RegistryForm(owner, new TdmUsuarios(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Usuarios"));
    // Messages raised by the data module are shown over this form. The callback holds a bare this,
    // so it must not be called once the form is gone.
    dm().aviso = [this](const QString& t) { mensagem(t); };

    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDUSUARIO"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Usuário"), QStringLiteral("C1"), QStringLiteral("USUARIO"), 450);
    addEdit(QStringLiteral("Label3"), QStringLiteral("C P F"), QStringLiteral("K2"), QStringLiteral("CPF"), 140)
        ->setMaxLength(14);
    // Both password fields are bound to the record, so what is typed sits in SENHA and CONFIRMA
    // until Botao_SalvarClick() puts the hash in its place.
    for (const auto& [rotulo, texto, nome, campo] :
         {std::tuple{"Label4", "Senha", "C3", kSenha}, std::tuple{"Label5", "Confirma Senha", "C4", kConfirma}}) {
        ui::DBEdit* e = addEdit(QString::fromLatin1(rotulo), QString::fromUtf8(texto), QString::fromLatin1(nome), campo, 140);
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 64; }"));   // '@'
    }
    QGridLayout* g = cadastroLayout();
    // Read after the addEdit() calls, so the level goes into the next free row of the base form's
    // grid.
    const int linhaNivel = g->rowCount();
    auto* l6 = new QLabel(QStringLiteral("Nível"), this);
    l6->setObjectName(QStringLiteral("Label6"));
    auto* C5 = new ui::DBComboBox(this);
    C5->setObjectName(QStringLiteral("C5"));
    C5->setItems(TdmUsuarios::Niveis());
    C5->setDataField(&dados(), QStringLiteral("NIVEL"));
    C5->setFixedWidth(200);
    g->addWidget(l6, linhaNivel, 0);
    g->addWidget(C5, linhaNivel, 1, Qt::AlignLeft);

    auto* listas = new QHBoxLayout;
    clbCadastros = criaLista("clbCadastros", "Cadastros", "PopupMenu1", "LiberartodososCadastros1",
                             "BloqueartodososCadastros1");
    clbRelatorios = criaLista("clbRelatorios", "Relatórios", "PopupMenu2", "MenuItem1", "MenuItem2");
    clbOutros = criaLista("clbOutros", "Outros", "PopupMenu3", "MenuItem3", "MenuItem4");
    for (QListWidget* l : {clbCadastros, clbRelatorios, clbOutros}) {
        auto* col = new QVBoxLayout;
        // criaLista() returns only the list, so its caption is fetched by the name given there:
        // "Label_" plus the list's own name. The two places must agree on that prefix.
        col->addWidget(findChild<QLabel*>(QStringLiteral("Label_") + l->objectName()));
        col->addWidget(l);
        listas->addLayout(col);
    }
    // The lists stand in the third column beside all the fields. Rows 0 to linhaNivel make
    // linhaNivel + 1 rows: with the level in row 5, the span is 6.
    g->addLayout(listas, 0, 2, linhaNivel + 1, 1);

    const struct {
        const char* nome;
        const char* texto;
        void (TFrm_Usuarios::*acao)();
    } ocultos[] = {
        {"Botao_Liberacao", "Liberação  ", &TFrm_Usuarios::Botao_LiberacaoClick},
        {"Botao_Liberacao_Limpar", "Liberação Limpar ", &TFrm_Usuarios::Botao_Liberacao_LimparClick},
        {"Botao_Liberacao_BD", "Liberação  Busca Dados", &TFrm_Usuarios::Botao_Liberacao_BDClick},
        {"Botao_Liberacao_GD", "Liberação Grava Dados", &TFrm_Usuarios::Botao_Liberacao_GDClick},
    };
    for (const auto& o : ocultos) {
        auto* b = new QPushButton(QString::fromUtf8(o.texto), this);
        b->setObjectName(QString::fromLatin1(o.nome));
        b->hide();
        // The member pointer is copied out of the table because the click handler outlives the
        // loop and the table.
        const auto acao = o.acao;
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::runGuarded(this, [&] { (this->*acao)(); }); });
    }

    // "Centros de Custos": always visible; its buttons follow no state.
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabCentros"));
    pageControl()->addTab(tab, QStringLiteral("Centros de Custos"));
    auto* v = new QVBoxLayout(tab);
    auto* l7 = new QLabel(QStringLiteral("Centros de Custos do Usuário ( + )"), tab);
    l7->setObjectName(QStringLiteral("Label7"));
    v->addWidget(l7);
    auto* grade = new ui::DBGrid(tab);
    grade->setObjectName(QStringLiteral("DBGrid3"));
    grade->setDataSet(&dm().cdsCentros());
    grade->setColumns({{QStringLiteral("IDUSUARIO"), QStringLiteral("Usuário"), 0},
                       {QStringLiteral("IDCENTRO"), QStringLiteral("Centro de Custos"), 0}});
    v->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    const struct {
        const char* nome;
        void (TFrm_Usuarios::*acao)();
    } centros[] = {{"Botao_Novo2", &TFrm_Usuarios::Botao_Novo2Click}, {"Botao_Excluir2", &TFrm_Usuarios::Botao_Excluir2Click}};
    for (const auto& c : centros) {
        // The caption is chosen by comparing the handler. A further row in the table would be
        // captioned "&Excluir" unless this test is extended.
        auto* b = new ui::BitmapButton(c.acao == &TFrm_Usuarios::Botao_Novo2Click ? QStringLiteral("&Novo")
                                                                                 : QStringLiteral("&Excluir"),
                                       tab);
        b->setObjectName(QString::fromLatin1(c.nome));
        b->setCursor(Qt::PointingHandCursor);
        const auto acao = c.acao;
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::runGuarded(this, [&] { (this->*acao)(); }); });
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    v->addLayout(botoes);

    // The composite search may be absent, in which case there is no grid to set up.
    if (ui::SearchComposite* c = compositeSearch())
        c->grid()->setColumns({{QStringLiteral("IDUSUARIO"), QStringLiteral("Código"), 0},
                               {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 350},
                               {QStringLiteral("CPF"), QStringLiteral("C P F "), 100},
                               {QStringLiteral("NIVEL"), QStringLiteral("Nível"), 280}});

    // The buttons are looked up by name among the form's children, so these calls need the base
    // constructor to have run.
    redireciona(this, "Botao_Novo", [this] { Botao_NovoClick(); });
    redireciona(this, "Botao_Alterar", [this] { Botao_AlterarClick(); });
    redireciona(this, "Botao_Cancelar", [this] { Botao_CancelarClick(); });
    redireciona(this, "Botao_Salvar", [this] { Botao_SalvarClick(); });

    // Every edit begins with both password fields empty: the stored hashes are
    // kept aside and come back when the clerk types no new password.
    connect(&dados(), &dataset::DataSet::stateChanged, this, [this] {
        // Runs whenever the dataset enters Edit, whichever code asked for it. An insert is left
        // alone because it has no stored hash to keep. The values must be read before the fields
        // are cleared, or the blanks would be kept as the old hashes.
        dataset::DataSet& ds = dados();
        if (ds.state() != dataset::State::Edit) return;
        senhaGuardada_ = ds.fieldByName(kSenha).asString();
        confirmaGuardada_ = ds.fieldByName(kConfirma).asString();
        ds.fieldByName(kSenha).clear();
        ds.fieldByName(kConfirma).clear();
    });

    FormCreate();
}

// The cast is unchecked. It holds because the constructor passes a TdmUsuarios to the base form as
// its module.
TdmUsuarios& TFrm_Usuarios::dm() const { return static_cast<TdmUsuarios&>(module()); }

QListWidget* TFrm_Usuarios::criaLista(const char* nome, const char* rotulo, const char* menu, const char* liberar,
                                      const char* bloquear) {
    auto* l = new QListWidget(this);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFocusPolicy(Qt::NoFocus);
    // Without this policy Qt does not emit customContextMenuRequested, and the menu built below
    // would not open.
    l->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* r = new QLabel(QString::fromUtf8(rotulo), this);
    r->setObjectName(QStringLiteral("Label_") + QString::fromLatin1(nome));
    auto* m = new QMenu(this);
    m->setObjectName(QString::fromLatin1(menu));
    for (const auto& [acao, marca] : {std::pair{liberar, true}, std::pair{bloquear, false}}) {
        QAction* a = m->addAction(marca ? QStringLiteral("Liberar todos") : QStringLiteral("Bloquear todos"));
        a->setObjectName(QString::fromLatin1(acao));
        // A lambda cannot capture a structured binding before C++20, so the flag is copied into a
        // plain variable.
        const bool m2 = marca;
        connect(a, &QAction::triggered, this, [l, m2] { MarcaTodos(l, m2); });
    }
    connect(l, &QWidget::customContextMenuRequested, this, [l, m](const QPoint& p) { m->popup(l->mapToGlobal(p)); });
    return l;
}

// Changes the ticks on screen only. They reach the data module when the record is saved.
void TFrm_Usuarios::MarcaTodos(QListWidget* lista, bool marcado) {
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TFrm_Usuarios::mensagem(const QString& texto) { ui::inform(this, texto); }

void TFrm_Usuarios::foca(const char* nome) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setFocus();
}

void TFrm_Usuarios::focaNovo() {
    auto* b = findChild<QPushButton*>(QStringLiteral("Botao_Novo"));
    // After a save the button may be disabled or hidden, and then the focus stays where it is.
    if (b && b->isEnabled() && b->isVisible()) b->setFocus();
}

// ---------------------------------------------------------------- record buttons

void TFrm_Usuarios::Botao_NovoClick() {
    dados().append();
    Botao_LiberacaoClick();
    Botao_AtivaDesativaClick();
    foca("K1");
}

// The order matters. edit() fires the state handler, which sets the password hashes aside; the
// lists must then be filled before the stored rights can be ticked, since ticking only marks
// entries already there.
void TFrm_Usuarios::Botao_AlterarClick() {
    dados().edit();
    Botao_LiberacaoClick();
    Botao_Liberacao_BDClick();
    Botao_AtivaDesativaClick();
    foca("C1");
}

void TFrm_Usuarios::Botao_CancelarClick() {
    RegistryForm::Botao_CancelarClick();
    // Emptying the lists here lets the next insert or edit fill them without doubling the entries.
    Botao_Liberacao_LimparClick();
}

// The password to store: false (after its message) when the fields do not make one.
// On an edit, both fields empty keep the stored hash (senha comes back empty).
bool TFrm_Usuarios::senhasDigitadas(QString& senha) {
    dataset::DataSet& ds = dados();
    const QString s = ds.fieldByName(kSenha).asString();
    const QString c = ds.fieldByName(kConfirma).asString();
    // Blank fields are accepted only on an edit of a user who already has a stored hash. An
    // insert, or an edit of a user without one, falls through to the first message. For example,
    // "abc" with an empty confirmation passes the first check and stops at the second.
    if (ds.state() == dataset::State::Edit && s.isEmpty() && c.isEmpty() && !senhaGuardada_.isEmpty()) {
        senha.clear();
        return true;
    }
    if (s.isEmpty()) {
        mensagem(QStringLiteral("Atenção, procedimento cancelado! Informe Senha"));
        return false;
    }
    if (c.isEmpty()) {
        mensagem(QStringLiteral("Atenção, procedimento cancelado! Informe Confirma Senha"));
        return false;
    }
    if (s != c) {
        mensagem(QStringLiteral("Atenção, procedimento cancelado! Confirmção não bate com Senha"));
        return false;
    }
    senha = s;
    return true;
}

void TFrm_Usuarios::Botao_SalvarClick() {
    dataset::DataSet& ds = dados();
    ds.updateRecord();
    // The all-zero code is refused before the required fields are looked at. It is the same value
    // the specification gives as zeroCode.
    if (ds.fieldByName(QStringLiteral("IDUSUARIO")).asString() == QLatin1String("0000")) {
        mensagem(QStringLiteral("Atenção, código inválido!"));
        foca("K1");
        return;
    }
    const struct {
        const char* campo;
        const char* texto;
    } obrigatorios[] = {
        {"IDUSUARIO", "Atenção, procedimento cancelado! Informe Código do Usuário"},
        {"USUARIO", "Atenção, procedimento cancelado! Informe Nome do Usuário"},
        {"CPF", "Atenção, procedimento cancelado! Informe CPF"},
    };
    // Checked in table order and stopped at the first empty field, so the clerk gets one message
    // at a time and nothing has been written yet.
    for (const auto& o : obrigatorios) {
        if (ds.fieldByName(QString::fromLatin1(o.campo)).asString().isEmpty()) {
            mensagem(QString::fromUtf8(o.texto));
            return;
        }
    }
    QString senha;
    if (!senhasDigitadas(senha)) return;

    // The ticks are read while the lists are still full; they are cleared further down, after the
    // save has succeeded.
    Botao_Liberacao_GDClick();
    // An empty senha means "keep the stored password". Typing "abc" twice puts the hash of "abc"
    // into both fields, while leaving both blank on an edit puts the two kept values back.
    const QString hash = senha.isEmpty() ? QString() : senhas::Gera(senha);
    ds.fieldByName(kSenha).setAsString(senha.isEmpty() ? senhaGuardada_ : hash);
    ds.fieldByName(kConfirma).setAsString(senha.isEmpty() ? confirmaGuardada_ : hash);

    // A save that does not land leaves the fields as the clerk typed them, so
    // the next "&Salvar" hashes the typed password once, as this one did.
    const auto devolveDigitadas = [&] {
        // Tested when the save is refused, before edit() can change the state. An insert has no
        // kept hashes that need restoring.
        const bool inserindo = ds.state() == dataset::State::Insert;
        const QString guardada = senhaGuardada_, confirma = confirmaGuardada_;
        // If the refusal ended the edit, this call fires the state handler again, and that
        // overwrites the kept hashes with whatever the fields hold now. Hence the two copies taken
        // above and put back below.
        if (!ds.isEditing()) ds.edit();
        if (!inserindo) {
            senhaGuardada_ = guardada;
            confirmaGuardada_ = confirma;
        }
        // When both fields were blank, senha is empty and the fields become blank again, so the
        // next save keeps the stored hash once more.
        ds.fieldByName(kSenha).setAsString(senha);
        ds.fieldByName(kConfirma).setAsString(senha);
    };
    ui::SaveOptions opcoes;
    opcoes.afterRefusal = devolveDigitadas;
    // Leaving here keeps the lists and their ticks, so the clerk can correct the record and save
    // again.
    if (!ui::saveRecord(this, ds, opcoes)) return;
    Botao_Liberacao_LimparClick();
    Botao_AtivaDesativaClick();
    focaNovo();
    Global().UsuariosAlterados = true;
}

// ---------------------------------------------------------------- rights

void TFrm_Usuarios::Botao_LiberacaoClick() {
    // Entries are added without clearing first, so the lists must be empty on entry. Calling this
    // twice in a row would show each right twice.
    const std::pair<QListWidget*, int> listas[] = {{clbCadastros, 1}, {clbRelatorios, 2}, {clbOutros, 3}};
    for (const auto& [lista, classe] : listas) {
        for (const QString& t : menu::ListaDireitos(classe)) {
            // Passing the list as parent both inserts the item and gives the list its ownership,
            // so clear() later deletes it.
            auto* it = new QListWidgetItem(t, lista);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            // A list item shows a check box only once a check state has been set, so even the
            // unticked state must be given.
            it->setCheckState(Qt::Unchecked);
        }
    }
}

void TFrm_Usuarios::Botao_Liberacao_LimparClick() {
    for (QListWidget* l : {clbCadastros, clbRelatorios, clbOutros}) l->clear();
}

void TFrm_Usuarios::Botao_Liberacao_BDClick() {
    // The match is on the exact text and does not stop at the first hit, so a title present in two
    // lists is ticked in both. A stored title without an entry ticks nothing and is not among
    // those the next save passes on.
    for (const QString& titulo : dm().DireitosGravados())
        for (QListWidget* l : {clbCadastros, clbRelatorios, clbOutros})
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->text() == titulo) l->item(i)->setCheckState(Qt::Checked);
}

void TFrm_Usuarios::Botao_Liberacao_GDClick() {
    // The three lists are joined into one flat list of titles, so which list a title came from is
    // not passed on.
    dm().GravaDireitos(marcados(clbCadastros) + marcados(clbRelatorios) + marcados(clbOutros));
}

// ---------------------------------------------------------------- cost centres

void TFrm_Usuarios::Botao_Novo2Click() {
    dataset::DataSet& ds = dados();
    // A cost centre row belongs to a user, so there must be a current record with a code before
    // the lookup opens.
    if (!ds.isActive() || ds.isEmpty() || ds.fieldByName(QStringLiteral("IDUSUARIO")).asString().isEmpty()) {
        mensagem(QStringLiteral("Atenção, primeiro cadastre o usuário para em seguida cadastrar os centros de custos"));
        return;
    }
    TGlobal& g = Global();
    // The lookup lives in the registries' area: it is found through the form catalog.
    const QString codigo = ui::chooseFromLookup(
        QStringLiteral("TFrm_ProcuraCentros"), this,
        [&g] {
            // The lookup hands its choice back through the globals. Clearing them first means that
            // closing it without choosing gives an empty code and not the centre picked last time.
            g.CentroCodigo.clear();
            g.CentroNome.clear();
        },
        [&g] { return g.CentroCodigo; });
    if (codigo.isEmpty()) return;
    // A centre changes the user's record: from browsing, the record is put
    // into alteration first, lists ticked, so its save keeps the user's rights.
    if (!ds.isEditing()) Botao_AlterarClick();
    dataset::DataSet& c = dm().cdsCentros();
    // The centre is the detail's key: one row per centre and user.
    if (dm().TemCentro(codigo)) {
        mensagem(QStringLiteral("Atenção, centro de custos já faz parte da base"));
        return;
    }
    if (!ui::appendDetailCode(c, QStringLiteral("IDCENTRO"), codigo))
        mensagem(QStringLiteral("Atenção, centro de custos já faz parte da base"));
    Botao_AtivaDesativaClick();
}

void TFrm_Usuarios::Botao_Excluir2Click() {
    dataset::DataSet& c = dm().cdsCentros();
    if (!c.isActive() || c.isEmpty()) {
        mensagem(QStringLiteral("Atenção, selecione registro para exclusão!"));
    } else if (dialogs().confirm(this, registry::systemTitle(), QStringLiteral("Confirma a exclusão ?"))) {
        // The record enters alteration only after the clerk confirms, so answering no leaves the
        // form as it was. As with adding a centre, this also loads the rights that the later save
        // will write.
        if (!dados().isEditing()) Botao_AlterarClick();
        try {
            c.remove();
        } catch (const std::exception&) {
            mensagem(QStringLiteral("Atenção, exclusão cancelada!"));
        }
        // Reached whether the removal worked or threw, because the handler above does not leave
        // the method.
        Botao_AtivaDesativaClick();
    }
    foca("Botao_Novo2");
}
