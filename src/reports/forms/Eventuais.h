#pragma once
// The filter dialog's listings with totals (kinds 1 and 7), summaries by
// group (8 to 11) and transparency list (16): their forms by kind and by name.
#include <QStringList>
#include <optional>

#include "reports/forms/Relatorio.h"

namespace relatorios {

// The form a kind opens, or empty when the kind is not one of these.
QString FormularioEventual(int tipo);
// The form classes, in form number order.
QStringList FormulariosEventuais();

// The document of that form for one set of parameters (MES, ANO and the nine
// filters), Exercicio "Folha : MM/AAAA"; nullopt when the name is not one of these.
std::optional<report::Document> GeraEventual(db::Connection& conn, const report::Context& contexto, const QString& nome,
                                             const Parametros& parametros, const QString& titulo,
                                             const QString& selecionado);

}  // namespace relatorios
