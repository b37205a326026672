#pragma once
// A whole number in words for the service-time certificate (days, years and
// months alike): capital initials, no accents, no currency ("Um Mil, Um").
#include <QString>

#include "platform/text/Decimal.h"

// "zero" for 0, for negatives and for values above 999 999 999,99.
QString NumeroPorExtenso(const Decimal& valor);
QString NumeroPorExtenso(double valor);
