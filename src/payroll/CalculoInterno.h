#pragma once
// What the units of one employee's calculation share and no caller needs:
// the working scale, the small helpers its rules are written with, and a row
// as the calculation holds it.
#include <QString>

#include "payroll/Calculo.h"
#include "platform/text/Decimal.h"

namespace folha::calculo {

constexpr int kEscala = 8;   // working values

inline const Decimal kZero = Decimal::fromCents(0);
inline const Decimal kCem = Decimal::fromInt(100);
inline const Decimal kDoze = Decimal::fromInt(12);

inline Decimal div(const Decimal& a, const Decimal& b) { return a.dividedBy(b, kEscala); }
inline Decimal inteiro(int n) { return Decimal::fromInt(n); }
inline bool eh(const QString& s, const char* v) { return s == QLatin1String(v); }
inline bool sim(const QString& s) { return s == QLatin1String("S"); }

struct Linha {
    Lancamento l;
    bool nova = false;
    bool alterada = false;
    bool fora = false;   // an automatic 200 this payroll does not calculate: it stays at 0
    bool deixada = false;   // a deduction left out before the calculation: Passo::deixados_
    bool cortada = false;   // ... or by what the net bears: CabeNoLiquido
    // What an earlier calculation of this payroll left out of the row and
    // named for the clerk to charge elsewhere, as read.
    Decimal deixadoAntes = kZero;
};

}  // namespace folha::calculo
