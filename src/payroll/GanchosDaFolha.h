#pragma once
// What the payroll lends other areas, registered in one place at start-up:
// the program's main() and the tests' main register it alike.

namespace folha {

// "Parâmetros" refuses to close a payroll that still holds someone until a
// month is run (RecusaDeFechamentoDaFolha), read on the main connection when
// the clerk closes it.
void RegistraRecusaDeFechamento();

// Both hooks of the payroll: that refusal, and the employee registry's
// "Obtêm o Resultado" and its save's calculation (RegistraCalculoDoRegistro).
void RegistraGanchosDaFolha();

}  // namespace folha
