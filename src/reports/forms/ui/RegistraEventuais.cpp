/*
 * Registers openers that build a report from the request and preview it modally, each inside a
 * guard that covers both steps. The connection and global state are read when a report is opened,
 * not when it is registered. The secretariat salaries differ from the rest in asking for a choice
 * first and in taking the period from the global state.
 */
#include "reports/forms/ui/RegistraEventuais.h"

#include "core/MenuListagens.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"
#include "reports/forms/ContextoGlobal.h"
#include "reports/forms/Eventuais.h"
#include "reports/forms/Transparencia.h"

namespace relatorios {

void RegistraRelatoriosEventuais() {
    // Opened by the filter dialog; directly, with the parameters by name, they preview alone.
    for (const QString& nome : FormulariosEventuais())
        ui::registerReport(nome, [nome](QWidget* owner, const ui::ReportRequest& r) {
            ui::runGuarded(owner, [&] {
                const report::Context c = ContextoGlobal();
                // The result is optional, and without a document no preview opens. One context
                // serves both the build and the title.
                if (auto d = GeraEventual(ConexaoPrincipal(), c, nome, r.parameters, c.TituloRelatorio, r.headerLine))
                    report::previewModal({std::move(*d)}, owner);
            });
        });

    ui::registerReport(NomeSalarios(FormaSalarios::Geral), [](QWidget* owner, const ui::ReportRequest& r) {
        ui::runGuarded(owner, [&] {
            report::previewModal(
                {GeraSalarios(ConexaoPrincipal(), ContextoGlobal(), FormaSalarios::Geral, r.parameters, r.headerLine)},
                owner);
        });
    });
    // The secretariat is chosen first; closing the lookup without a choice opens no report.
    ui::registerReport(NomeSalarios(FormaSalarios::Secretaria), [](QWidget* owner, const ui::ReportRequest& r) {
        ui::runGuarded(owner, [&] {
            TGlobal& g = Global();
            const QString codigo = ui::chooseFromLookup(
                QStringLiteral("TFrm_ProcuraSecretarias"), owner,
                [&g] {
                    // The lookup's result is read back from these globals. Clearing them first
                    // keeps an earlier choice from passing as a new one when the lookup is closed
                    // without choosing.
                    g.SecretariaCodigo.clear();
                    g.SecretariaNome.clear();
                },
                [&g] { return g.SecretariaCodigo; });
            if (codigo.isEmpty()) return;
            // The request is const, so the additions go into a copy. Inserting replaces any MES or
            // ANO the request carried, which keeps the rows and the header line below on the same
            // payroll period.
            QHash<QString, QString> parametros = r.parameters;
            parametros.insert(QStringLiteral("MES"), g.MesFolha);
            parametros.insert(QStringLiteral("ANO"), g.AnoFolha);
            parametros.insert(QStringLiteral("IDSECRETARIA"), codigo);
            const QString exercicio = menu::TextoExercicio(menu::VarianteExercicio::Secretaria, g.MesFolha, g.AnoFolha,
                                                           codigo, g.SecretariaNome);
            report::previewModal(
                {GeraSalarios(ConexaoPrincipal(), ContextoGlobal(), FormaSalarios::Secretaria, parametros, exercicio)},
                owner);
        });
    });
}

}  // namespace relatorios
