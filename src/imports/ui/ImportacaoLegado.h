#pragma once
// The "Importação" tabs of the registries of jobs, cost centres, locations,
// events and employees: each replaces its table with the previous payroll
// system's rows, after the clerk has read the plan and confirmed it.
#include "imports/Legado.h"
#include "registries/ui/AbaImportacao.h"

// The tab handler: the import code, the previous system's database, the plan
// as a confirmation (No the default), the write, then the registry on its first key.
void ImportaDaAba(ui::RegistryForm& form, const AbaImportacaoControles& controles, legado::Alvo alvo);

// Puts the five imports in the tabs' catalogue.
void RegistraImportacoesDasAbas();
// Takes them out again (tests that registered them).
void RemoveImportacoesDasAbas();
