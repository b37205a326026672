/*
 * Enters the exchange dialogs in the form catalog, pairing a class-name string with the global
 * pointer of that form. The names are plain text that the compiler does not check, so a renamed
 * class needs its string changed here too.
 */
#include "exchange/ui/RegistraFormularios.h"

#include "exchange/ui/uFrm_CadastraConsignados.h"
#include "exchange/ui/uFrm_ContraChequeONLINE.h"
#include "exchange/ui/uFrm_ConsignadosImportarGrupoZavizir.h"
#include "exchange/ui/uFrm_GrupoZavizir.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosIntercambio() {
    ui::registerForm("TFrm_ConsignadosImportarGrupoZavizir", Frm_ConsignadosImportarGrupoZavizir);
    // Shares its base dialog with the entry above; the two differ in the import model they pass.
    ui::registerForm("TFrm_ConsignadosImportarGrupoZavizirSimples", Frm_ConsignadosImportarGrupoZavizirSimples);
    ui::registerForm("TFrm_CadastraConsignados", Frm_CadastraConsignados);
    ui::registerForm("TFrm_GrupoZavizir", Frm_GrupoZavizir);
    ui::registerForm("TFrm_GrupoZavizirGeral", Frm_GrupoZavizirGeral);
    ui::registerForm("TFrm_ContraChequeONLINE", Frm_ContraChequeONLINE);
    ui::registerForm("TFrm_ContraChequeONLINE_Centros", Frm_ContraChequeONLINE_Centros);
    ui::registerForm("TFrm_HoleriteOrvelaONLINE", Frm_HoleriteOrvelaONLINE);
}
