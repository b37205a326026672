#pragma once
// Bradesco's 200-position payroll credit file: a header, one detail per payee
// and a trailer, numbered 000001 to N + 2. The two ledger codes ("razão") of
// the company's and the payees' accounts are installation values, read from
// the organisation profile.
#include "bank/Remessa.h"

namespace bradesco {

struct Razoes {
    QString empresa;      // RazaoContaEmpresaBradesco
    QString favorecido;   // RazaoContaFavorecidoBradesco
};

inline const QString kChaveRazaoEmpresa = QStringLiteral("RazaoContaEmpresaBradesco");
inline const QString kChaveRazaoFavorecido = QStringLiteral("RazaoContaFavorecidoBradesco");

// Both codes present and of five digits; otherwise the refusal naming the key.
QString ChecaRazoes(const Razoes& r);

// The file, or the refusal: the agreement number that does not come out five
// characters ("Convênio inválido, Procedimento cancelado!"), another bank's
// agreement, a payment date that is no date, the ledger codes, then every
// agreement column and payee that does not fit.
remessa::Gerado GeraRemessaBradesco(const remessa::Entrada& entrada, const Razoes& razoes);

inline const QString kConvenioInvalido = QStringLiteral("Convênio inválido, Procedimento cancelado!");

}  // namespace bradesco
