#pragma once
// What a complementary payroll of a month changes for the monthly payrolls:
// the later ones it makes bring something back, the postings it pays too.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "payroll/RepoeDeixados.h"
#include "platform/db/Database.h"

namespace folha {

struct Lancamento;

// A complementary payroll that charges an instalment of its SEFIP month, or
// no longer charges it, changes what the monthly payrolls generated after
// that month are to carry. Its run looks at them after each employee it
// saves, in his transaction, as a run of that month does (`depois`): a
// later open month that pays him otherwise than it now would is held until
// it is run, so that no instalment is charged, nor posting paid, by two
// payrolls meanwhile; both named. Read before the run's first employee;
// `pessoa`: his bonds alone (the employee form's save).
std::unique_ptr<RepoeDeixados> SeguintesDaComplementar(db::Transaction& leitura, const QString& mesSefip,
                                                       const QString& anoSefip, const QStringList& eventosSistema,
                                                       bool mesComercial, const VinculosDaPessoa* pessoa = nullptr);

// The postings of one month typed into a monthly payroll (neither permanent
// nor an instalment of several: what the run names for a complementary
// payroll to pay when the month is not worked) that a complementary payroll
// of the month pays too, the same event, kind and amount: by that payroll,
// "14/2019 (300 500,00)". Paid in the month's place while it was not worked,
// the month worked again would pay it twice; typed into both as two payments
// due, it is owed twice. Only the clerk knows which, so it is named, never
// taken out.
QStringList PagosTambemEmComplementar(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
                                      const std::vector<Lancamento>& lancamentos);

}  // namespace folha
