/*
 * Runs the shared SIOPE load form on the CategoriaTipo table.
 */
#include "registries/ui/uFrm_Excel3.h"

TFrm_Excel3::TFrm_Excel3(QWidget* owner) : FormCargaSIOPE(siope::Tabela::CategoriaTipo, owner) {
    setObjectName(QStringLiteral("Frm_Excel3"));
}
