/*
 * Hands the form catalog the class name and the global form variable of each payroll form, in one
 * call to be made before the catalog is asked for them.
 */
#include "payroll/ui/RegistraFormularios.h"

#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "payroll/ui/uFrm_ExcluiFolha.h"
#include "payroll/ui/uFrm_ExcluiRubrica.h"
#include "payroll/ui/uFrm_GeraRubricaComplementar.h"
#include "payroll/ui/uFrm_LancarEvento.h"
#include "payroll/ui/uFrm_PrioridadeEventos.h"
#include "payroll/ui/uFrm_Reajuste.h"
#include "platform/ui/FormCatalog.h"

// The names are plain text the compiler does not check against the classes: renaming a form means
// changing its string here too.
void RegistraFormulariosFolha() {
    ui::registerForm("TFrm_AtualizarFolha", Frm_AtualizarFolha);
    ui::registerForm("TFrm_LancarEvento", Frm_LancarEvento);
    ui::registerForm("TFrm_GeraRubricaComplementar", Frm_GeraRubricaComplementar);
    ui::registerForm("TFrm_ExcluiFolha", Frm_ExcluiFolha);
    ui::registerForm("TFrm_ExcluiRubrica", Frm_ExcluiRubrica);
    ui::registerForm("TFrm_Reajuste", Frm_Reajuste);
    ui::registerForm("TFrm_ReajusteExclui", Frm_ReajusteExclui);
    ui::registerForm("TFrm_PrioridadeEventos", Frm_PrioridadeEventos);
}
