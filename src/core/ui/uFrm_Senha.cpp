/*
 * Identifies the user in a modal dialog and copies the result into the shared globals. Showing the
 * dialog loads the title and the period list from Global(); leaving the code field looks the user
 * up and keeps the record in usuario_. The confirm button repeats that lookup, checks the password
 * and only then writes period and user into Global(). The main window, when there is one, gets its
 * new title before the dialog closes and its labels after.
 */
#include "core/ui/uFrm_Senha.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "core/Competencia.h"
#include "core/TextosPrincipal.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "core/ui/uFrm_Principal.h"
#include "platform/ui/BitmapButton.h"
#include "platform/text/ZeroFill.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PasswordStyle.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"

TFrm_Senha* Frm_Senha = nullptr;

namespace {


// The colour and the focus policy follow from somenteLeitura, so an input and a display field
// differ by one argument. A display field can still be clicked, which lets its text be selected
// and copied.
QLineEdit* campo(QWidget* parent, const char* nome, bool somenteLeitura) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    ui::setControlColor(e, somenteLeitura ? ui::silver() : ui::skyBlue());
    // Read-only fields are skipped by the tab key and by Enter.
    if (somenteLeitura) e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

}  // namespace

TFrm_Senha::TFrm_Senha(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_Senha"));
    setWindowTitle(QStringLiteral("Acesso ao Sistema"));
    // No system menu and no close box: the way out is "Cancelar".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    Campo1 = campo(this, "Campo1", false);
    Campo1->setMaxLength(4);
    CampoE4 = campo(this, "CampoE4", true);
    Campo2 = campo(this, "Campo2", false);
    Campo2->setEchoMode(QLineEdit::Password);
    Campo2->setStyle(ui::atSignPasswordStyle());
    ui::makeUpperCase(Campo2);
    Campo3 = new QComboBox(this);
    Campo3->setObjectName(QStringLiteral("Campo3"));
    Campo3->setEditable(false);
    ui::setControlColor(Campo3, ui::skyBlue());
    CampoE5 = campo(this, "CampoE5", true);

    Botao_Entrar = new ui::BitmapButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                        QStringLiteral("&Entrar       "), this);
    Botao_Entrar->setObjectName(QStringLiteral("Botao_Entrar"));
    Botao_Cancelar = new ui::BitmapButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                          QStringLiteral("&Cancelar   "), this);
    Botao_Cancelar->setObjectName(QStringLiteral("Botao_Cancelar"));
    for (ui::BitmapButton* b : {Botao_Entrar, Botao_Cancelar}) {
        b->setLayoutDirection(Qt::RightToLeft);   // the glyph on the right of the caption
        // Qt makes push buttons inside a QDialog auto-default, so Enter in a field would press one
        // of them. Here Enter has to move to the next field instead.
        b->setAutoDefault(false);
    }

    auto* grade = new QGridLayout(this);
    const auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    grade->addWidget(rotulo(QStringLiteral("Código")), 0, 0);
    grade->addWidget(Campo1, 0, 1);
    grade->addWidget(rotulo(QStringLiteral("Usuário")), 1, 0);
    grade->addWidget(CampoE4, 1, 1, 1, 2);
    grade->addWidget(rotulo(QStringLiteral("Senha")), 2, 0);
    grade->addWidget(Campo2, 2, 1);
    grade->addWidget(rotulo(QStringLiteral("Mês/Ano")), 3, 0);
    grade->addWidget(Campo3, 3, 1);
    grade->addWidget(rotulo(QStringLiteral("CPF")), 4, 0);
    grade->addWidget(CampoE5, 4, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Entrar);
    botoes->addWidget(Botao_Cancelar);
    grade->addLayout(botoes, 5, 0, 1, 3);
    CampoE4->setMinimumWidth(320);

    // The chain names the two display fields as well, but their click-only focus makes Tab pass
    // over them: from Campo1 it lands in Campo2.
    setTabOrder(Campo1, CampoE4);
    setTabOrder(CampoE4, Campo2);
    setTabOrder(Campo2, Campo3);
    setTabOrder(Campo3, Botao_Entrar);
    setTabOrder(Botao_Entrar, Botao_Cancelar);
    setTabOrder(Botao_Cancelar, CampoE5);

    // Campo1 is a plain QLineEdit, so its loss of focus is caught in eventFilter() instead of in a
    // subclass.
    Campo1->installEventFilter(this);
    ui::installEnterMovesFocus(this);
    connect(Botao_Entrar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_EntrarClick(); }); });
    connect(Botao_Cancelar, &QPushButton::clicked, this, [this] { Botao_CancelarClick(); });

    layout()->setSizeConstraint(QLayout::SetFixedSize);   // a single border, not resizable
}

void TFrm_Senha::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow() for them would throw away the period already picked and move
    // the focus.
    if (!e->spontaneous()) FormShow();
}

void TFrm_Senha::FormShow() {
    const TGlobal& g = Global();
    setWindowTitle(g.TituloSistema);
    // The list is refilled at every showing, so the old entries must go first or each period would
    // appear twice. With no list, or an empty one, the index becomes -1 and the current text is
    // empty.
    Campo3->clear();
    if (g.ListaCompetencias) Campo3->addItems(*g.ListaCompetencias);
    Campo3->setCurrentIndex(Campo3->count() > 0 ? 0 : -1);
    Campo1->setFocus(Qt::OtherFocusReason);
}

bool TFrm_Senha::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Campo1 && e->type() == QEvent::FocusOut) {
        // Leaving the field, not the window: another window taking the focus is no exit.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            ui::runGuarded(this, [this] { Campo1Exit(); });
    }
    // The event still goes on to Campo1. Returning true here would swallow it, and the line edit
    // would not learn that it lost the focus.
    return QDialog::eventFilter(watched, e);
}

void TFrm_Senha::Campo1Exit() {
    const QString codigo = codes::zeroFill(Campo1->text(), acesso::kLarguraCodigo);
    if (Campo1->text() != codigo) Campo1->setText(codigo);
    // The former user is dropped before the query runs. If the query throws, no earlier user stays
    // paired with the new code.
    usuario_.reset();
    CampoE4->clear();
    CampoE5->clear();
    usuario_ = acesso::ProcuraUsuario(ConexaoPrincipal(), codigo);
    if (usuario_) {
        CampoE4->setText(usuario_->nome);
        CampoE5->setText(usuario_->cpf);
    }
}

void TFrm_Senha::Botao_EntrarClick() {
    // The code as it reads now: the password is checked against the very user
    // whose code is typed, whatever was looked up when the field was left.
    Campo1Exit();
    // A user found with a blank name is refused in the same way as an unknown code.
    if (!usuario_ || CampoE4->text().isEmpty()) {
        ui::informApplication(this, QStringLiteral("Primeiro informe usuário válido!"));
        return;
    }
    TGlobal& g = Global();
    // Every result other than Aceito gives the same message and leaves the dialog open.
    if (acesso::ConfereSenha(ConexaoPrincipal(), *usuario_, Campo2->text(), g.DeslocamentoSenha) !=
        acesso::ResultadoLogin::Aceito) {
        ui::informApplication(this, QStringLiteral("Atenção, senha inválida!"));
        Campo2->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The working period as the list shows it, "MM/AAAA".
    const periodos::Competencia p = periodos::Competencia::DeBarra(Campo3->currentText());
    // The globals are written only past both checks, so a refused attempt leaves the previous user
    // and period untouched.
    g.MesFolha = p.mes();
    g.AnoFolha = p.ano();
    g.CodigoUsuario = usuario_->codigo;
    g.NomeUsuario = usuario_->nome;
    g.CPFUsuario = usuario_->cpf;
    g.NivelUsuario = usuario_->nivel;
    if (Frm_Principal)
        Frm_Principal->setWindowTitle(principal::TituloComPeriodo(Frm_Principal->windowTitle(), g.MesFolha, g.AnoFolha));
    // accept() hides the dialog and sets its result but does not leave this method, so the labels
    // below are written with the globals already in place.
    accept();
    if (Frm_Principal) Frm_Principal->EscreveRotulos();
}

void TFrm_Senha::Botao_CancelarClick() { reject(); }
