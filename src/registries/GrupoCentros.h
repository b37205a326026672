#pragma once
// Groups of cost centres: a group (GRUPOCENTROS) with its member centres
// (GCENTROS) nested in it, the code offered to a new group, and which picture
// buttons and edits of the groups form each state of the group allows. The
// form keeps its record sets itself; this unit only describes and fills them.
#include <QString>
#include <optional>

#include "platform/dataset/DataSet.h"

namespace grupocentros {

constexpr int kLarguraCodigo = 4;

// The statement of the next code; its first column is the highest stored code
// (as text), '0' for an empty table.
QString sqlProximoCodigo();

// The code offered to a new group from the first column of the next-code
// statement (nullopt: it read no row): that number plus one, four digits
// ("0041" gives "0042"; no row gives "0001"). nullopt when the highest stored
// code is not a number, or when "9999" is taken: no four-digit code is left,
// and a longer one would be cut to four and collide with an older group.
std::optional<QString> proximoCodigo(const std::optional<QString>& maiorCodigo);

// The group's set (cdsUsuarios, opened on the parameter UM) and its members
// (cdsCentros) nested in it, with their fields and handlers: the group's code
// left-filled with "0"; a member's code left-filled, then the centre's name
// read from CENTROS (empty when there is no such centre); a member posted
// twice into one group is refused, as the primary key would.
void montaConjuntos(dataset::DataSet& cdsUsuarios, dataset::DataSet& cdsCentros);

// The name of a cost centre; empty when none has that code.
QString nomeDoCentro(db::Connection& conexao, const QString& codigo);

// Whether another member row of the group shows the current row's centre.
bool centroRepetido(const dataset::DataSet& cdsCentros);

}  // namespace grupocentros
