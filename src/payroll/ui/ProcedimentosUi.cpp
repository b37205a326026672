/*
 * Small steps the payroll procedure forms call: checking a typed number, picking a code from a
 * lookup, opening the events registry and starting the recalculation, which is steered through
 * Global().
 */
#include "payroll/ui/ProcedimentosUi.h"

#include <QDialog>
#include <QPushButton>

#include "core/uGlobal.h"
#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"

namespace procedimentos_ui {

bool AcimaDeZero(const QString& texto) {
    const std::optional<Decimal> v = numfmt::parseTyped(texto);
    return v && *v > Decimal::fromInt(0);
}

void Procura(QWidget* dono, const QString& classe, const std::function<void()>& limpa,
             const std::function<QString()>& escolhido, const std::function<void(const QString&)>& copia) {
    const QString codigo = ui::chooseFromLookup(classe, dono, limpa, escolhido);
    if (!codigo.isEmpty()) copia(codigo);
}

void AbreCadastroEventos(QWidget* dono) {
    QDialog* f = ui::createForm(QStringLiteral("TFrm_Eventos"), dono);
    if (!f) return;
    // Frees the form on each way out, an exception from the click or the modal loop included.
    struct Libera {
        QDialog*& f;
        ~Libera() { ui::freeForm(f); }
    } libera{f};
    if (auto* b = f->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa"))) b->click();
    ui::showModal(f);
}

void AtualizaFolha(QWidget* dono) {
    // Both globals are set before the form opens: its FormActivate reads them to choose the mode
    // and to start the run without a click.
    TGlobal& g = Global();
    g.TipoProcessamento = folha::Processamento::Atualizar;
    g.AtualizacaoAutomatica = true;
    ui::createShowFree<TFrm_AtualizarFolha>(Frm_AtualizarFolha, dono);
}

}  // namespace procedimentos_ui
