/*
 * Describes the category type registry, tied to SERVIDORES by I_TIPOCATEGORIA, and leaves the rest
 * to the single-field form.
 */
#include "registries/ui/uFrm_CategoriaTipo.h"

#include "registries/udmCategoriaTipo.h"

namespace {
RegistroNovoFormDescricao descricao() {
    // Positional values: title, first code, search columns, reference. The omitted size keeps its
    // default of 600 by 300.
    return {QStringLiteral("Tipo de Categoria - SIOPE"),
            QStringLiteral("1"),
            {{QStringLiteral("I_TIPO"), QStringLiteral("Código"), 100},
             {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 500}},
            ui::RegistryFormSpec::Reference{QStringLiteral("SERVIDORES"), QStringLiteral("I_TIPOCATEGORIA")}};
}
}  // namespace

TFrm_CategoriaTipo::TFrm_CategoriaTipo(QWidget* owner)
    : RegistroNovoSimples(owner, new TdmCategoriaTipo(nullptr), descricao(), QStringLiteral("Tipo"), QStringLiteral("TIPO")) {
    setObjectName(QStringLiteral("TFrm_CategoriaTipo"));
}
