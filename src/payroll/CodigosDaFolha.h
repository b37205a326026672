#pragma once
// The codes the payroll keeps in its rows, named once: the situations of an
// employee's month (MENSAL.SITUACAO) and the system's own events. The SQL
// statements of the payroll write the same values as literals ('ATIVO',
// '200'): a statement is text the engine prepares once, and each of them
// reads as the rule it states.
#include <QString>
#include <QStringList>

namespace folha {

// What the month does with him: paid; held, nothing paid, until a month is
// run (FolhasDeOutroModo); not paid, dismissed before or in it.
inline const QString kAtivo = QStringLiteral("ATIVO");
inline const QString kSustado = QStringLiteral("SUSTADO");
inline const QString kDemitido = QStringLiteral("DEMITIDO");

// The thirteenth (a birth month's, a rescission's, an advance, the
// thirteenth's payroll's), and the year's advance of it taken back.
inline const QString kDecimo = QStringLiteral("200");
inline const QString kAdiantamentoDoDecimo = QStringLiteral("205");
// The contributions and tax a payroll withholds on the thirteenth...
inline const QString kRppsDoDecimo = QStringLiteral("994");
inline const QString kInssDoDecimo = QStringLiteral("995");
inline const QString kIrrfDoDecimo = QStringLiteral("996");
// ... and on the month's pay.
inline const QString kRpps = QStringLiteral("997");
inline const QString kInss = QStringLiteral("998");
inline const QString kIrrf = QStringLiteral("999");

// The person's taxes whose amount moves between his bonds when the bond that
// withholds them cannot bear them, in the order they move: the income tax
// first (RepartePorLiquido).
inline const QStringList& EventosQueRepassam() {
    static const QStringList e{kIrrf, kIrrfDoDecimo, kInss, kInssDoDecimo};
    return e;
}

}  // namespace folha
