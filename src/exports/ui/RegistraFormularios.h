#pragma once
// The forms of the audit-court and transparency exports.
void RegistraFormulariosExportacoes();
