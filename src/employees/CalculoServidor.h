#pragma once
// The seam between the employee registry and the single-employee
// calculation. The registry calls it on "Obtêm o Resultado", on every save
// before anything is written, and after a dependant's deletion; the area that
// computes the payroll registers its engine here at start-up. Until one is
// registered the registry stores what it has without calculating.
#include <QString>
#include <QStringList>
#include <memory>

class TdmServidores;

namespace servidores {

class CalculoServidor {
public:
    virtual ~CalculoServidor() = default;
    // Recomputes the employee's events and totals on the six sets of the
    // module, in memory; writes nothing to the database. Returns the system
    // events left out because the events registry lacks them.
    virtual QStringList calcula(TdmServidores& dm) = 0;
};

// nullptr removes the registered one.
void RegistraCalculoServidor(std::shared_ptr<CalculoServidor> calculo);
// The registered calculation; nullptr while none is.
CalculoServidor* CalculoRegistrado();
bool CalculoDisponivel();
// Runs the registered calculation on the module; false (nothing done) while
// none is registered. `ausentes` receives the system events left out.
bool CalculaServidor(TdmServidores& dm, QStringList* ausentes = nullptr);

// "Eventos do sistema ausentes do cadastro de eventos, não lançados: 991, 998."
QString MensagemEventosAusentes(const QStringList& codigos);

}  // namespace servidores
