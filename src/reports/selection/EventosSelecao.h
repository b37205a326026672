#pragma once
// The report kinds that are about one event: who uses an event (filter
// dialog 19, month/year 13) and the INSS/RPPS event detail (filter dialog 17
// and 18, month/year 15 and 17). The lookups that choose the event and the
// employee belong to the dialogs; their choices come in here.
#include "reports/selection/Selecionar.h"

namespace selecao {

// Filter-dialog kinds that show the event lookup before the run (18, 19).
bool PedeEvento(int tipo);
// Of those, the kinds that do not run without a chosen event (19).
bool ExigeEvento(int tipo);

// Month/year kinds that show the event lookup (13, 15, 17) and then the employee lookup (15, 17).
bool MesAnoPedeEvento(int tipo);
bool MesAnoPedeServidor(int tipo);

// Kinds 17 to 19 of the filter dialog, with the run's filters and selection text.
Resultado ExecutaEventos(db::Connection& conn, const report::Context& contexto, const Execucao& e, const Filtros& f,
                         const QString& selecao);

// Kinds 13, 15 and 17 of the month/year dialog for a month already checked.
Resultado ExecutaMesAnoEventos(db::Connection& conn, const report::Context& contexto, int tipo, const QString& mes,
                               const QString& ano, const Escolha& evento, const Escolha& servidor);

}  // namespace selecao
