#pragma once
// The month after a monthly payroll, for what that payroll leaves unpaid or
// pays at last: whether it holds the same instalment, or will charge it.
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "payroll/Calculo.h"
#include "platform/db/Database.h"

namespace folha {

struct Periodo;
struct VinculosDaPessoa;

// The month after a monthly payroll, when it was generated before the
// records of what a generation carries existed (a database brought from an
// older version), the employees it holds with no record of theirs; none
// when the month's own record says its generation recorded what it carried.
// Such a month gives nothing back (RepoeDeixados): its rows are told apart
// by their terms alone.
struct SeguinteSemRegistro {
    QString mes, ano;
    QSet<QString> servidores;
    bool fechada = false;  // it paid them already: what the clerk can settle is this month
};
// Of `pessoa`'s bonds alone when given.
SeguinteSemRegistro LeSeguinteSemRegistro(db::Transaction& t, const QString& mes, const QString& ano,
                                          const VinculosDaPessoa* pessoa = nullptr);
// The instalments typed into a month that pays him which that month after it
// holds too, at the same instalment, amount and total: carried there when
// this month was not worked, and paid twice now that it is, unless the clerk
// settles it. "06/2019 (300 1/1; 751 3/10)", or empty.
QString TambemNoSeguinte(db::Transaction& t, const QString& id, const SeguinteSemRegistro& seguinte,
                         const std::vector<Lancamento>& lancamentos);

// What a monthly run tells the clerk of the rows typed by hand that a month
// without a day worked left unpaid (the calculation's `naoPagos` and
// `levados`): "300 500,00" for a complementary payroll to pay, "751 3/10"
// for the month that charges what this one leaves, "751 4/10" charged by no
// month. A posting of one month that a later month posts is that month's to
// name; an instalment is the next month's only when that month will charge
// it; a permanent row, not owed for a month not worked, the calculation
// names not at all.
// A posting of one month named for a complementary payroll whose event the
// next month holds at the same instalment but another amount is also named
// there, with that amount ("300 550,00"): the clerk's own typed in its
// place, or this very posting corrected, which nothing stored tells apart.
// A deduction of one month named for a complementary payroll would be
// charged twice: one that no month charges is the clerk's to charge once
// elsewhere, as one a net cannot bear (`descontos`, left out as such: `valor`
// 0, the amount in `naoCobrado`), the row to be marked so.
// The month that charges what a monthly payroll `p` leaves to the next:
// the next one, or, past the closed months after it, which keep what they
// hold, the first open one ("MM/AAAA"; it may not be generated yet).
QString MesQueCobra(db::Transaction& t, const Periodo& p);

// A thirteenth typed into the month (200, an advance) that the year's
// thirteenth's payroll, open or yet to come, pays whole is named as that
// payroll's, never for a complementary payroll to pay (`decimos`).
struct DestinoDosNaoPagos {
    QStringList naoPagos, levados, naoCobrados, outroValor, decimos;
    std::vector<Lancamento> descontos;
};
// `mesSeguinte`: "MM/AAAA" of the month that charges what this one leaves
// (the next one, or past the closed months after it, the first open one);
// empty for a payroll no generation carries on. In his own transaction,
// once he is saved.
// The deductions DestinoDosNaoPagosDoMes leaves for the clerk
// (`descontos`), written into the calculation `a` as left out, and named
// with its deductions not charged, or as named before.
void DeixaOsDescontos(Alteracoes& a, const std::vector<Lancamento>& descontos);

DestinoDosNaoPagos DestinoDosNaoPagosDoMes(db::Transaction& t, const QString& id, const Periodo& p,
                                          const QString& mesSeguinte, const std::vector<Lancamento>& naoPagos,
                                          const std::vector<Lancamento>& levados, const QStringList& eventosSistema);

// A complementary payroll's instalment `l` that it leaves out, its net not
// bearing it, read before his rows are saved: when it is its SEFIP month's
// own posting (the same event, kind, amount and instalment) that the month
// did not charge (not worked, or its net not bearing it), it goes on as the
// month left it, whatever this payroll did with it: the months after carry
// it at the same instalment, and the first that pays him charges it. That
// month, "MM/AAAA": one closed that charged it, or the first open one (or
// the next one not generated yet) whose run or generation will; empty when
// no month charges it so, and it is the clerk's to settle.
QString MesQueCobraNaMesmaParcela(db::Transaction& t, const QString& id, const Periodo& p, const Lancamento& l,
                                  const QStringList& eventosSistema);
}  // namespace folha
