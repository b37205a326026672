#include "imports/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"

void RegistraFormulariosImportacao() {}
