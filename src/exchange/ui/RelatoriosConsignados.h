#pragma once
// The import reports opened by the step buttons of both import forms.
#include "exchange/RelatoriosConsignados.h"

class QWidget;

namespace consignados_ui {

using consignados::RelatorioImportacao;

// Prepares the report for the working period (its page count into
// Global().TotalPaginas) and previews it modally.
void PreviewRelatorio(QWidget* dono, RelatorioImportacao qual, consignados::Modelo modelo);

}  // namespace consignados_ui
