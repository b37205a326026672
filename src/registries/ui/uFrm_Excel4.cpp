/*
 * Runs the shared SIOPE load form on the CategoriaCodigo table.
 */
#include "registries/ui/uFrm_Excel4.h"

TFrm_Excel4::TFrm_Excel4(QWidget* owner) : FormCargaSIOPE(siope::Tabela::CategoriaCodigo, owner) {
    setObjectName(QStringLiteral("Frm_Excel4"));
}
