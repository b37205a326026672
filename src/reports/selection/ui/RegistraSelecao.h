#pragma once
// Registers the common filter dialog and the month reports it opens (the
// payslips, the general summary and their range copies) in the form
// catalogue, so the menu enables the kinds whose reports this build holds.
namespace relatorios {
void RegistraRelatoriosMensais();
}
