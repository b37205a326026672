#include "exports/ui/RegistraFormularios.h"

#include "exports/ui/uFrm_SICAP.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosExportacoes() {
    ui::registerForm(QStringLiteral("TFrm_Sicap"), [](QWidget* owner) -> QDialog* { return new TFrm_Sicap(owner); });
}
