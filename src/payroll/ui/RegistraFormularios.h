#pragma once
// Puts the payroll run form into the form catalog, so the main menu offers
// the generation and calculation items.
void RegistraFormulariosFolha();
