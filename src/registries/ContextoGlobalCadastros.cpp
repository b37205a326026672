/*
 * Copies five fields of the program-wide state into a struct on each call, caching nothing.
 */
#include "registries/ContextoGlobalCadastros.h"

#include "core/uGlobal.h"

namespace cadastros {

ContextoCadastros ContextoDoGlobal() {
    const TGlobal& g = Global();
    return {g.CNPJOrgao, g.NomeOrgao, g.CodigoUAPadrao, g.MesFolha, g.AnoFolha};
}

}  // namespace cadastros
