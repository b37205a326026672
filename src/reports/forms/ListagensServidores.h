#pragma once
// The employee listings the employee menu opens: everyone by name, the
// working month's employees of one situation or of one bond, everyone with
// the working month's career plan, the CPFs held by more than one record, and
// the year's gross pay per bond. The menu item gives the parameters (situation,
// bond, period); the forms only read them.
#include <QString>
#include <QStringList>
#include <memory>

#include "reports/forms/Relatorio.h"

namespace relatorios {

// The report form of that class name (TFrm_Relatorio2 ...), or nullptr when it
// is not one of the employee listings.
std::unique_ptr<Relatorio> CriaListagemServidores(const QString& nome, const report::Context& contexto);
// Their class names, in form number order.
QStringList ListagensServidores();

}  // namespace relatorios
