#pragma once
// What the payroll takes from the program-wide state, read here and nowhere
// else in the payroll's own code: the engine's entry points take it as data.
#include "payroll/CalculoUmServidor.h"
#include "payroll/ExecucaoFolha.h"

namespace folha {

// The working period (MesFolha, AnoFolha), MesComercial, CodigoCliente and
// the system events.
ContextoFolha ContextoDoGlobal();

// The same for a run of the given kind, waiting TempoEsperaBloqueio seconds
// (at least one) for a held employee; progress and stop are the caller's.
OpcoesFolha OpcoesDoGlobal(Processamento tipo);

}  // namespace folha
