#pragma once
// The reports the employee form opens for the employee on screen, beside its
// payslip: the service-time certificate (34), "Ficha Financeira - A" (62),
// "Ficha Financeira - B" (65) and the employee's "Resumo Geral" (68). Each
// takes the form's request as it stands: IDSERVIDOR, SERVIDOR, MES, ANO and
// MESATUAL, the answers already padded and checked by the form.
#include <QStringList>

#include "reports/forms/Relatorio.h"

namespace relatorios {

// The four form names.
const QStringList& RelatoriosServidor();

// The document of one request. A certificate that cannot be issued throws
// RecusaCertidao or ErroCompetenciaSefip, each with the message to show; the
// summary of an employee who was not active gives no pages.
report::Document GeraRelatorioServidor(db::Connection& conn, const report::Context& contexto, const QString& classe,
                                       const Parametros& pedido);

}  // namespace relatorios
