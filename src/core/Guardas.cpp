#include "core/Guardas.h"

#include "core/uGlobal.h"

namespace {

// An empty setting guards nothing it could be confused with: nothing typed matches it.
bool confere(const QString& esperado, const QString& digitado) {
    return !esperado.isEmpty() && digitado.compare(esperado, Qt::CaseSensitive) == 0;
}

}  // namespace

bool ConfereSenhaSupervisor(const QString& digitada) { return confere(Global().SenhaSupervisor, digitada); }

bool ConfereCodigoGuarda(const QString& digitado) { return confere(Global().CodigoGuarda, digitado); }
