/*
 * Calls the registration function of the registries once and then asks the form catalog, by class
 * name, for each form it is expected to hold.
 */
#include <gtest/gtest.h>

#include "platform/ui/FormCatalog.h"
#include "registries/ui/RegistraFormularios.h"

// The menu and other areas find these forms only through the catalog.
TEST(RegistraFormulariosCadastros, PutsEveryRegistryAndTheSharedLookupsInTheCatalog) {
    RegistraFormulariosCadastros();
    // The names are plain text that the compiler cannot compare with the classes. The loop goes on
    // after a failure, and the message gives the name.
    for (const char* nome : {"TFrm_Bancos", "TFrm_Vinculos", "TFrm_Escolaridades", "TFrm_Secretarias", "TFrm_Cargos",
                             "TFrm_Centros", "TFrm_Locacoes", "TFrm_Funcoes", "TFrm_PCCS", "TFrm_Orgaos", "TFrm_GrupoCentros", "TFrm_Convenios",
                             "TFrm_SIOPE_LocalExercicio", "TFrm_CategoriaTipo", "TFrm_CategoriaCodigo", "TFrm_TipoComprovante",
                             "TFrm_LotesHolerites", "TFrm_Excel2", "TFrm_Excel3", "TFrm_Excel4",
                             "TFrm_ProcuraCentros"})
        EXPECT_TRUE(ui::formAvailable(QString::fromLatin1(nome))) << nome;
}
