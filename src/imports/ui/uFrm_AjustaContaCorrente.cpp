/*
 * A small dialog whose one action prepares an account adjustment on the main connection and writes
 * it. Success and nothing to do both end silently, and a failed write shows a warning.
 */
#include "imports/ui/uFrm_AjustaContaCorrente.h"

#include <QVBoxLayout>
#include <QPushButton>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/AjustaContas.h"
#include "imports/ui/FormularioProcedimento.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/RecordSave.h"

using namespace procedimentos_ui;

TFrm_AjustaContaCorrente* Frm_AjustaContaCorrente = nullptr;

TFrm_AjustaContaCorrente::TFrm_AjustaContaCorrente(QWidget* owner) : QDialog(owner) {
    QVBoxLayout* layout = importacao_ui::Moldura(this, "Frm_AjustaContaCorrente", QStringLiteral("Ajusta Conta Corrente"));
    Botao_Ajusta = botao(this, "Botao_Ajusta", QStringLiteral("A J U S T A"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("Fechar     "));
    importacao_ui::LinhaBotoes(layout, Botao_Ajusta, Botao_Fechar);
    resize(360, 80);

    connect(Botao_Ajusta, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_AjustaClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrm_AjustaContaCorrente::~TFrm_AjustaContaCorrente() {
    // Another instance may be the one the global points to, so the pointer is cleared just when it
    // refers to the form being destroyed.
    if (Frm_AjustaContaCorrente == this) Frm_AjustaContaCorrente = nullptr;
}

void TFrm_AjustaContaCorrente::Botao_AjustaClick() {
    // Declared ahead of the work, so its lifetime spans the whole run and ends on each way out.
    BotoesOcupados ocupados{Botao_Ajusta, Botao_Fechar};
    ajusta_contas::Ajuste ajuste(ConexaoPrincipal());
    // The order matters: when Prepara returns 0, Grava is never called. The lines below are
    // reached just when there was something to write and Grava returned false.
    if (ajuste.Prepara() == 0 || ajuste.Grava()) return;   // a clean run ends without a message
    const dataset::ApplyError& e = ajuste.erro();
    QString texto = e.changedElsewhere ? ui::changedElsewhereMessage() : ui::refusalMessage(e, {}, windowTitle());
    // Falls back to the raw error text, so the clerk doesn't get an empty warning.
    if (texto.isEmpty()) texto = e.message;
    dialogs().info(this, Global().TituloSistema, texto, Dialogs::Icon::Warning);
}
