#pragma once
// Which desktop calculator the toolbar starts. The system ships none of its
// own, so it looks for a known one in the system's program folders only (never
// the start-up folder, which may be a shared network folder anyone can write
// to), and always starts it by its absolute path.
#include <QString>
#include <QStringList>

namespace calculadora {

// Known calculators, in the order they are preferred.
QStringList Conhecidas();

// The system's program folders searched, in order.
QStringList PastasSistema();

// The calculator to start: the one the setting names (an absolute path, or a
// name looked up in `pastas`) when it is there, otherwise the first known one
// found in `pastas`. Empty when there is none.
QString Localiza(const QString& configurada, const QStringList& pastas = PastasSistema());

// The setting: key "calculadora" of section "programas" in clientes.ini.
QString Configurada(const QString& pastaSistema);

}  // namespace calculadora
