/*
 * Asks for the comparison period of an audit and registers the openers of the two audit reports.
 * An opener checks the second period first, and only then reads the context, builds the document
 * and previews it.
 */
#include "reports/selection/ui/ComparacaoAuditoria.h"

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "reports/forms/Auditoria.h"
#include "reports/forms/ContextoGlobal.h"
#include "platform/text/ZeroFill.h"

namespace relatorios {

void PerguntaComparacao(QWidget* pai, QString& mes, QString& ano) {
    const TGlobal& g = Global();
    QString m = g.MesFolha;
    // m goes in as the preset and comes back as the answer. Both outcomes assign mes, so the value
    // the caller passed in is overwritten either way.
    mes = dialogs().input(pai, QStringLiteral("Atenção"), QStringLiteral("Informe Mês para comparação"), m)
              ? codes::zeroFill(m, kLarguraMesComparacao)
              : g.MesFolha;
    QString a = g.AnoFolha;
    ano = dialogs().input(pai, QStringLiteral("Atenção"), QStringLiteral("Informe Ano para comparação"), a)
              ? codes::zeroFill(a, kLarguraAnoComparacao)
              : g.AnoFolha;
}

void RegistraAuditoria() {
    // f is captured by value because the opener runs long after this loop has ended.
    for (FormaAuditoria f : {FormaAuditoria::Eventos, FormaAuditoria::Servidores})
        ui::registerReport(NomeAuditoria(f), [f](QWidget* owner, const ui::ReportRequest& r) {
            ui::runGuarded(owner, [&] {
                // An empty text means the period is accepted; otherwise the text is shown and the
                // return leaves the guarded block before any report is built.
                const QString recusa = ConfereComparacao(r.parameters.value(QStringLiteral("MES2")),
                                                         r.parameters.value(QStringLiteral("ANO2")));
                if (!recusa.isEmpty()) {
                    dialogs().info(owner, QStringLiteral("Atenção"), recusa, Dialogs::Icon::Warning);
                    return;
                }
                const report::Context c = ContextoGlobal();
                report::Document d = GeraAuditoria(ConexaoPrincipal(), c, f, r.parameters, c.TituloRelatorio, r.headerLine);
                // The pages are tested before d is moved from.
                if (!d.pages.empty()) report::previewModal({std::move(d)}, owner);
            });
        });
}

}  // namespace relatorios
