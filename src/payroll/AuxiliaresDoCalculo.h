#pragma once
// The working scale of the payroll's calculation and the small helpers its
// rules are written with: the tables' routines and one employee's pass alike.
#include <QString>

#include "platform/text/Decimal.h"

namespace folha::calculo {

constexpr int kEscala = 8;   // working values

inline const Decimal kZero = Decimal::fromCents(0);
inline const Decimal kCem = Decimal::fromInt(100);
inline const Decimal kDoze = Decimal::fromInt(12);

inline Decimal div(const Decimal& a, const Decimal& b) { return a.dividedBy(b, kEscala); }
inline Decimal inteiro(int n) { return Decimal::fromInt(n); }
inline bool eh(const QString& s, const char* v) { return s == QLatin1String(v); }
inline bool eh(const QString& s, const QString& v) { return s == v; }
inline bool sim(const QString& s) { return s == QLatin1String("S"); }

}  // namespace folha::calculo
