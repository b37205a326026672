/*
 * A small modal dialog that runs the schooling adjustment over the main connection when the clerk
 * presses the update button, moving a progress bar as the work reports back. Errors leave the
 * click handler for the guard wrapped around it in the constructor.
 */
#include "statutory/ui/uFrm_Escolaridade.h"

#include <QColor>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/udmPrincipal.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/ProcedureControls.h"
#include "statutory/Rais.h"

TFrm_Escolaridade::TFrm_Escolaridade(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_Escolaridade"));
    setWindowTitle(QStringLiteral("Ajusta Grau de Instrução RAIS, baseado no SICAP"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Gauge1 = ui::progressGauge(this, QColor(Qt::blue));
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    Button1 = ui::namedButton(this, "Button1", QStringLiteral("Atualizar"));
    Button2 = ui::namedButton(this, "Button2", QStringLiteral("Fechar"));
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    layout->addLayout(botoes);
    connect(Button1, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    resize(460, 110);
}

void TFrm_Escolaridade::Button1Click() {
    // Both buttons are held while this object lives, so neither a second run nor a close by button
    // starts mid-run.
    ui::BusyButtons ocupados{Button1, Button2};
    Gauge1->setValue(0);
    // A failure rolls the whole run back and reaches the error box.
    rais::AjustaEscolaridade(ConexaoPrincipal(), [this](int feito, int total) {
        // With total 0 the maximum becomes 1, since a QProgressBar with minimum and maximum both 0
        // shows a busy animation.
        Gauge1->setMaximum(std::max(1, total));
        Gauge1->setValue(feito);
    });
}
