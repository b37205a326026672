#pragma once
// The two guards typed into the procedures that change many rows at once:
// the supervisor password and the seven-digit guard code, both settings of
// clientes.ini. What was typed is compared as text, case included.
#include <QString>

// Against Global().SenhaSupervisor.
bool ConfereSenhaSupervisor(const QString& digitada);
// Against Global().CodigoGuarda.
bool ConfereCodigoGuarda(const QString& digitado);
