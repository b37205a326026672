#include "registries/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"
#include "registries/ui/uFrm_Bancos.h"
#include "registries/ui/uFrm_Escolaridades.h"
#include "registries/ui/uFrm_Secretarias.h"
#include "registries/ui/uFrm_Vinculos.h"

namespace {
template <class Form>
void registra(const char* className) {
    ui::registerForm(QString::fromLatin1(className), [](QWidget* owner) -> QDialog* { return new Form(owner); });
}
}  // namespace

void RegistraFormulariosCadastros() {
    registra<TFrm_Bancos>("TFrm_Bancos");
    registra<TFrm_Vinculos>("TFrm_Vinculos");
    registra<TFrm_Escolaridades>("TFrm_Escolaridades");
    registra<TFrm_Secretarias>("TFrm_Secretarias");
}
