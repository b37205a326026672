#pragma once
// The fixed calculation bases (BASE_FIXA with their dated values in FIXAS):
// what an event that lists a base adds to its row's fixed base.
#include <QDate>
#include <QString>
#include <optional>

#include "platform/text/Decimal.h"

namespace db {
class Connection;
}

namespace regras {

// The base's value in force on the date: the one with the latest D_DATA on or
// before it (of two with the same date, the later IDFIXA). A value without a
// date is never in force; none before the first date, nor for an unknown base.
std::optional<Decimal> ValorBaseFixaVigente(db::Connection& conexao, const QString& idBaseFixa, const QDate& data);

}  // namespace regras
