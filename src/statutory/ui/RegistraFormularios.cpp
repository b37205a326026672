#include "statutory/ui/RegistraFormularios.h"

void RegistraFormulariosTransmissoes() {}
