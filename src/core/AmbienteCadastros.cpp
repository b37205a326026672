#include "core/AmbienteCadastros.h"

#include "core/uGlobal.h"
#include "platform/dataset/RegistryModule.h"

void InstalaAmbienteCadastros() {
    registry::Environment& env = registry::environment();
    if (env.chosenRow) return;
    env.auditStamp = [] { return Global().CPFUsuario + QStringLiteral(" - ") + Global().NomeUsuario; };
    env.systemTitle = [] { return Global().TituloSistema; };
    env.chosenRow = []() -> registry::ChosenRow& { return Global().LinhaEscolhida; };
    env.nextCodeStatement = [](const QString& sql) { Global().SQLProximoCodigo = sql; };
}
