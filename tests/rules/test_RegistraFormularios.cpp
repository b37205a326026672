#include <gtest/gtest.h>

#include "platform/ui/FormCatalog.h"
#include "rules/ui/RegistraFormularios.h"

// The menu finds the payroll-rule forms only through the catalog.
TEST(RegistraFormulariosRegras, PutsEveryPayrollRuleFormInTheCatalog) {
    RegistraFormulariosRegras();
    for (const char* nome : {"TFrm_INSS", "TFrm_RPPS", "TFrm_IRRF", "TFrm_SFamilia_INSS", "TFrm_SFamilia_RPPS"})
        EXPECT_TRUE(ui::formAvailable(QString::fromLatin1(nome))) << nome;
}
