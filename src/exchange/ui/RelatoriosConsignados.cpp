/*
 * Turns a step button's choice into a modal preview: parameters from the working period, then the
 * generated document, then the viewer.
 */
#include "exchange/ui/RelatoriosConsignados.h"

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "reports/forms/ContextoGlobal.h"

namespace consignados_ui {

void PreviewRelatorio(QWidget* dono, RelatorioImportacao qual, consignados::Modelo modelo) {
    // Held as a non-const reference because generating the report writes the page count into
    // TotalPaginas.
    TGlobal& g = Global();
    const relatorios::Parametros p =
        consignados::ParametrosRelatorio(qual, modelo, g.MesFolha, g.AnoFolha, consignados::Bases::DoPerfil());
    report::Document doc = consignados::GeraRelatorioImportacao(ConexaoPrincipal(), ContextoGlobal(), qual, p,
                                                                g.TituloSistema, g.TotalPaginas);
    report::previewModal({std::move(doc)}, dono);
}

}  // namespace consignados_ui
