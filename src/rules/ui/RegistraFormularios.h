#pragma once
// Puts every form of the payroll rules (legal tables, periods, events, fixed
// bases) into the form catalog, so the main menu offers their items.
void RegistraFormulariosRegras();
