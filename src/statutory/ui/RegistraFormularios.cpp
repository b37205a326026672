#include "statutory/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"
#include "statutory/ui/uFrm_Gerar_DIRF2014.h"

void RegistraFormulariosTransmissoes() {
    ui::registerForm(QStringLiteral("TFrm_Gerar_DIRF2014"), [](QWidget* owner) -> QDialog* { return new TFrm_Gerar_DIRF2014(owner); });
}
