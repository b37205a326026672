#pragma once
// The opener of a report form: build the report, preview it modally, and on
// any failure show the error as every other error of the program; no preview
// then, and nothing of the report is left alive either way.
#include <QWidget>

#include "reports/forms/Abertura.h"

namespace relatorios {

// Reads the program's connection and global state; the document is built once.
void AbreRelatorio(QWidget* owner, const Pedido& pedido);
// The same over a given connection and context (tests, tools).
void AbreRelatorio(QWidget* owner, db::Connection& conn, const report::Context& contexto, const Pedido& pedido);

// Registers every built report form in the form catalogue as a report opener.
void RegistraRelatorios();

}  // namespace relatorios
