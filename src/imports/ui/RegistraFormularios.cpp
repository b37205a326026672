/*
 * Pairs the class name of each import and migration form with the global pointer its own source
 * file defines, and hands the pairs to the form catalog. It ends by calling
 * RegistraImportacoesDasAbas for further registrations.
 */
#include "imports/ui/RegistraFormularios.h"

#include "imports/ui/ImportacaoLegado.h"
#include "imports/ui/uFrm_AjustaContaCorrente.h"
#include "imports/ui/uFrm_Excel5.h"
#include "imports/ui/uFrm_ImportaDados.h"
#include "imports/ui/uFrm_ImportaOrcamentoSistemaNovo.h"
#include "imports/ui/uFrm_Migrando_2.h"
#include "imports/ui/uFrm_Pega.h"
#include "imports/ui/uFrm_SICAP_Importar_Mensal.h"
#include "imports/ui/uFrm_SICAP_Importar_Servidores.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosImportacao() {
    // Each string is the class name of the pointer beside it. The compiler doesn't compare the
    // two, so renaming a class means changing its string here as well.
    ui::registerForm("TFrm_ImportaDados", Frm_ImportaDados);
    ui::registerForm("TFrm_ImportaOrcamentoSistemaNovo", Frm_ImportaOrcamentoSistemaNovo);
    ui::registerForm("TFrm_Migrando_2", Frm_Migrando_2);
    ui::registerForm("TFrm_Excel5", Frm_Excel5);
    ui::registerForm("TFrm_AjustaContaCorrente", Frm_AjustaContaCorrente);
    ui::registerForm("TFrm_Pega", Frm_Pega);
    ui::registerForm("TFrm_SICAP_Importar_Servidores", Frm_SICAP_Importar_Servidores);
    ui::registerForm("TFrm_SICAP_Importar_Mensal", Frm_SICAP_Importar_Mensal);
    RegistraImportacoesDasAbas();
}
