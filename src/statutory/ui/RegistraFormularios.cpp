#include "statutory/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"
#include "statutory/ui/uFrm_GeraSEFIP.h"
#include "statutory/ui/uFrm_GerarSEFIP_Novo.h"

void RegistraFormulariosTransmissoes() {
    ui::registerForm(QStringLiteral("TFrm_GerarSEFIP"), [](QWidget* owner) -> QDialog* { return new TFrm_GerarSEFIP(owner); });
    ui::registerForm(QStringLiteral("TFrm_GerarSEFIP_Novo"),
                     [](QWidget* owner) -> QDialog* { return new TFrm_GerarSEFIP_Novo(owner); });
}
