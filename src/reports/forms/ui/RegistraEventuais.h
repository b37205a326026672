#pragma once
// Registers in the form catalogue the listings with totals, the summaries by
// group, the transparency list and the salaries by transparency class, so the
// menu enables their items.
namespace relatorios {
void RegistraRelatoriosEventuais();
}
