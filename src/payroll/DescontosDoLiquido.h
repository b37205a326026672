#pragma once
// What a net bears: the deductions a bond's net cannot bear, left out or
// charged in part, and the move of a person's taxes between his bonds when
// the one that withholds them cannot cover them. The bond's own calculation
// and the run's move decide both by these rules alike.
// This unit owns the bookkeeping of a row left out: what of it is not
// charged and its marks (N_NAOCOBRADO, AVISO_NAOCOBRADO), where it goes, and
// what is named of it for the clerk, booked once (DeixaOsNaoCobrados,
// NomeiaNaoCobrado) for the bond's calculation, the run's move over the saved
// rows and the employee form's move over its datasets alike.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/LiquidoDoVinculo.h"
#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

namespace db {
class Transaction;
}

namespace folha {

// ---------------------------------------------------------------- taxes no pay covers

// The events whose amount moves: EventosQueRepassam (CodigosDaFolha.h).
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

// A row left out, as it was left.
struct Deixada {
    Lancamento l;          // an empty event: a 205 cut
    bool levada = false;   // the next month's generation carries it (DestinoDoNaoCobrado::Seguinte)
    QString mes;           // ... or this later month charges it at the same instalment ("MM/AAAA")
};
// Whose rows are left out, and what differs between who books them: the
// bond's calculation, the run over the saved rows, the employee form over
// its datasets.
struct QuemDeixa {
    const struct Servidor& servidor;   // his dismissal: whether the next month carries an instalment
    const Periodo& p;
    const Cadastro& c;
    // The later month that charges a row at the same instalment all the
    // same (MesQueCobraNaMesmaParcela), asked as the row is booked; not
    // given, it is asked once the calculation is done (NomeiaOQueUmMesCobra).
    std::function<QString(const Lancamento&)> mesQueCobra = {};
    // Whether a payroll before this one holds the bond's rescission's
    // thirteenth (DecimoDaRescisaoAntes): what a 205 cut here did not take
    // back was named there. Not given: the calculation names it, and decides
    // once over all it names (Passo::nomeiaUmaVez).
    std::function<bool()> decimoDaRescisaoAntes = {};
};
// A bond's rows left out, as booked, in the rows' order.
struct DeixadosDoVinculo {
    std::vector<Lancamento> pensoes;       // what a court orders: its naoCobrado, the part left out here
    std::vector<Lancamento> adiados;       // DestinoDoNaoCobrado::Seguinte
    std::vector<Lancamento> naoCobrados;   // DestinoDoNaoCobrado::Funcionario
    std::vector<Deixada> linhas;           // each but a 205 cut, as left
    // The thirteenth a rescission's 205 left out did not take back, to name.
    Decimal decimoAMaior = Decimal::fromCents(0);
    Decimal total = Decimal::fromCents(0);   // all that the net no longer charges
};
// Where row `l`, left out, goes (DestinoNaoCobrado, which marks it),
// booked in `r`; `parte`: what of it is left out here (of what a court
// orders, the part named).
DestinoDoNaoCobrado NomeiaNaoCobrado(Lancamento& l, const Decimal& parte, const QuemDeixa& q, DeixadosDoVinculo& r);
// The thirteenth a rescission's 205 did not take back (`valor`), booked in
// `r` unless a payroll before this one named it.
void NomeiaDecimoAMaior(const Decimal& valor, const QuemDeixa& q, DeixadosDoVinculo& r);
// Leaves out of `linhas` what NaoCobrados gives (`fora`), each booked:
// DeixaDeCobrar, then NomeiaDecimoAMaior or NomeiaNaoCobrado; `escreve`
// writes each row as it now stands (the saved rows or the form's datasets).
DeixadosDoVinculo DeixaOsNaoCobrados(std::vector<Lancamento>& linhas, const std::vector<NaoCobrado>& fora,
                                     const QuemDeixa& q, const std::function<void(const Lancamento&)>& escreve);
// What an earlier calculation named of the rows now left out (`antes`, by
// event), decided again as each row now stands (NomeiaJaNomeado).
void NomeiaDeNovo(const std::map<QString, Decimal>& antes, const std::vector<Deixada>& deixadas,
                  QStringList& cobrados, QStringList& levados);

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
// Leaves out of the saved rows of bond `id` what its net `liquido` cannot
// bear (NaoCobrados), booked as the bond's calculation books them
// (DeixaOsNaoCobrados). Its `linhas` hold one empty row where only a 205
// was cut: the bond's rows changed all the same.
DeixadosDoVinculo DeixaOQueNaoCabe(db::Transaction& t, const Periodo& p, const Cadastro& c, const QString& id,
                                   Decimal liquido);
// What the move of a person's taxes leaves to name.
struct RepasseDaRetencao {
    QStringList naoRetidos;   // "00000020 (999 12,34)": what no bond could withhold
    // "00000020 (751 3/10 500,00)": the rows it left out, by where they go
    QStringList adiados, naoCobrados, pensoes;
    // By bond: the thirteenth a rescission's 205 it cut did not take back,
    // beyond what the bond's own calculation named.
    std::map<QString, Decimal> decimosAMaior;
    // The bonds it left a row out of, with the rows (DeixaOQueNaoCabe).
    std::map<QString, std::vector<Deixada>> deixados;
};
// Writes the move of a person's taxes over his saved bonds `vinculos`, and
// leaves out what a bond's net then cannot bear.
RepasseDaRetencao RepassaRetencao(db::Transaction& t, const Periodo& p, const Cadastro& cadastro,
                                  const std::vector<LiquidoDoVinculo>& vinculos,
                                  const std::map<QString, std::map<QString, Decimal>>& devidosNomeados);

// The bonds of a person (`vinculos`: his main bond first, then by
// registration) that the period pays ("ATIVO"), in that order, with their
// nets and the person's taxes (999, 996, 998, 995) each holds, as saved.
// Each bond's rows read by their key, through one statement prepared for
// the run: the move reads a person's bonds again each round.
class RetencaoDaPessoa {
public:
    RetencaoDaPessoa(db::Transaction& t, const Periodo& p);
    std::vector<LiquidoDoVinculo> le(const QStringList& vinculos);

private:
    const Periodo& p_;
    db::Statement s_;
};

}  // namespace folha
