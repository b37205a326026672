#pragma once
// What the employee data module takes from the program-wide state, read here
// and nowhere else in the employees' own code.
#include <QString>

namespace servidores {

struct ContextoServidores {
    QString mesFolha;                // MesFolha
    QString anoFolha;                // AnoFolha
    QString codigoUsuario;           // CodigoUsuario: whose cost centres may be changed
    bool decimoAniversario = false;  // DecimoAniversario: the default of a new period row
    bool mesComercial = false;       // MesComercial: 30 days in every month
};

// As the state stands now.
ContextoServidores ContextoDoGlobal();

}  // namespace servidores
