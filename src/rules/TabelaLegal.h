#pragma once
// What the data modules of the dated legal tables (INSS, RPPS, IRRF and the
// two family-allowance tables) share: the columns as the row-in-force reader
// knows them plus the audit stamps, the four-character key, the amount masks,
// the date typed through its mask, and every amount 0 on a new row.
#include "platform/dataset/RegistryModule.h"
#include "rules/TabelaVigente.h"

namespace regras {

inline constexpr int kLarguraChaveTabela = 4;

// The module's description: the master "cds" + nome on the table's columns,
// both searches listing the key and D_DATA.
registry::ModuleSpec especificacaoTabelaLegal(const QString& nome, TabelaDatada tabela);

// Masks and insert defaults on the module's master; run by every legal-table module.
void preparaTabelaLegal(registry::RegistryModule& m);

}  // namespace regras
