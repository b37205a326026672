/*
 * Gives the shared registry module the table's name, its two columns, the key and the name field,
 * and adds nothing else.
 */
#include "registries/udmTipoComprovante.h"

using dataset::FieldType;

TdmTipoComprovante::TdmTipoComprovante(QObject* owner)
    : RegistroNovoModulo({QStringLiteral("TipoComprovante"), QStringLiteral("TIPOCOMPROVANTE"),
                          {{QStringLiteral("IDTIPO"), FieldType::String, 3}, {QStringLiteral("TIPO"), FieldType::String, 100}},
                          {}, QStringLiteral("IDTIPO"), QStringLiteral("TIPO")},
                         owner) {}
