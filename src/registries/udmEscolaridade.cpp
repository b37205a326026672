/*
 * Describes the ESCOLARIDADE table to the registry base class and publishes the module in
 * dmEscolaridades until it is destroyed. dmPrincipal must already exist, because its connection is
 * taken while the base class is being built.
 */
#include "registries/udmEscolaridade.h"

#include "core/udmPrincipal.h"
#include "core/AmbienteCadastros.h"

TdmEscolaridades* dmEscolaridades = nullptr;

registry::ModuleSpec TdmEscolaridades::Especificacao() {
    registry::ModuleSpec s;
    s.name = QStringLiteral("Escolaridades");
    s.table = QStringLiteral("ESCOLARIDADE");
    s.columns = {{QStringLiteral("IDESCOLARIDADE"), dataset::FieldType::String, 1},
                 {QStringLiteral("ESCOLARIDADE"), dataset::FieldType::String, 25},
                 {QStringLiteral("DIGITADO"), dataset::FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), dataset::FieldType::String, 100}};
    s.keyField = QStringLiteral("IDESCOLARIDADE");
    // The key is a single character, so there is no width to fill it to.
    s.fillKey = false;
    s.nameField = QStringLiteral("ESCOLARIDADE");
    return s;
}

TdmEscolaridades::TdmEscolaridades(QObject* owner) : RegistryModule(Especificacao(), &dmPrincipal->Conexao(), owner) {
    InstalaAmbienteCadastros();
    dmEscolaridades = this;
    connect(this, &QObject::destroyed, [] { dmEscolaridades = nullptr; });
}
