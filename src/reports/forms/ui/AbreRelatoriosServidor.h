#pragma once
// The openers of the reports the employee form hands its requests to.
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/report/Context.h"
#include "platform/ui/FormCatalog.h"

namespace relatorios {

// Builds the report of the request and previews it modally; a certificate
// that cannot be issued shows its message instead, a report without pages
// shows nothing, and any other failure is shown as every error of the program.
// Nothing of the report outlives the call.
void AbreRelatorioServidor(QWidget* owner, db::Connection& conn, const report::Context& contexto, const QString& classe,
                           const ui::ReportRequest& pedido);

// Registers 34, 62, 65 and 68 in the form catalogue over the program's
// connection and global state.
void RegistraRelatoriosServidor();

}  // namespace relatorios
