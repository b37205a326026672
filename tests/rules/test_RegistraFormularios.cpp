#include <gtest/gtest.h>

#include "platform/ui/FormCatalog.h"
#include "rules/ui/RegistraFormularios.h"

// The menu finds the payroll-rule forms only through the catalog.
TEST(RegistraFormulariosRegras, PutsEveryPayrollRuleFormInTheCatalog) {
    RegistraFormulariosRegras();
    for (const char* nome : {"TFrm_INSS", "TFrm_RPPS", "TFrm_IRRF", "TFrm_SFamilia_INSS", "TFrm_SFamilia_RPPS",
                             "TFrm_Parametros", "TFrm_Base_Fixa", "TFrm_Eventos"})
        EXPECT_TRUE(ui::formAvailable(QString::fromLatin1(nome))) << nome;
}
