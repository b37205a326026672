#pragma once
// Puts the forms of the employee area (the employee registry, the employee
// lookups, the groups, the bulk properties and the career-plan adjustment)
// into the form catalog, so the main menu offers their items.
void RegistraFormulariosServidores();
