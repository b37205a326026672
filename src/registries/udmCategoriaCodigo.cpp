/*
 * Describes CATEGORIACODIGO to RegistroNovoModulo, which supplies all the behaviour; nomeMaiusculo
 * is left out of the list, so the search shows the category upper-cased.
 */
#include "registries/udmCategoriaCodigo.h"

using dataset::FieldType;

TdmCategoriaCodigo::TdmCategoriaCodigo(QObject* owner)
    : RegistroNovoModulo({QStringLiteral("CategoriaCodigo"), QStringLiteral("CATEGORIACODIGO"),
                          {{QStringLiteral("I_CODIGO"), FieldType::Integer}, {QStringLiteral("CATEGORIA"), FieldType::String, 500}},
                          {}, QStringLiteral("I_CODIGO"), QStringLiteral("CATEGORIA")},
                         owner) {}
