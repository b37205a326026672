#include "rules/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"
#include "rules/ui/uFrm_Base_Fixa.h"
#include "rules/ui/uFrm_Eventos.h"
#include "rules/ui/uFrm_INSS.h"
#include "rules/ui/uFrm_IRRF.h"
#include "rules/ui/uFrm_Parametros.h"
#include "rules/ui/uFrm_RPPS.h"
#include "rules/ui/uFrm_SFamilia.h"

namespace {
template <class Form>
void registra(const char* className) {
    ui::registerForm(QString::fromLatin1(className), [](QWidget* owner) -> QDialog* { return new Form(owner); });
}
}  // namespace

void RegistraFormulariosRegras() {
    registra<TFrm_INSS>("TFrm_INSS");
    registra<TFrm_RPPS>("TFrm_RPPS");
    registra<TFrm_IRRF>("TFrm_IRRF");
    registra<TFrm_SFamilia_INSS>("TFrm_SFamilia_INSS");
    registra<TFrm_SFamilia_RPPS>("TFrm_SFamilia_RPPS");
    registra<TFrm_Parametros>("TFrm_Parametros");
    registra<TFrm_Base_Fixa>("TFrm_Base_Fixa");
    registra<TFrm_Eventos>("TFrm_Eventos");
}
