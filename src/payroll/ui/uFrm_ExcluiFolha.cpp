/*
 * Builds the password-protected dialog that removes the payroll of the working period, and runs
 * the removal. Its one action checks the guard code, then hands the period and the settings held
 * in Global() to procedimentos::ExcluiFolha on the main connection. The counts that come back fill
 * the gauge, and the outcome picks the icon of the closing message.
 */
#include "payroll/ui/uFrm_ExcluiFolha.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Guardas.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/ContextoGlobalFolha.h"
#include "payroll/Procedimentos.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

TFrm_ExcluiFolha* Frm_ExcluiFolha = nullptr;

TFrm_ExcluiFolha::TFrm_ExcluiFolha(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_ExcluiFolha"));
    setWindowTitle(QStringLiteral("Exclui Folha"));
    ui::procedureWindow(this);
    Senha = senha(this, false);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    Botao_Imprimir = botao(this, "Botao_Imprimir", QStringLiteral("Processar Arquivo"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"), QStringLiteral("Fechar Tela"));
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(this, "L_2", QStringLiteral("Senha")));
    linha->addWidget(Senha);
    layout->addLayout(linha);
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Imprimir);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    connect(Botao_Imprimir, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_ImprimirClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
}

TFrm_ExcluiFolha::~TFrm_ExcluiFolha() {
    // The global pointer is cleared only while it still names this form, so destroying one
    // instance does not wipe the pointer to another.
    if (Frm_ExcluiFolha == this) Frm_ExcluiFolha = nullptr;
}

void TFrm_ExcluiFolha::Botao_ImprimirClick() {
    // The close button stays usable: nothing here asks for a second step.
    BotoesOcupados ocupado{Botao_Imprimir};
    const TGlobal& g = Global();
    if (!ConfereCodigoGuarda(Senha->text())) {
        dialogs().info(this, g.TituloSistema, QString::fromUtf8("Atenção, senha inválida!"));
        return;
    }
    // Empties the bar, which an earlier run may have left full.
    Gauge1->setMaximum(1);
    Gauge1->setValue(0);
    const folha::ContextoFolha c = folha::ContextoDoGlobal();
    const procedimentos::ResultadoExclusaoFolha r =
        procedimentos::ExcluiFolha(ConexaoPrincipal(), g.MesFolha, g.AnoFolha, c.eventosSistema, c.mesComercial,
                                   std::max(1, g.TempoEsperaBloqueio));
    const int total = r.lancamentos + r.periodos;
    // 120 entries and 10 periods give a full bar of 130. With nothing deleted the maximum is held
    // at 1, because Qt shows a busy animation when both ends are 0; the bar then stays empty.
    Gauge1->setMaximum(std::max(1, total));
    Gauge1->setValue(total);
    dialogs().info(this, g.TituloSistema, procedimentos::MensagemExclusaoFolha(r),
                   r.desfecho == procedimentos::Desfecho::Concluido ? Dialogs::Icon::Information : Dialogs::Icon::Warning);
}
