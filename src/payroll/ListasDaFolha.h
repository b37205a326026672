#pragma once
// How the payroll's messages list what they name: employee codes cut short
// after so many, and periods joined as a sentence. Shared by the run and the
// procedures, so that every message lists alike.
#include <QString>
#include <QStringList>

namespace procedimentos {

// At most `quantos` codes, then "e mais N".
QString ListaCodigos(const QStringList& codigos, int quantos = 10);

// "03/2019", "03/2019 e 04/2019", "02/2019, 03/2019 e 04/2019".
QString ListaDePeriodos(const QStringList& periodos);

}  // namespace procedimentos
