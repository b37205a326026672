/*
 * Passes the shared registry module a two-column description, code and name, and adds no behaviour
 * of its own; the list between columns and key stays empty.
 */
#include "registries/udmSIOPE_LocalExercicio.h"

using dataset::FieldType;

TdmSIOPE_LocalExercicio::TdmSIOPE_LocalExercicio(QObject* owner)
    : RegistroNovoModulo({QStringLiteral("SIOPE_LocalExercicio"), QStringLiteral("SIOPE_LOCALEXERCICIO"),
                          {{QStringLiteral("CODIGO"), FieldType::String, 8}, {QStringLiteral("DESCRICAO"), FieldType::String, 200}},
                          {}, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                         owner) {}
