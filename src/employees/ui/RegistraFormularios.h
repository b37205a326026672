#pragma once
// Puts the forms of the employee area (the employee registry and the employee
// lookups) into the form catalog, so the main menu offers their items.
void RegistraFormulariosServidores();
