/*
 * Runs a SIOPE load from a modal dialog, with the table's definition supplying the title, the file
 * and the limits. A click checks the password, disables the buttons, sizes the gauge, reads the
 * sheet, checks its rows and only then replaces the table's. A wrong password, an unreadable file
 * or refused rows therefore end the click before SubstituiLinhas is called.
 */
#include "registries/ui/FormCargaSIOPE.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/text/CsvSheet.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PasswordStyle.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/ProcedureControls.h"

namespace {

void mensagem(QWidget* parent, const QString& texto) {
    dialogs().info(parent, QApplication::applicationDisplayName(), texto);
}

// Turns an absent data module into a DbError instead of a null dereference. In the click handler
// this happens with the buttons already disabled, and the scope guard there enables them again.
db::Connection& conexao() {
    if (!dmPrincipal)
        throw db::DbError(db::ErrorKind::Connection, QStringLiteral("Sem conexão com o banco de dados."));
    return dmPrincipal->Conexao();
}

}  // namespace

// definicao_ is a reference, so the definition returned for the table must outlive the dialog.
FormCargaSIOPE::FormCargaSIOPE(siope::Tabela tabela, QWidget* owner)
    : QDialog(owner), definicao_(siope::Definicao(tabela)) {
    setWindowTitle(QString::fromUtf8(definicao_.titulo));
    // No border icons: the way out is "Fechar".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::skyBlue());
    setPalette(p);
    setAutoFillBackground(true);

    auto* rotulo = new QLabel(QStringLiteral("Senha"), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    Senha->setStyle(ui::atSignPasswordStyle());
    rotulo->setBuddy(Senha);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    ui::paintGauge(Gauge1, QColor(Qt::darkBlue));

    Botao_Gerar = new ui::BitmapButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                       QStringLiteral("&Transfere para o Banco de Dados  "), this);
    Botao_Gerar->setObjectName(QStringLiteral("Botao_Gerar"));
    Botao_Fechar = new ui::BitmapButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                        QStringLiteral("&Fechar"), this);
    Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the password field
    // would then press one of them.
    for (ui::BitmapButton* b : {Botao_Gerar, Botao_Fechar}) b->setAutoDefault(false);

    auto* v = new QVBoxLayout(this);
    v->addWidget(rotulo);
    v->addWidget(Senha);
    v->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Botao_Gerar);
    botoes->addWidget(Botao_Fechar);
    v->addLayout(botoes);
    Gauge1->setMinimumWidth(360);
    // The window stays at its layout's preferred size, so the gauge's minimum of 360 sets the
    // least width.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(Botao_Gerar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_GerarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void FormCargaSIOPE::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimising;
    // centring again then would undo a move made by the user.
    if (e->spontaneous()) return;
    // Centred on the screen, not on the window that opened it.
    if (QScreen* s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void FormCargaSIOPE::habilitaBotoes(bool habilita) {
    Botao_Gerar->setEnabled(habilita);
    // The table's definition decides whether the way out is also blocked during the load;
    // otherwise "Fechar" stays enabled.
    if (definicao_.bloqueiaFechar) Botao_Fechar->setEnabled(habilita);
}

void FormCargaSIOPE::Botao_GerarClick() {
    if (Senha->text() != Global().SenhaSupervisor) {
        mensagem(this, QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
        return;
    }
    habilitaBotoes(false);
    // The destructor enables the buttons again on every way out, whether an early return, an
    // exception or the normal end.
    struct Reabilita {
        FormCargaSIOPE* f;
        ~Reabilita() { f->habilitaBotoes(true); }
    } reabilita{this};

    db::Connection& conn = conexao();
    const int existentes = siope::ContaLinhas(conn, definicao_);
    // The range covers the rows already in the table plus the sheet's last line: with 120 rows and
    // a last line of 80 the gauge ends at 200.
    Gauge1->setRange(0, existentes + definicao_.ultimaLinha);
    Gauge1->setValue(0);

    CsvSheet planilha;
    const QString caminho = siope::CaminhoArquivo(Global().PastaSistema, definicao_);
    QString erro;
    if (!planilha.load(caminho, &erro)) {
        dialogs().info(this, QStringLiteral("Erro"), siope::RecusaArquivo(caminho, erro), Dialogs::Icon::Warning);
        return;
    }
    const siope::LeituraCarga leitura = siope::LeLinhas(planilha, definicao_);
    if (!leitura.ok()) {
        dialogs().info(this, QApplication::applicationDisplayName(), leitura.mensagem, Dialogs::Icon::Warning);
        return;
    }
    // The callback receives an absolute position, not an increment. repaint() draws at once, while
    // update() would wait for the event loop, which this handler holds until the load ends.
    siope::SubstituiLinhas(conn, definicao_, leitura.linhas, [this](int n) {
        Gauge1->setValue(n);
        Gauge1->repaint();
    });
    // No closing message: the full gauge tells the load is over.
}
