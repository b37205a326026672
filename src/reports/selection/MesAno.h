#pragma once
// The logic of the month/year dialog apart from its widgets: the month typed
// or chosen in the period list, its check, and the runs of the report kinds
// the main menu opens it with. The dialog offers no filters: every filter of
// the reports it opens is "0".
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Database.h"
#include "platform/report/Context.h"
#include "reports/selection/Selecionar.h"
#include "rules/Periodos.h"

namespace selecao {

inline const QString& kMensagemMesInvalido = regras::kMensagemMesFolhaValido;

// Leaving the month field: the text padded to two characters and the list
// line it names (-1: none, also for a text that is no number).
struct MesDigitado {
    QString mes;
    int linha = -1;
};
MesDigitado SaiMes(const QString& texto);

// Whether a run may start with this month: two digits, "01" to "30".
bool MesValido(const QString& mes);

// "Folha : " + month + "/" + year.
QString LegendaPeriodo(const QString& mes, const QString& ano);

// One kind of the dialog: the report forms it opens and whether this build runs it.
struct TipoMesAno {
    int tipo = 0;
    QStringList formularios;
    bool construido = false;
};
const std::vector<TipoMesAno>& TiposMesAno();
const TipoMesAno* ProcuraTipoMesAno(int tipo);

// A run of one kind for the period. The month is checked first (erro holds
// the month message); a period without a SEFIP competence stops the guides
// with that message. Database errors are thrown.
// The kinds about one event take the lookups' choices.
Resultado ExecutaMesAno(db::Connection& conn, const report::Context& contexto, int tipo, const QString& mes,
                        const QString& ano, const Escolha& evento = {}, const Escolha& servidor = {});

}  // namespace selecao
