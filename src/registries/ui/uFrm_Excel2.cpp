/*
 * Runs the shared SIOPE load form on the LocalExercicio table.
 */
#include "registries/ui/uFrm_Excel2.h"

TFrm_Excel2::TFrm_Excel2(QWidget* owner) : FormCargaSIOPE(siope::Tabela::LocalExercicio, owner) {
    setObjectName(QStringLiteral("Frm_Excel2"));
}
