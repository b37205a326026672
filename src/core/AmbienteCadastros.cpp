#include "core/AmbienteCadastros.h"

#include "core/uGlobal.h"
#include "platform/dataset/RegistryModule.h"

void InstalaAmbienteCadastros() {
    registry::Environment& env = registry::environment();
    if (env.chosenRow) return;
    env.auditStamp = [] {
        // A user still without a CPF (the first one of a new database) signs with the name alone.
        const TGlobal& g = Global();
        return g.CPFUsuario.isEmpty() ? g.NomeUsuario : g.CPFUsuario + QStringLiteral(" - ") + g.NomeUsuario;
    };
    env.systemTitle = [] { return Global().TituloSistema; };
    env.chosenRow = []() -> registry::ChosenRow& { return Global().LinhaEscolhida; };
    env.nextCodeStatement = [](const QString& sql) { Global().SQLProximoCodigo = sql; };
}
