#pragma once
// The question a load asks before it writes: what it will do, the rows it
// sets aside with why, and "Confirma?".
#include <QString>
#include <vector>

#include "platform/dataset/CargaValidada.h"

namespace importacao {

// "<resumo>\r2 linhas não copiadas:\r<one a line, "e mais N">\rConfirma?"
QString TextoConfirmacao(const QString& resumo, const std::vector<carga::Recusa>& separadas);

// A count as the clerk reads it ("4.950").
QString Quantidade(int n);

}  // namespace importacao
