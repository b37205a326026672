/*
 * Builds a report document and previews it modally, and registers the listings so that the
 * catalogue can open them by name. Building and preview run inside one guard, so a failed build
 * never reaches the preview.
 */
#include "reports/forms/ui/AbreRelatorio.h"

#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/forms/Listagens.h"
#include "reports/forms/ListagensServidores.h"

namespace relatorios {

void AbreRelatorio(QWidget* owner, db::Connection& conn, const report::Context& contexto, const Pedido& pedido) {
    ui::runGuarded(owner, [&] {
        report::Document doc = GeraRelatorio(conn, contexto, pedido);
        report::previewModal({std::move(doc)}, owner);
    });
}

void AbreRelatorio(QWidget* owner, const Pedido& pedido) {
    // The outer guard covers fetching the connection and the global context, which happens before
    // the inner call has its own guard.
    ui::runGuarded(owner, [&] { AbreRelatorio(owner, ConexaoPrincipal(), ContextoGlobal(), pedido); });
}

void RegistraRelatorios() {
    for (const QString& nome : ListagensCadastro() + ListagensServidores()) {
        ui::registerReport(nome, [nome](QWidget* owner, const ui::ReportRequest& r) {
            // The context is read at each opening, not at registration, so the fallback year line
            // follows the current state.
            const report::Context c = ContextoGlobal();
            Pedido p{nome, r.parameters, r.headerLine.isEmpty() ? TextoExercicio(Exercicio::Ano, c) : r.headerLine};
            AbreRelatorio(owner, p);
        });
    }
}

}  // namespace relatorios
