#include "imports/ui/RegistraFormularios.h"

#include "imports/ui/ImportacaoLegado.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosImportacao() {
    RegistraImportacoesDasAbas();
}
