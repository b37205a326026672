/*
 * Describes the category registry, whose deletes are checked against SERVIDORES, and leaves fields
 * and creation to the single-field form.
 */
#include "registries/ui/uFrm_CategoriaCodigo.h"

#include "registries/udmCategoriaCodigo.h"

namespace {
RegistroNovoFormDescricao descricao() {
    // The values follow the member order of the struct; the size is left out, so it stays at 600
    // by 300.
    return {QStringLiteral("Categoria - SIOPE"),
            QStringLiteral("1"),
            {{QStringLiteral("I_CODIGO"), QStringLiteral("Código"), 100},
             {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria"), 500}},
            ui::RegistryFormSpec::Reference{QStringLiteral("SERVIDORES"), QStringLiteral("I_CODIGOCATEGORIA")}};
}
}  // namespace

TFrm_CategoriaCodigo::TFrm_CategoriaCodigo(QWidget* owner)
    : RegistroNovoSimples(owner, new TdmCategoriaCodigo(nullptr), descricao(), QStringLiteral("Categoria"), QStringLiteral("CATEGORIA")) {
    setObjectName(QStringLiteral("TFrm_CategoriaCodigo"));
}
