#pragma once
// The calculation links a new database is seeded with, apart from the rest of
// the schema so that the calculation's own tests read the same set.
#include <QString>
#include <utility>
#include <vector>

namespace schema {

// Each pair is an event and an event whose value it sums (EVENTOS_BASE) or
// takes off (EVENTOS_DESCONTO). With decimoAniversario (the organisation pays
// the thirteenth in the birth month) the month's contributions leave 200 out.
struct CalculationLinks {
    std::vector<std::pair<QString, QString>> base, discount;
};
CalculationLinks calculationLinks(bool decimoAniversario);

}  // namespace schema
