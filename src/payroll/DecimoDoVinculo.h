#pragma once
// The thirteenth salary of a bond, in one place: its rows (200, the year's in
// the thirteenth's payroll and a rescission's in the dismissal month, and the
// advance 205 takes back), its taxes over the year (what the year's payrolls
// before this one took of a contribution or tax, the thirteenth's part in
// reckoning it), and what it reads of the year.
//
// DecimoDoVinculo.cpp holds all of it. What the calculation's own steps and
// readers ask of the thirteenth is declared beside the types it takes, so that
// this unit stands above them: in Calculo.h, DecimoDaRescisao, MesesDoDecimo,
// ProporcaoDecimo and the year's reads of `Fontes` (FontesBanco's are here);
// in CalculoInterno.h, the pass's thirteenth (Passo's members from
// valorParaDecimo on, noMesSefip and decimoNaContribuicao on); in
// LeituraFolha.h, DecimoDaRescisaoAntes, which the net's bookkeeping reads.
// Here, what only the run and the employee form ask of it, and what reckons
// a closed thirteenth's payroll again.
#include <QHash>
#include <QSet>
#include <QString>
#include <map>
#include <vector>

#include "payroll/AnoDoDecimo.h"
#include "payroll/Calculo.h"
#include "platform/db/Database.h"

namespace folha {

// The employees an open thirteenth's payroll of the year of `p` (standing
// for its month or a later one) holds other than whole: not paid there, paid
// a thirteenth of fewer than twelve months, or less what a rescission paid,
// or an advance taken back (205). A correction of a dismissal or a leave
// (undone, moved), or a thirteenth deleted from a month, changes what it owes
// them, though nothing in this payroll may say so any longer. A closed one
// stays as it is, but is reckoned for them without writing, to name what it
// no longer pays (those it held dismissed only when no longer dismissed
// before its month). Empty for the thirteenth's payroll.
QSet<QString> DecimoParcialDoAno(db::Transaction& t, const Periodo& p, const QString& idservidor = {});

// Whether a thirteenth's payroll of the year of `p` (not itself one) is to
// be calculated again once this employee's calculation `a` of his record `s`
// is saved, an open one, or reckoned again, a closed one: he is dismissed in
// that year (a thirteenth's payroll pays a bond dismissed before its month
// nothing, and one dismissed in it what the rescission did not); the
// payroll holds a 200 of his, which a thirteenth's payroll takes off, or no
// longer takes off, as a dismissal is typed, moved or removed; or the
// calculation changes what the thirteenth's base reads of this payroll (a
// row the base or the deductions of 200 link to, a raise among them), or
// whether it pays him at all (a month not worked drops out of the year).
bool PesaNoDecimoDoAno(const Instantaneo& s, const Alteracoes& a, const Periodo& p, const Cadastro& c);

// What reckons a closed thirteenth's payroll again (the run's and the
// employee form's follow-up of it, ExecucaoFolha.cpp).
// The thirteenth a thirteenth's payroll pays each bond of the persons of
// `grupos` it paid ("ATIVO"): its 200 less what its 205 took back of the
// year's, by bond; and the bonds dismissed in its year. With `comDevido`,
// the year's thirteenth due as it reckons it: its 200, and what it takes
// off that a rescission paid (Passo::tiraDaRescisao).
struct DecimoPagoNaFolha {
    std::map<QString, Decimal> porVinculo;
    std::map<QString, Decimal> decimo;   // its 200 alone
    std::map<QString, Decimal> devido;   // the year's thirteenth due
    // What the year's other payrolls paid of it (DecimoNoAnoDoServidor, summed).
    std::map<QString, Decimal> noAno;
    QSet<QString> demitidos;   // bonds dismissed in its year
    std::map<QString, QString> grupo;   // each bond's person, by main bond
    bool rescisao = false;
};
DecimoPagoNaFolha DecimoPagoNaFolhaDoDecimo(db::Transaction& t, const Periodo& p, const QSet<QString>& grupos,
                                            bool comDevido = false);

// A payroll of the thirteenth's year, but the thirteenth's own, that paid
// a bond a thirteenth ("ATIVO"): its 200 and what its 205 took back of the
// year's (one the run calculated: one typed with nothing of the year under
// it takes back an advance paid outside the year's payrolls). An advance it
// paid by an event of the organisation's own counts in neither: the clerk
// corrects a 200, and what is left is named for a 205.
struct DecimoNoAno {
    QString mes, ano;
    bool aberta = false, automatico = false;   // open; its 200 is the run's (a birth month's)
    Decimal decimo, tomado;                    // 200, 205
};
// ... each payroll of the year but the thirteenth's that paid the bond `id`
// a thirteenth, the latest first (by SEFIP month).
std::vector<DecimoNoAno> DecimoNoAnoDoServidor(db::Transaction& t, const Periodo& p, const QString& id);

}  // namespace folha
