/*
 * Sets up the payslip type form by giving RegistroNovoSimples a data module, a description and its
 * one descriptive field.
 */
#include "registries/ui/uFrm_TipoComprovante.h"

#include "registries/udmTipoComprovante.h"

namespace {
// The closing Reference names LOTESHOLERITES.IDTIPO, the column where a type's code is looked for
// before deletion.
RegistroNovoFormDescricao descricao() {
    return {QStringLiteral("Tipos de Comprovante"),
            QStringLiteral("001"),
            {{QStringLiteral("IDTIPO"), QStringLiteral("Código"), 100},
             {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 350}},
            ui::RegistryFormSpec::Reference{QStringLiteral("LOTESHOLERITES"), QStringLiteral("IDTIPO")}};
}
}  // namespace

TFrm_TipoComprovante::TFrm_TipoComprovante(QWidget* owner)
    : RegistroNovoSimples(owner, new TdmTipoComprovante(nullptr), descricao(), QStringLiteral("Tipo"), QStringLiteral("TIPO")) {
    setObjectName(QStringLiteral("TFrm_TipoComprovante"));
}
