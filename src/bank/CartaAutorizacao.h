#pragma once
// The authorisation letter of a remittance form (reports/forms/Autorizacao.h
// lays it out): the form's payees, by name, transferred from its agreement's
// account.
#include <vector>

#include "bank/Remessa.h"
#include "reports/forms/Autorizacao.h"

namespace remessa {

// The letter of a remittance form: its payees (by name), the filter text from
// L_Filtro's fifth character on, the payment date DD/MM/YYYY with the suffix.
report::Document GeraCartaAutorizacaoRemessa(relatorios::FormaAutorizacao forma, const report::Context& contexto,
                                             const std::vector<Favorecido>& favorecidos, const Convenio& convenio,
                                             const QString& lFiltro, const QString& dataPagamento, const QString& pastaSistema,
                                             const QString& nsa = {});

}  // namespace remessa
