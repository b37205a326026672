/*
 * Describes the SECRETARIAS table to the base module and publishes the module through a global
 * pointer. The constructor sets that pointer and the destroyed signal clears it, so it does not
 * dangle once the module is gone.
 */
#include "registries/udmSecretarias.h"

#include "core/udmPrincipal.h"
#include "core/AmbienteCadastros.h"

TdmSecretarias* dmSecretarias = nullptr;

registry::ModuleSpec TdmSecretarias::Especificacao() {
    registry::ModuleSpec s;
    s.name = QStringLiteral("Secretarias");
    s.table = QStringLiteral("SECRETARIAS");
    s.columns = {{QStringLiteral("IDSECRETARIA"), dataset::FieldType::String, 4},
                 {QStringLiteral("SECRETARIA"), dataset::FieldType::String, 100},
                 {QStringLiteral("DIGITADO"), dataset::FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), dataset::FieldType::String, 100}};
    s.keyField = QStringLiteral("IDSECRETARIA");
    s.fillKey = true;
    s.nameField = QStringLiteral("SECRETARIA");
    return s;
}

// The connection is taken through dmPrincipal while the base is being built, so dmPrincipal must
// already exist.
TdmSecretarias::TdmSecretarias(QObject* owner) : RegistryModule(Especificacao(), &dmPrincipal->Conexao(), owner) {
    InstalaAmbienteCadastros();
    dmSecretarias = this;
    connect(this, &QObject::destroyed, [] { dmSecretarias = nullptr; });
}
