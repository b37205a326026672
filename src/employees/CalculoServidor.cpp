#include "employees/CalculoServidor.h"

namespace servidores {

namespace {
std::shared_ptr<CalculoServidor>& registrado() {
    static std::shared_ptr<CalculoServidor> c;
    return c;
}
}  // namespace

void RegistraCalculoServidor(std::shared_ptr<CalculoServidor> calculo) { registrado() = std::move(calculo); }

CalculoServidor* CalculoRegistrado() { return registrado().get(); }

bool CalculoDisponivel() { return registrado() != nullptr; }

bool CalculaServidor(TdmServidores& dm) {
    // Held for the call: a registration replaced meanwhile must not free the running one.
    const std::shared_ptr<CalculoServidor> c = registrado();
    if (!c) return false;
    c->calcula(dm);
    return true;
}

}  // namespace servidores
