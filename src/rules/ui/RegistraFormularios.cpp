/*
 * Enters each form class of the payroll rules in the form catalog under its class name as text.
 * The template argument gives the type and the string its catalog name, so a renamed class needs
 * both changed.
 */
#include "rules/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"
#include "rules/ui/uFrm_Base_Fixa.h"
#include "rules/ui/uFrm_Eventos.h"
#include "rules/ui/uFrm_INSS.h"
#include "rules/ui/uFrm_IRRF.h"
#include "rules/ui/uFrm_Parametros.h"
#include "rules/ui/uFrm_RPPS.h"
#include "rules/ui/uFrm_SFamilia.h"

void RegistraFormulariosRegras() {
    ui::registerForm<TFrm_INSS>("TFrm_INSS");
    ui::registerForm<TFrm_RPPS>("TFrm_RPPS");
    ui::registerForm<TFrm_IRRF>("TFrm_IRRF");
    ui::registerForm<TFrm_SFamilia_INSS>("TFrm_SFamilia_INSS");
    ui::registerForm<TFrm_SFamilia_RPPS>("TFrm_SFamilia_RPPS");
    ui::registerForm<TFrm_Parametros>("TFrm_Parametros");
    ui::registerForm<TFrm_Base_Fixa>("TFrm_Base_Fixa");
    ui::registerForm<TFrm_Eventos>("TFrm_Eventos");
}
