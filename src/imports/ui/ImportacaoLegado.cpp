/*
 * Runs a registry tab's import from the previous system: checks the code typed, reads the source
 * into a plan, asks for confirmation, writes the plan and reopens the registry. Each stage returns
 * early on refusal, so the write is reached only with a complete and confirmed plan. Handlers are
 * registered in the tabs' catalogue under the form class name of each definition, and removed by
 * the same name.
 */
#include "imports/ui/ImportacaoLegado.h"

#include <algorithm>
#include <functional>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "imports/BancoAntigo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/ProcedureControls.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/RegistryForm.h"
#include "registries/ContextoGlobalCadastros.h"

namespace {

// An earlier version of the source gets its own message, built from where it was found; other
// failures are explained by their reason.
QString mensagemOrigem(const importacao::OrigemIndisponivel& e) {
    if (e.falha() == importacao::FalhaOrigem::VersaoAnterior) return importacao::MensagemVersaoAnterior(e.local());
    return legado::MensagemOrigemIndisponivel(e.motivo());
}

// Reading the previous system fills the first half of the gauge and writing
// the second, so the gauge is not full while the plan still waits for a Yes.
std::function<void(int, int)> metade(const ui::GaugeWithStop& gauge, int qual) {
    // `qual` is 0 for reading and 1 for writing. With a total of 50, reading runs from 0 to 50 of
    // 100 and writing from 50 to 100. A total of 0 counts as 1, so the scale is never empty.
    return [avanca = gauge.progress(), qual](int feitos, int total) {
        const int t = std::max(total, 1);
        avanca(qual * t + feitos, 2 * t);
    };
}

void importa(ui::RegistryForm& form, const AbaImportacaoControles& c, legado::Alvo alvo) {
    // Holds the tab's button busy until this function returns, by whichever path.
    ui::BusyButtons ocupados({c.botao});
    const QString recusa = legado::RecusaCodigo(Global().CodigoImportacao, c.SSenha->text());
    if (!recusa.isEmpty()) {
        ui::inform(&form, recusa);
        return;
    }
    const legado::Definicao& d = legado::DefinicaoDe(alvo);
    ui::GaugeWithStop gauge(c.Gauge1);
    c.Gauge1->setMaximum(1);
    c.Gauge1->setValue(0);
    db::Connection& destino = ConexaoPrincipal();
    // Declared outside the try so the plan outlives the source session, which ends with that
    // block: neither the question nor the write keeps the previous system's database open.
    legado::Plano plano;
    try {
        importacao::SessaoOrigem origem(dmPrincipal->ConectaVandelar, Global().BancoAnterior, Global().UsuarioBanco,
                                        Global().SenhaBanco);
        // New centres take the unit a new centre of the registry takes.
        const cadastros::ContextoCadastros unidade = cadastros::ContextoDoGlobal();
        legado::Contexto contexto{unidade.codigoUAPadrao, unidade.cnpjOrgao};
        // The inner try separates a database error while planning from a source that could not be
        // opened, which the outer catch explains. Both leave before anything is written.
        try {
            plano = legado::Planeja(alvo, origem.conexao(), destino, contexto, metade(gauge, 0));
        } catch (const db::DbError& e) {
            ui::inform(&form, QStringLiteral("Atenção, não foi possível ler o banco de dados do sistema anterior; "
                                             "nada foi alterado.\rMotivo: ") +
                                  e.message());
            return;
        }
    } catch (const importacao::OrigemIndisponivel& e) {
        ui::inform(&form, mensagemOrigem(e));
        return;
    }
    if (!dialogs().confirm(&form, QStringLiteral("Importação"), plano.confirmacao(), false)) {
        c.Gauge1->setValue(0);
        return;
    }
    // The second half of the gauge starts here. On failure it goes back to 0 and the registry
    // stays on the record it was showing.
    const carga::ResultadoPlano r = legado::Grava(destino, plano, metade(gauge, 1));
    if (!r.ok) {
        c.Gauge1->setValue(0);
        ui::inform(&form, r.mensagem());
        return;
    }
    form.module().openRecord(QString::fromLatin1(d.primeiraChave));
    // The state routine sets the controls for the record now shown.
    form.Botao_AtivaDesativaClick();
}

}  // namespace

void ImportaDaAba(ui::RegistryForm& form, const AbaImportacaoControles& controles, legado::Alvo alvo) {
    ui::runGuarded(&form, [&] { importa(form, controles, alvo); });
}

void RegistraImportacoesDasAbas() {
    for (const legado::Definicao& d : legado::Definicoes()) {
        // The handler keeps its own copy of the target, so it doesn't depend on the loop's
        // reference when a tab calls it later.
        const legado::Alvo alvo = d.alvo;
        RegistraImportacaoDaAba(QString::fromLatin1(d.classeFormulario),
                                [alvo](ui::RegistryForm& form, const AbaImportacaoControles& c) {
                                    ImportaDaAba(form, c, alvo);
                                });
    }
}

void RemoveImportacoesDasAbas() {
    for (const legado::Definicao& d : legado::Definicoes()) RemoveImportacaoDaAba(QString::fromLatin1(d.classeFormulario));
}
