/*
 * Describes the BANCOS table to the registry base class and ties the module to the main
 * connection. That connection is taken from dmPrincipal in the initialiser, so dmPrincipal must
 * exist before this module is created. The constructor publishes the instance in dmBancos, which
 * is cleared again on destruction.
 */
#include "registries/udmBancos.h"

#include "core/udmPrincipal.h"
#include "core/AmbienteCadastros.h"

TdmBancos* dmBancos = nullptr;

registry::ModuleSpec TdmBancos::Especificacao() {
    registry::ModuleSpec s;
    s.name = QStringLiteral("Bancos");
    s.table = QStringLiteral("BANCOS");
    s.columns = {{QStringLiteral("IDBANCO"), dataset::FieldType::String, 5},
                 {QStringLiteral("BANCO"), dataset::FieldType::String, 100},
                 {QStringLiteral("DIGITADO"), dataset::FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), dataset::FieldType::String, 100}};
    s.keyField = QStringLiteral("IDBANCO");
    s.fillKey = true;
    s.nameField = QStringLiteral("BANCO");
    return s;
}

TdmBancos::TdmBancos(QObject* owner) : RegistryModule(Especificacao(), &dmPrincipal->Conexao(), owner) {
    InstalaAmbienteCadastros();
    dmBancos = this;
    connect(this, &QObject::destroyed, [] { dmBancos = nullptr; });
}
