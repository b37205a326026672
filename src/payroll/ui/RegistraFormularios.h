#pragma once
// Puts the payroll forms into the form catalog (the run form and the
// procedures: postings, deletions, adjustment, priorities), so the main menu
// offers their items.
void RegistraFormulariosFolha();
