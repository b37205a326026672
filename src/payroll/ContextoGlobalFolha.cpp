/*
 * Turns the program-wide state into the payroll's context and run options, the options taking
 * their period, client and system events from a context built on each call.
 */
#include "payroll/ContextoGlobalFolha.h"

#include <algorithm>

#include "core/uGlobal.h"

namespace folha {

ContextoFolha ContextoDoGlobal() {
    const TGlobal& g = Global();
    ContextoFolha c;
    c.competencia = regras::Competencia(g.MesFolha, g.AnoFolha);
    c.mesComercial = g.MesComercial;
    c.codigoCliente = g.CodigoCliente;
    c.eventosSistema = CodigosEventosSistema(g);
    // A wait set to zero or below becomes one second: 0 gives 1, 30 stays 30.
    c.esperaBloqueioSegundos = std::max(1, g.TempoEsperaBloqueio);
    return c;
}

OpcoesFolha OpcoesDoGlobal(Processamento tipo) {
    const TGlobal& g = Global();
    const ContextoFolha c = ContextoDoGlobal();
    OpcoesFolha o;
    o.competencia = c.competencia;
    o.mesComercial = c.mesComercial;
    o.codigoCliente = c.codigoCliente;
    o.eventosSistema = c.eventosSistema;
    o.tipo = tipo;
    // Bounded from the global again, not taken from `c`: a new minimum has to be set in both
    // functions.
    o.esperaBloqueioSegundos = std::max(1, g.TempoEsperaBloqueio);
    return o;
}

}  // namespace folha
