#pragma once
// What the payroll run form does in each mode (TipoProcessamento): its
// caption, and the period codes it refuses.
#include <QString>
#include <optional>

#include "core/Processamento.h"

namespace folha {

// "Atualizar Folha", "Gerar Folha Mensal" ...; empty without a mode, which
// keeps the form's design captions.
QString TituloDoModo(std::optional<Processamento> modo);

// The text that refuses a period code (compared as text) in a mode; empty
// when the mode takes it. Atualizar takes every open period.
QString RecusaDoModo(std::optional<Processamento> modo, const QString& mes);

}  // namespace folha
