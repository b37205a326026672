#include "employees/ui/RegistraFormularios.h"

#include "employees/ui/uFrm_ClonaDados.h"
#include "employees/ui/uFrm_GrupoS.h"
#include "employees/ui/uFrm_IncluiPCCS.h"
#include "employees/ui/uFrm_Propriedades.h"
#include "employees/ui/uFrm_Servidores.h"
#include "platform/ui/FormCatalog.h"
#include "registries/ui/uFrm_Procura.h"

namespace {
template <class Form>
void registra(const char* className) {
    ui::registerForm(QString::fromLatin1(className), [](QWidget* owner) -> QDialog* { return new Form(owner); });
}
}  // namespace

void RegistraFormulariosServidores() {
    registra<TFrm_Servidores>("TFrm_Servidores");
    registra<TFrm_GrupoS>("TFrm_GrupoS");
    registra<TFrm_IncluiPCCS>("TFrm_IncluiPCCS");
    registra<TFrm_Propriedades>("TFrm_Propriedades");
    registra<TFrm_ClonaDados>("TFrm_ClonaDados");
    // Opened by forms of other areas (report filters, postings, groups).
    registra<TFrm_ProcuraServidor>("TFrm_ProcuraServidor");
    registra<TFrm_ProcuraServidorPrincipal>("TFrm_ProcuraServidorPrincipal");
    registra<TFrm_ProcuraGrupoServidores>("TFrm_ProcuraGrupoServidores");
    registra<TFrm_ProcuraSituacao>("TFrm_ProcuraSituacao");
}
