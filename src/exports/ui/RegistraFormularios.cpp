#include "exports/ui/RegistraFormularios.h"

#include "exports/ui/uFrm_GeraCSV.h"
#include "exports/ui/uFrm_SICAP.h"
#include "exports/ui/uFrm_SicapU.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosExportacoes() {
    ui::registerForm(QStringLiteral("TFrm_Sicap"), [](QWidget* owner) -> QDialog* { return new TFrm_Sicap(owner); });
    ui::registerForm(QStringLiteral("TFrm_GeraCSV"), [](QWidget* owner) -> QDialog* { return new TFrm_GeraCSV(owner); });
    ui::registerForm(QStringLiteral("TFrm_SicapU"), [](QWidget* owner) -> QDialog* { return new TFrm_SicapU(owner); });
}
