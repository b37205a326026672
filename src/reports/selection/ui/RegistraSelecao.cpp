/*
 * Fills the form catalogue with the monthly report dialogs and with openers for the reports they
 * run. Each report opener follows one path: inside runGuarded it takes the main connection and the
 * current context, passes the request's parameters to a builder, and previews the result over the
 * owner. Where a report has several forms, a loop registers one opener per form under the name its
 * Nome function gives. This must run before anything is opened by one of these names.
 */
#include "reports/selection/ui/RegistraSelecao.h"

#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "reports/forms/ContextoGlobal.h"
#include "platform/ui/RecordSave.h"
#include "reports/forms/Autorizacao.h"
#include "reports/forms/Boletim.h"
#include "reports/forms/DetalhamentoEvento.h"
#include "reports/forms/FolhaPagamento.h"
#include "reports/forms/Guias.h"
#include "reports/forms/Holerite.h"
#include "reports/forms/ResumoAnalitico.h"
#include "reports/forms/ResumoGeral.h"
#include "reports/selection/ui/ComparacaoAuditoria.h"
#include "reports/forms/ServidoresEvento.h"
#include "reports/selection/ui/RegistraAnoSecretaria.h"
#include "reports/selection/ui/uFrm_MesAno.h"
#include "reports/selection/ui/uFrm_MesAnoFaixa.h"
#include "reports/selection/ui/uFrm_Selecionar.h"

namespace relatorios {

void RegistraRelatoriosMensais() {
    // These factories build a new dialog on each call, so no typed values carry over in the dialog
    // object from one opening to the next.
    ui::registerForm(QStringLiteral("TFrm_Selecionar"), [](QWidget* owner) -> QDialog* { return new TFrm_Selecionar(owner); });
    ui::registerForm(QStringLiteral("TFrm_MesAno"), [](QWidget* owner) -> QDialog* { return new TFrm_MesAno(owner); });
    ui::registerForm(QStringLiteral("TFrm_MesAnoCentro"), [](QWidget* owner) -> QDialog* { return new TFrm_MesAnoCentro(owner); });
    ui::registerForm(QStringLiteral("TFrm_MesAnoLocacao"), [](QWidget* owner) -> QDialog* { return new TFrm_MesAnoLocacao(owner); });
    ui::registerForm(QStringLiteral("TFrm_MesAnoVinculo"), [](QWidget* owner) -> QDialog* { return new TFrm_MesAnoVinculo(owner); });
    // The year and secretariat dialogs and their two reports are registered by a function of their
    // own, called here so that one call covers them too.
    RegistraAnoSecretaria();
    // The authorisation letter of the filter dialog (kinds 12 and 13).
    ui::registerReport(QStringLiteral("TFrm_Relatorio106"), [](QWidget* owner, const ui::ReportRequest& r) {
        ui::runGuarded(owner, [&] {
            report::previewModal({GeraRelatorio106(ConexaoPrincipal(), ContextoGlobal(), r.parameters, r.headerLine)}, owner);
        });
    });
    // Openers for the other dialogs and the employee form: the parameters by name, previewed directly.
    for (FormaHolerite f : {FormaHolerite::Periodo, FormaHolerite::Servidor, FormaHolerite::FaixaCentros,
                            FormaHolerite::FaixaLocacoes})
        ui::registerReport(NomeHolerite(f), [f](QWidget* owner, const ui::ReportRequest& r) {
            // f was copied into the opener, so each registered name keeps its own form after the
            // loop ends; the loops below rely on the same capture.
            ui::runGuarded(owner, [&] {
                report::previewModal({GeraHolerites(ConexaoPrincipal(), ContextoGlobal(), f, r.parameters)}, owner);
            });
        });
    for (FormaResumo f : {FormaResumo::Periodo, FormaResumo::FaixaCentros, FormaResumo::FaixaLocacoes})
        ui::registerReport(NomeResumo(f), [f](QWidget* owner, const ui::ReportRequest& r) {
            ui::runGuarded(owner, [&] {
                // The context is held in a variable because it is used twice, as an argument and
                // as the source of the title, and both should come from the same reading.
                const report::Context c = ContextoGlobal();
                report::previewModal({GeraResumoGeral(ConexaoPrincipal(), c, f, r.parameters, c.TituloRelatorio,
                                                      r.headerLine)},
                                     owner);
            });
        });
    for (FormaBoletim f : {FormaBoletim::Periodo, FormaBoletim::FaixaCentros, FormaBoletim::FaixaLocacoes})
        ui::registerReport(NomeBoletim(f), [f](QWidget* owner, const ui::ReportRequest& r) {
            ui::runGuarded(owner, [&] {
                report::previewModal({GeraBoletim(ConexaoPrincipal(), ContextoGlobal(), f, r.parameters)}, owner);
            });
        });
    // The loop variable is a reference, but the capture [f] copies the form, so the opener does
    // not depend on the list staying alive.
    for (const FormaFolha& f : TodasFormasFolha())
        ui::registerReport(NomeFolha(f), [f](QWidget* owner, const ui::ReportRequest& r) {
            ui::runGuarded(owner, [&] {
                report::previewModal({GeraFolhaPagamento(ConexaoPrincipal(), ContextoGlobal(), f, r.parameters)}, owner);
            });
        });
    // The range dialogs' kind 9 builds its order with GeraResumoAnalitico; an opener prints by name.
    for (FormaAnalitico f : {FormaAnalitico::Periodo, FormaAnalitico::FaixaCentros, FormaAnalitico::FaixaLocacoes})
        ui::registerReport(NomeAnalitico(f), [f](QWidget* owner, const ui::ReportRequest& r) {
            ui::runGuarded(owner, [&] {
                // Opened by name, the report is ordered by employee name, and no selection text is
                // passed.
                report::previewModal({GeraResumoAnalitico(ConexaoPrincipal(), ContextoGlobal(), f, OrdemAnalitico::Nome,
                                                          r.parameters)},
                                     owner);
            });
        });
    for (FormaGuia f : TodasFormasGuia())
        ui::registerReport(NomeGuia(f), [f](QWidget* owner, const ui::ReportRequest& r) {
            ui::runGuarded(owner, [&] {
                // This exception carries a text meant for the user, so it is caught here, inside
                // the guarded block, and shown as information. Anything else thrown by the builder
                // goes on to runGuarded. No preview opens, because the builder throws while the
                // preview's argument is still being made.
                try {
                    report::previewModal({GeraGuia(ConexaoPrincipal(), ContextoGlobal(), f, r.parameters, r.headerLine)},
                                         owner);
                } catch (const ErroCompetenciaSefip& e) {
                    ui::inform(owner, e.texto);
                }
            });
        });
    // The audit reports have their own registration because their openers check the comparison
    // period before building.
    RegistraAuditoria();
    // MES, ANO, IDEVENTO and the selection (UM, DOIS for the ranges); the header line is the range.
    for (FormaServidoresEvento f : TodasFormasServidoresEvento())
        ui::registerReport(NomeServidoresEvento(f), [f](QWidget* owner, const ui::ReportRequest& r) {
            ui::runGuarded(owner, [&] {
                report::previewModal(
                    {GeraServidoresEvento(ConexaoPrincipal(), ContextoGlobal(), f, r.parameters, r.headerLine)}, owner);
            });
        });
    // These forms combine both needs met above: one context for argument and title, and the
    // refusal of a period shown as a message instead of a preview.
    for (FormaDetalhamento f : TodasFormasDetalhamento())
        ui::registerReport(NomeDetalhamento(f), [f](QWidget* owner, const ui::ReportRequest& r) {
            ui::runGuarded(owner, [&] {
                try {
                    const report::Context c = ContextoGlobal();
                    report::previewModal(
                        {GeraDetalhamento(ConexaoPrincipal(), c, f, r.parameters, c.TituloRelatorio, r.headerLine)}, owner);
                } catch (const ErroCompetenciaSefip& e) {
                    ui::inform(owner, e.texto);
                }
            });
        });
}

}  // namespace relatorios
