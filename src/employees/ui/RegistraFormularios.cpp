/*
 * Ties the form classes of the employee area to the text names under which the catalog is asked
 * for them, so other code can open a form without including its header. The group members dialog,
 * for example, asks for "TFrm_ProcuraServidor" through ui::chooseFromLookup.
 */
#include "employees/ui/RegistraFormularios.h"

#include "employees/ui/uFrm_ClonaDados.h"
#include "employees/ui/uFrm_GrupoS.h"
#include "employees/ui/uFrm_IncluiPCCS.h"
#include "employees/ui/uFrm_Propriedades.h"
#include "employees/ui/uFrm_Servidores.h"
#include "platform/ui/FormCatalog.h"
#include "registries/ui/uFrm_Procura.h"

void RegistraFormulariosServidores() {
    // The name is plain text: a misspelled one still compiles.
    ui::registerForm<TFrm_Servidores>("TFrm_Servidores");
    ui::registerForm<TFrm_GrupoS>("TFrm_GrupoS");
    ui::registerForm<TFrm_IncluiPCCS>("TFrm_IncluiPCCS");
    ui::registerForm<TFrm_Propriedades>("TFrm_Propriedades");
    ui::registerForm<TFrm_ClonaDados>("TFrm_ClonaDados");
    // Opened by forms of other areas (report filters, postings, groups).
    ui::registerForm<TFrm_ProcuraServidor>("TFrm_ProcuraServidor");
    ui::registerForm<TFrm_ProcuraServidorPrincipal>("TFrm_ProcuraServidorPrincipal");
    ui::registerForm<TFrm_ProcuraGrupoServidores>("TFrm_ProcuraGrupoServidores");
    ui::registerForm<TFrm_ProcuraSituacao>("TFrm_ProcuraSituacao");
}
