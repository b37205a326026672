/*
 * Describes the VINCULO table to the base module and keeps a global pointer to the module, set in
 * the constructor and cleared on destruction. As in the other modules on this connection,
 * dmPrincipal must exist first.
 */
#include "registries/udmVinculos.h"

#include "core/udmPrincipal.h"
#include "core/AmbienteCadastros.h"

TdmVinculos* dmVinculos = nullptr;

registry::ModuleSpec TdmVinculos::Especificacao() {
    registry::ModuleSpec s;
    s.name = QStringLiteral("Vinculos");
    s.table = QStringLiteral("VINCULO");
    s.columns = {{QStringLiteral("IDVINCULO"), dataset::FieldType::String, 1},
                 {QStringLiteral("VINCULO"), dataset::FieldType::String, 30},
                 {QStringLiteral("DIGITADO"), dataset::FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), dataset::FieldType::String, 100}};
    s.keyField = QStringLiteral("IDVINCULO");
    // With a one-character key there is nothing to fill: any typed character already has the full
    // width.
    s.fillKey = false;
    s.nameField = QStringLiteral("VINCULO");
    return s;
}

TdmVinculos::TdmVinculos(QObject* owner) : RegistryModule(Especificacao(), &dmPrincipal->Conexao(), owner) {
    InstalaAmbienteCadastros();
    dmVinculos = this;
    connect(this, &QObject::destroyed, [] { dmVinculos = nullptr; });
}
