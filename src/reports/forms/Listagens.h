#pragma once
// The registry listings: the plain ones (one line or a small block per row,
// described by a table), the legal tables and the listings with sub-details.
#include <QString>
#include <QStringList>
#include <memory>

#include "reports/forms/Relatorio.h"

namespace relatorios {

// The report form of that class name (TFrm_Relatorio7 ...), or nullptr when it
// is not one of the registry listings.
std::unique_ptr<Relatorio> CriaListagemCadastro(const QString& nome, const report::Context& contexto);
// The class names of the registry listings, in form number order.
QStringList ListagensCadastro();

}  // namespace relatorios
