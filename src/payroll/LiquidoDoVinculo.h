#pragma once
// One bond of a person as the move of his taxes between his bonds sees it:
// read from the saved rows by the run and the employee form, and weighed by
// what a net bears (DescontosDoLiquido).
#include <QString>
#include <map>

#include "platform/text/Decimal.h"

namespace folha {

// One of a person's bonds the payroll pays ("ATIVO"), in order (the main bond
// first, then by registration), as each calculation leaves it: its net with
// the person's taxes it holds (the bond that withholds them, all of them).
struct LiquidoDoVinculo {
    QString id;
    Decimal liquido = Decimal::fromCents(0);
    std::map<QString, Decimal> retido;   // 999, 996, 998, 995 withheld, by event
    // As saved: what of it another bond's net could not cover (a row
    // without a base of its own).
    std::map<QString, Decimal> recebido;
    bool inss = true;   // it contributes to the INSS: it may take the person's INSS (998, 995)
    // Its deductions but the system's own (absences, the taxes, the
    // thirteenth's advance its payroll takes off): a loan instalment, a fee.
    // The taxes come before them, and give way only to what the pay itself
    // cannot bear.
    Decimal outrosDescontos = Decimal::fromCents(0);
};

}  // namespace folha
