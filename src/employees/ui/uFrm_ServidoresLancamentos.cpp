// The postings on the "Financeiro" page of the employee form: a credit, a
// debit or an overtime credit posted into the employee's period events, and an
// event deleted from them. Both reach the database with the employee's save.
#include <memory>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "employees/Lancamentos.h"
#include "employees/udmServidores.h"
#include "employees/ui/uFrm_Lancamento.h"
#include "employees/ui/uFrm_Servidores.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "platform/ui/RecordSave.h"
#include "registries/ui/uFrm_Procura.h"

using dataset::DataSet;
using lancamento::Tipo;

namespace {

// Compares against the rows held in the dataset, so an event added in this edit and not yet saved
// counts as well.
bool jaLancado(const DataSet& f, const QString& codigo) {
    const int evento = f.fieldByName(QStringLiteral("IDEVENTO")).index();
    for (int i = 0; i < f.recordCount(); ++i)
        if (db::toText(f.valueAt(i, evento)) == codigo) return true;
    return false;
}

}  // namespace

void TFrm_Servidores::Evento_CreditoClick() { lanca(Tipo::Credito); }
void TFrm_Servidores::Evento_DebitoClick() { lanca(Tipo::Debito); }
void TFrm_Servidores::BitBtn12Click() { lanca(Tipo::HoraExtra50); }
void TFrm_Servidores::BitBtn13Click() { lanca(Tipo::HoraExtra100); }

// A period that may not be changed disables "Alterar": the postings say why
// instead of sending the clerk to it.
bool TFrm_Servidores::recusaFolhaNaoAberta() {
    if (folhaAberta()) return false;
    const TGlobal& g = Global();
    ui::inform(this, servidores::RecusaFolhaNaoAberta(estadoFolha_, g.MesFolha, g.AnoFolha));
    return true;
}

// Every check and the dialog come before f.append(), so each early return leaves the dataset as it
// was. The chosen event, the flag and the typed figures travel through Global(), not through
// return values.
void TFrm_Servidores::lanca(Tipo tipo) {
    DataSet& f = dm().cdsFinanceiro();
    db::Connection& c = ConexaoPrincipal();
    const bool horaExtra = tipo == Tipo::HoraExtra50 || tipo == Tipo::HoraExtra100;
    if (recusaFolhaNaoAberta()) return;
    if (!empregadoEditando()) {
        ui::inform(this, QStringLiteral("Atenção, clique em alterar"));
        return;
    }
    const lancamento::Prazos prazos = lancamento::prazosIniciais(tipo);
    TGlobal& g = Global();
    // The lookup form leaves its choice in the shared EventoCodigo; limpa empties that field and
    // escolhido reads it back. An empty code means nothing was chosen.
    auto limpa = [&g] { g.EventoCodigo.clear(); };
    auto escolhido = [&g] { return g.EventoCodigo; };
    const QString codigo = tipo == Tipo::Debito ? ui::chooseFromLookup<TFrm_ProcuraEventosD>(this, limpa, escolhido)
                                                : ui::chooseFromLookup<TFrm_ProcuraEventosC>(this, limpa, escolhido);
    if (codigo.isEmpty()) return;
    // Checked before the dialog opens, so the clerk does not type figures for an event that cannot
    // be added.
    if (jaLancado(f, codigo)) {
        ui::inform(this, QStringLiteral("Atenção, evento já faz parte do Financeiro"));
        return;
    }
    const lancamento::ModoDoLancamento modo =
        lancamento::modoDoLancamento(lancamento::chavesDoEvento(c, codigo), codigo, g.MesFolha, tipo);
    // Holds for the case without the dialog. After an accepted dialog it is worked out again from
    // the typed value.
    g.LancamentoAutomatico = modo.automatico;
    // Without the dialog an automatic row starts from nothing; the calculation gives its value.
    Decimal quantidade, valor;
    int prazo = prazos.prazo, total = prazos.total;
    if (modo.dialogo) {
        auto* dialogo = new TFrm_Lancamento(this);
        // Deletes the dialog on every way out, a cancel included. The form as parent is no second
        // owner: a deleted Qt child leaves its parent's list.
        std::unique_ptr<TFrm_Lancamento> dono(dialogo);
        if (horaExtra) {
            dialogo->mostraHoraExtra(lancamento::horaExtra(lancamento::linhasBase(c, f), tipo), tipo);
            dialogo->prazos(prazos.prazo, prazos.total);
        }
        // Comes after the overtime branch so that 1/1 replaces the initial terms when both apply.
        if (modo.soPeloDecimo) dialogo->prazos(1, 1);
        if (ui::showModal(dialogo) != QDialog::Accepted) return;
        g.LancamentoAutomatico = modo.automatica(g.LancamentoValor);
        // When the typed figures are not kept, quantity and value stay at their defaults and the
        // terms stay those of prazosIniciais.
        if (modo.guardaDigitado(g.LancamentoValor)) {
            quantidade = g.LancamentoQuantidade;
            valor = g.LancamentoValor;
            prazo = g.LancamentoPrazo;
            total = g.LancamentoPrazoTotal;
        }
    }
    f.append();
    try {
        f.fieldByName(QStringLiteral("IDEVENTO")).setAsString(codigo);
        f.fieldByName(QStringLiteral("AUTOMATICA")).setAsString(g.LancamentoAutomatico);
        // An empty result is stored as a cleared field, not as an empty text.
        const auto ref = lancamento::referencia(quantidade);
        if (ref) f.fieldByName(QStringLiteral("REFERENCIA")).setAsString(*ref);
        else f.fieldByName(QStringLiteral("REFERENCIA")).clear();
        // Only a debit is "D"; both overtime kinds are posted as credits, "C".
        f.fieldByName(QStringLiteral("TIPO")).setAsString(tipo == Tipo::Debito ? QStringLiteral("D") : QStringLiteral("C"));
        f.fieldByName(QStringLiteral("N_VALOR")).setValue(db::Value{valor.rescaled(2)});
        f.fieldByName(QStringLiteral("I_PRAZO")).setValue(db::Value{qint64(prazo)});
        f.fieldByName(QStringLiteral("I_PRAZOT")).setValue(db::Value{qint64(total)});
        f.post();
    } catch (const dataset::DataSetError&) {
        // Drops the appended row, which would otherwise stay in the dataset half filled.
        f.cancel();
        ui::inform(this, QStringLiteral("Atenção, evento já faz parte do Financeiro"));
    }
}

// Removes the dataset's current row. The period and edit checks come first, as in lanca, and the
// clerk is asked only when there is a row to remove.
void TFrm_Servidores::Evento_ExcluirClick() {
    DataSet& f = dm().cdsFinanceiro();
    if (recusaFolhaNaoAberta()) return;
    if (!empregadoEditando()) {
        ui::inform(this, QStringLiteral("Primeiro clique em Alterar !"));
        return;
    }
    if (!f.isActive() || f.isEmpty()) {
        ui::inform(this, QStringLiteral("Registros já excluidos !"));
        return;
    }
    if (dialogs().confirm(this, Global().TituloSistema, QStringLiteral("Confirma a exclusão ?"))) f.remove();
}
