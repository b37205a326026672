/*
 * Describes CATEGORIATIPO to RegistroNovoModulo and adds no behaviour; the empty list means no
 * columns follow the audit ones.
 */
#include "registries/udmCategoriaTipo.h"

using dataset::FieldType;

TdmCategoriaTipo::TdmCategoriaTipo(QObject* owner)
    : RegistroNovoModulo({QStringLiteral("CategoriaTipo"), QStringLiteral("CATEGORIATIPO"),
                          {{QStringLiteral("I_TIPO"), FieldType::Integer}, {QStringLiteral("TIPO"), FieldType::String, 500}},
                          {}, QStringLiteral("I_TIPO"), QStringLiteral("TIPO")},
                         owner) {}
