/*
 * Sets up the SIOPE_LOCALEXERCICIO form by giving RegistroNovoSimples a data module, a description
 * and its one descriptive field.
 */
#include "registries/ui/uFrm_SIOPE_LocalExercicio.h"

#include "registries/udmSIOPE_LocalExercicio.h"

namespace {
// The last element would name a table whose use of a record blocks its deletion; std::nullopt
// means no such check.
RegistroNovoFormDescricao descricao() {
    return {QStringLiteral("SIOPE - Local Exercício"),
            QStringLiteral("1"),
            {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 100},
             {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 400}},
            std::nullopt};
}
}  // namespace

TFrm_SIOPE_LocalExercicio::TFrm_SIOPE_LocalExercicio(QWidget* owner)
    : RegistroNovoSimples(owner, new TdmSIOPE_LocalExercicio(nullptr), descricao(), QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")) {
    setObjectName(QStringLiteral("TFrm_SIOPE_LocalExercicio"));
}
