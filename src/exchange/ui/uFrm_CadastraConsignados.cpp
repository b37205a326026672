/*
 * Dialog that registers the consigned events of the current profile's bases in the main database.
 * The click handler hands the work to CadastraEventos, which reports progress through a callback
 * that drives the bar, and then shows whatever message the result carries.
 */
#include "exchange/ui/uFrm_CadastraConsignados.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exchange/EventosConsignados.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

TFrm_CadastraConsignados* Frm_CadastraConsignados = nullptr;

TFrm_CadastraConsignados::TFrm_CadastraConsignados(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_CadastraConsignados"));
    setWindowTitle(QStringLiteral("Cadastra Eventos Consignados Zavizir"));
    ui::procedureWindow(this);
    auto* layout = new QVBoxLayout(this);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    layout->addWidget(Gauge1);
    Botao_Cadastrar = botao(this, "Botao_Cadastrar", QStringLiteral("&Cadastrar"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Botao_Cadastrar);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    resize(420, 110);
    // The handler runs inside runGuarded, not straight from the signal.
    connect(Botao_Cadastrar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_CadastrarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrm_CadastraConsignados::~TFrm_CadastraConsignados() {
    // Clears the global only when it points to this instance, so destroying a second dialog leaves
    // the pointer to the first intact.
    if (Frm_CadastraConsignados == this) Frm_CadastraConsignados = nullptr;
}

void TFrm_CadastraConsignados::Botao_CadastrarClick() {
    BotoesOcupados ocupados{Botao_Cadastrar, Botao_Fechar};
    Gauge1->setMaximum(1);
    Gauge1->setValue(0);
    const consignados::ResultadoCadastro r = consignados::CadastraEventos(
        ConexaoPrincipal(), consignados::Bases::DoPerfil(), [this](int feito, int total) {
            // A total of 0 becomes a maximum of 1, since a QProgressBar whose minimum and maximum
            // are both 0 shows a busy animation.
            Gauge1->setMaximum(std::max(1, total));
            Gauge1->setValue(feito);
        });
    const QString aviso = r.mensagem();
    // An empty message means there is nothing to tell, and no dialog opens.
    if (!aviso.isEmpty()) dialogs().info(this, Global().TituloSistema, aviso, Dialogs::Icon::Warning);
}
