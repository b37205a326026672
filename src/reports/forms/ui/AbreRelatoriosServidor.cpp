/*
 * Opens the employee reports by class name, from the catalogue or over a given connection. Two
 * expected refusals are caught inside the guard and shown as plain information, while other
 * exceptions pass on to it.
 */
#include "reports/forms/ui/AbreRelatoriosServidor.h"

#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/RecordSave.h"
#include "reports/forms/Certidao.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/forms/Guias.h"
#include "reports/forms/RelatoriosServidor.h"

namespace relatorios {

void AbreRelatorioServidor(QWidget* owner, db::Connection& conn, const report::Context& contexto, const QString& classe,
                           const ui::ReportRequest& pedido) {
    ui::runGuarded(owner, [&] {
        try {
            report::Document doc = GeraRelatorioServidor(conn, contexto, classe, pedido.parameters);
            // Checked before the preview, so a document without pages ends quietly.
            if (doc.pages.empty()) return;
            report::previewModal({std::move(doc)}, owner);
        } catch (const RecusaCertidao& e) {
            ui::inform(owner, e.texto);
        } catch (const ErroCompetenciaSefip& e) {
            ui::inform(owner, e.texto);
        }
    });
}

void RegistraRelatoriosServidor() {
    for (const QString& nome : RelatoriosServidor())
        ui::registerReport(nome, [nome](QWidget* owner, const ui::ReportRequest& r) {
            // The name is captured by value because the opener outlives the loop. This guard also
            // covers fetching the connection and context.
            ui::runGuarded(owner, [&] { AbreRelatorioServidor(owner, ConexaoPrincipal(), ContextoGlobal(), nome, r); });
        });
}

}  // namespace relatorios
