#pragma once
// Puts the payroll forms into the form catalog (the run form and the
// procedures: postings, deletions, adjustment, priorities), so the main menu
// offers their items, and gives the employee registry its calculation.
void RegistraFormulariosFolha();
