#pragma once
// What the payroll run form does in each mode (TipoProcessamento): its
// caption, and the period codes it refuses.
#include <QString>

namespace folha {

// "Atualizar Folha", "Gerar Folha Mensal" ...; empty for an unknown mode.
QString TituloDoModo(const QString& modo);

// The text that refuses a period code (compared as text) in a mode; empty
// when the mode takes it. "UPDATE" takes every open period.
QString RecusaDoModo(const QString& modo, const QString& mes);

}  // namespace folha
