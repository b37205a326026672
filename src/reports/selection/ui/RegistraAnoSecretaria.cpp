/*
 * Enters two dialogs and two reports in the form catalogue, so that other code can open them by
 * class name. Registration only stores the callbacks; the connection and the context are fetched
 * each time a report is opened, so it prints with the values current at that moment.
 */
#include "reports/selection/ui/RegistraAnoSecretaria.h"

#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "reports/forms/AnoSecretarias.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/selection/ui/uFrm_Ano.h"
#include "reports/selection/ui/uFrm_MesAnoSecretaria.h"

namespace relatorios {

void RegistraAnoSecretaria() {
    // The lambda states QDialog* as its return type so that the derived pointer is converted to
    // it. The new dialog has owner as its Qt parent.
    ui::registerForm(QStringLiteral("TFrm_Ano"), [](QWidget* owner) -> QDialog* { return new TFrm_Ano(owner); });
    ui::registerForm(QStringLiteral("TFrm_MesAnoSecretaria"),
                     [](QWidget* owner) -> QDialog* { return new TFrm_MesAnoSecretaria(owner); });
    ui::registerReport(QStringLiteral("TFrm_Relatorio66"), [](QWidget* owner, const ui::ReportRequest& r) {
        ui::runGuarded(owner, [&] {
            const report::Context c = ContextoGlobal();
            report::previewModal({GeraResumoAno(ConexaoPrincipal(), c, r.parameters.value(QStringLiteral("MES")),
                                                r.parameters.value(QStringLiteral("ANO")), c.TituloRelatorio)},
                                 owner);
        });
    });
    ui::registerReport(QStringLiteral("TFrm_Relatorio67"), [](QWidget* owner, const ui::ReportRequest& r) {
        ui::runGuarded(owner, [&] {
            const report::Context c = ContextoGlobal();
            // Looks a parameter up by name; a missing one comes back as a default, empty value and
            // is passed on like that.
            const auto p = [&r](const char* nome) { return r.parameters.value(QLatin1String(nome)); };
            report::previewModal({GeraServidoresSecretarias(ConexaoPrincipal(), c, p("MES"), p("ANO"), p("SECREI"),
                                                            p("SECREF"), c.TituloRelatorio)},
                                 owner);
        });
    });
}

}  // namespace relatorios
