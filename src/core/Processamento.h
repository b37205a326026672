#pragma once
// The job the payroll run form is opened for. The menu and the imports choose
// it (through TipoProcessamento) and the payroll runs it, so it lives below both.

namespace folha {

// "UPDATE" recalculates the working period; the three generations open it
// from its source period first, each for its kind of payroll.
enum class Processamento { Atualizar, Mensal, Decimo, Complementar };

}  // namespace folha
