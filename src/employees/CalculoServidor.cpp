/*
 * Keeps one process-wide calculation in a function-local static and forwards the registry's calls
 * to it. Each forwarding call works on its own shared_ptr copy and does nothing when the slot is
 * empty.
 */
#include "employees/CalculoServidor.h"

namespace servidores {

namespace {
std::shared_ptr<CalculoServidor>& registrado() {
    static std::shared_ptr<CalculoServidor> c;
    return c;
}
}  // namespace

void RegistraCalculoServidor(std::shared_ptr<CalculoServidor> calculo) { registrado() = std::move(calculo); }

// The raw pointer owns nothing: once a new registration drops the last owner it dangles, so do not
// store it.
CalculoServidor* CalculoRegistrado() { return registrado().get(); }

bool CalculoDisponivel() { return registrado() != nullptr; }

bool CalculaServidor(TdmServidores& dm, QStringList* ausentes) {
    // Held for the call: a registration replaced meanwhile must not free the running one.
    const std::shared_ptr<CalculoServidor> c = registrado();
    // Returns before `ausentes` is touched: the caller's list keeps its old content when the
    // result is false.
    if (!c) return false;
    const QStringList a = c->calcula(dm);
    if (ausentes) *ausentes = a;
    return true;
}

std::unique_ptr<GravacaoServidor> GravacaoDoCalculo(TdmServidores& dm, db::Transaction& t) {
    const std::shared_ptr<CalculoServidor> c = registrado();
    return c ? c->grava(dm, t) : nullptr;
}

void EsqueceCalculo(TdmServidores& dm) {
    if (const std::shared_ptr<CalculoServidor> c = registrado()) c->esquece(dm);
}

QString MensagemEventosAusentes(const QStringList& codigos) {
    return QStringLiteral("Eventos do sistema ausentes do cadastro de eventos, não lançados: %1.")
        .arg(codigos.join(QStringLiteral(", ")));
}

}  // namespace servidores
