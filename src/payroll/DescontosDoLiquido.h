#pragma once
// What a net bears: the deductions a bond's net cannot bear, left out or
// charged in part, and the move of a person's taxes between his bonds when
// the one that withholds them cannot cover them. The bond's own calculation
// and the run's move decide both by these rules alike.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/LiquidoDoVinculo.h"
#include "platform/text/Decimal.h"

namespace db {
class Transaction;
}

namespace folha {

// ---------------------------------------------------------------- taxes no pay covers

// The events whose amount moves, in the order they move: the income tax first.
const QStringList& EventosQueRepassam();
// What each bond holds of the person's taxes once what a bond's net cannot
// cover has gone on his other bonds, in order, each as far as its own net
// goes (the INSS only on a bond that contributes to it): no bond nets below
// zero, and the person's taxes stay whole. By event, in the order of
// `vinculos`.
// What still nets below zero once nothing more can move, that bond does not
// withhold: it holds what its net allows, the income tax giving way first,
// and `naoRetido` (when given) receives, by bond and event, what was left
// out, for the clerk to charge.
std::vector<std::map<QString, Decimal>> RepartePorLiquido(const std::vector<LiquidoDoVinculo>& vinculos,
                                                         std::vector<std::map<QString, Decimal>>* naoRetido = nullptr);

// ---------------------------------------------------------------- deductions the net cannot bear

// What of the rows (read order) is not charged so that the net `liquido`
// (the rows charged as given) comes to 0,00 or more. The taxes and the
// system's own deductions (absences), as the run calculates them, are
// charged whatever the net; then the
// thirteenth the thirteenth's payroll takes back (205), which comes before
// its taxes; then what a court orders (alimony, an event that retains it),
// up to what the net bears, the rest left out; then every other deduction,
// typed or calculated (a loan or consignment instalment, a fee), in the
// calculation's order, each charged whole where what is left of the net
// bears it, and left out whole where it does not. A rescission's 205 is
// charged in its place as far as the net goes. By index, the amount left
// out.
struct NaoCobrado {
    size_t linha = 0;
    Decimal valor = Decimal::fromCents(0);
    bool devolucao = false;   // the thirteenth taken back, in part
    bool pensao = false;      // what a court orders, in part: the rest
};
std::vector<NaoCobrado> NaoCobrados(const std::vector<const Lancamento*>& linhas, const Cadastro& c, const Periodo& p,
                                    const Decimal& liquido);
// Leaves what NaoCobrados gives of the row out: the thirteenth taken back in
// part (true); what a court orders in part, the rest added to `naoCobrado`;
// any other row whole, its amount kept in `naoCobrado`.
bool DeixaDeCobrar(Lancamento& l, const NaoCobrado& n);
// "751 3/10 500,00", "300 500,00": a row left out, with its terms; or with
// another amount of it (what of it a payroll now charges).
QString ItemNaoCobrado(const Lancamento& l);
QString ItemNaoCobrado(const Lancamento& l, const Decimal& valor);
// Whether the next month's generation carries a row left out of `p` at the
// same step, for that month to charge: an instalment of a monthly payroll
// of someone not dismissed before the next month begins. Any other is the
// clerk's to settle.
bool AdiadaAoSeguinte(const Lancamento& l, const struct Servidor& s, const Periodo& p);
// Where a row left out goes: the next month's generation carries it for that
// month to charge (AdiadaAoSeguinte), or a later month charges it at the same
// instalment all the same (`cobradaAdiante`: a complementary payroll's
// instalment of its SEFIP month, MesQueCobraNaMesmaParcela); of what a court
// orders, the rest is for the clerk to settle with the beneficiary; anything
// else for the clerk to charge once elsewhere. Marks the row as named for
// the clerk but in the first case.
enum class DestinoDoNaoCobrado { Seguinte, Pensao, Funcionario };
DestinoDoNaoCobrado DestinoNaoCobrado(Lancamento& l, const struct Servidor& s, const Periodo& p, const Cadastro& c,
                                      bool cobradaAdiante = false);
// A complementary payroll's calculation `a` of bond `s`, before it is saved:
// of the deductions it leaves out for the clerk, those a later month charges
// at the same instalment (MesQueCobraNaMesmaParcela) go with the instalments
// that month charges (Alteracoes::adiados), not named for him; that month
// (the first, if several) into Alteracoes::mesDosAdiados.
void NomeiaOQueUmMesCobra(db::Transaction& t, const Periodo& p, const Cadastro& c, const struct Servidor& s,
                          Alteracoes& a);
// What a calculation does with what an earlier one of the payroll left out
// of a row and named for the clerk to charge elsewhere (`antes`, as read),
// the row as this one leaves it: the part it charges, the net now bearing
// it ("752 500,00" into `cobrados`), or, left out again, the part it hands
// to the next month's generation to charge (`levada`: its destination is
// DestinoDoNaoCobrado::Seguinte; "751 3/10 500,00" into `levados`). Either
// way it is no longer the clerk's to charge, and he may have charged it
// elsewhere as he was told: both are named, for him to undo one of the two.
void NomeiaJaNomeado(const Decimal& antes, const Lancamento& l, bool levada, QStringList& cobrados,
                     QStringList& levados);

// ---------------------------------------------------------------- one bond's calculation

namespace calculo {
// A bond's rows as its calculation holds them (CalculoInterno.h).
struct LinhasDoVinculo;
// A contribution or tax `l` of the rows takes what the pay bears of it, the
// rest named in Alteracoes::naoRetido: true where the pay falls short of it.
bool LimitaAoLiquido(const LinhasDoVinculo& v, Lancamento& l);
// Once the taxes are calculated, what of the other deductions the net
// cannot bear is left out, and named where it goes.
void CabeNoLiquido(const LinhasDoVinculo& v);
}  // namespace calculo

// ---------------------------------------------------------------- the run's move

// What the move puts on each bond of `vinculos` beyond what it withholds
// itself (`repartido`: RepartePorLiquido's), by bond; nothing where it takes
// some off.
std::map<QString, Decimal> AcrescimosDoRepasse(const std::vector<LiquidoDoVinculo>& vinculos,
                                               const std::vector<std::map<QString, Decimal>>& repartido);
// A row the move of a person's taxes left out, as it left it.
struct Deixada {
    Lancamento l;          // an empty event: a 205 cut
    bool levada = false;   // the next month's generation carries it (DestinoDoNaoCobrado::Seguinte)
    QString mes;           // ... or this later month charges it at the same instalment ("MM/AAAA")
};
// Leaves out of the saved rows of bond `id` what its net `liquido` cannot
// bear (NaoCobrados), naming them as the bond's calculation names them; the
// rows it left out.
std::vector<Deixada> DeixaOQueNaoCabe(db::Transaction& t, const Periodo& p, const Cadastro& c, const QString& id,
                                      Decimal liquido, QStringList& adiados, QStringList& naoCobrados,
                                      QStringList& pensoes, std::map<QString, Decimal>& aMaior);
// Writes the move of a person's taxes over his saved bonds `vinculos`, and
// leaves out what a bond's net then cannot bear.
void RepassaRetencao(db::Transaction& t, const Periodo& p, const Cadastro& cadastro,
                     const std::vector<LiquidoDoVinculo>& vinculos,
                     const std::map<QString, std::map<QString, Decimal>>& adiantados, QStringList& naoRetidos,
                     QStringList& adiados, QStringList& naoCobrados, QStringList& pensoes,
                     std::map<QString, Decimal>& aMaior, std::map<QString, std::vector<Deixada>>& deixados);

// ---------------------------------------------------------------- the employee form's move

// The employee form calculates one bond alone: the move of his person's
// taxes as the run would make it, over his other bonds as saved (`salvos`),
// on his calculation `a`: what the move puts on him beyond what he withholds
// himself, and the move itself, leaving out what his net then cannot bear.
Decimal AcrescimoDoRepasseNoCalculo(const Alteracoes& a, const Instantaneo& s, const Periodo& p,
                                    const Cadastro& cadastro, const std::vector<LiquidoDoVinculo>& salvos);
void RepassaNoCalculo(Alteracoes& a, const Instantaneo& s, const Periodo& p, const Cadastro& cadastro,
                      const std::vector<LiquidoDoVinculo>& salvos);

}  // namespace folha
