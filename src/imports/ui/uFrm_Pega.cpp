/*
 * A modal dialog with one button that tells the clerk the import is disabled; it reads and writes
 * no data.
 */
#include "imports/ui/uFrm_Pega.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "core/uGlobal.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Dialogs.h"

TFrm_Pega* Frm_Pega = nullptr;

TFrm_Pega::TFrm_Pega(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_Pega"));
    setWindowTitle(QStringLiteral("Pega Informação"));
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    PEGA = procedimentos_ui::botao(this, "PEGA", QStringLiteral("PEGA"));
    layout->addWidget(PEGA);
    resize(240, 80);
    // Connected straight to the method, without the runGuarded wrapper the other dialogs here use,
    // as the click does no more than show a message.
    connect(PEGA, &QPushButton::clicked, this, &TFrm_Pega::PEGAClick);
}

TFrm_Pega::~TFrm_Pega() {
    if (Frm_Pega == this) Frm_Pega = nullptr;
}

void TFrm_Pega::PEGAClick() {
    dialogs().info(this, Global().TituloSistema,
                   QStringLiteral("Atenção, importação desativada, entre em contato com a Orvela"));
}
