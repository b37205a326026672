/*
 * Copies five fields of the global state into a snapshot that later changes do not reach.
 */
#include "employees/ContextoGlobalServidores.h"

#include "core/uGlobal.h"

namespace servidores {

ContextoServidores ContextoDoGlobal() {
    const TGlobal& g = Global();
    // Filled by position: the order must follow the struct's fields.
    return {g.MesFolha, g.AnoFolha, g.CodigoUsuario, g.DecimoAniversario, g.MesComercial};
}

}  // namespace servidores
