#pragma once
// The lookups the event reports open before their run: the event lookup and,
// for the one-employee kinds of the month/year dialog, the employee lookup.
// A lookup tells its choice only through the program-wide state.
#include "reports/selection/Selecionar.h"

class QWidget;

namespace selecao {

// The event lookup for a filter-dialog kind that asks for one; its choice goes
// into the run. False: the run ends here (a kind that needs an event, none chosen).
bool EscolheEventoDoFiltro(QWidget* owner, Execucao& e);

// Event lookup, then employee lookup for the month/year kinds that ask for
// them. False as soon as one is closed without a choice.
bool EscolhasMesAno(QWidget* owner, int tipo, Escolha& evento, Escolha& servidor);

}  // namespace selecao
