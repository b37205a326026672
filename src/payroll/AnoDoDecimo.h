#pragma once
// The thirteenth's year, in one place: the year a payroll's thirteenth
// belongs to, the payrolls of that year and those of them that come before
// a payroll, what a 205 takes back of what they paid, and what they paid of
// a bond's thirteenth and withheld on it. The run, the closed thirteenth's
// reckoning, the employee form's save and the returns select the payrolls
// and rows of a thirteenth's year here, so that they never read two years,
// or two 205s, where they meant one.
//
// The SQL conditions below are on a row F of FINANCEIRO (or MENSAL: any
// table with MES and ANO) and X, its payroll's PARAMETROS row left joined
// on them, unless the alias says otherwise.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "payroll/Calculo.h"
#include "platform/db/Database.h"

namespace folha {

// The year whose thirteenth a payroll pays or withholds on: the thirteenth's
// payroll 13/AAAA, AAAA, whatever source or SEFIP month its row names; a
// complementary payroll, its SEFIP month's (the month it stands for); a
// month, its own.
QString AnoDoDecimo(const Periodo& p);
// The day that dates `p`'s thirteenth in its year: its rows' date, or for
// a thirteenth's payroll dated into another year, the year's last day.
QDate DataDoDecimo(const Periodo& p);

namespace anodecimo {

// Whether the thirteenth's payroll itself is one of the year's payrolls a
// condition selects: a reader of what the year paid before it leaves it out.
enum class Treze { Com, Sem };

// The payrolls of the thirteenth's year :ANODECIMO: the months of that year
// (and with Treze::Com its thirteenth's payroll), and the complementary
// payrolls standing for a month of it, whatever their own year. On `f` and
// its PARAMETROS row `x`; with `x` empty, that row is read by a subquery.
QString FolhasDoAno(const QString& f = QStringLiteral("F"), const QString& x = QStringLiteral("X"),
                    Treze treze = Treze::Com);
// ... the thirteenth's payroll of that year alone.
QString FolhaDoDecimoDoAno(const QString& f = QStringLiteral("F"));
// ... on its PARAMETROS row `x`, standing for the month :DESDE ("AAAAMM")
// of its year or a later one: what that month pays or takes back of the
// thirteenth is in its reckoning. Binds with VinculaDesde `mes`/`ano`.
QString DecimoDoAnoDesde(const QString& x = QStringLiteral("X"));
void VinculaDesde(db::Statement& st, const QString& mes, const QString& ano);
// Binds :ANODECIMO to `p`'s thirteenth's year, or to `ano`.
void VinculaAno(db::Statement& st, const Periodo& p);
void VinculaAno(db::Statement& st, const QString& ano);

// The payrolls of `p`'s thirteenth's year that come before it in paying the
// thirteenth and taking its taxes: those standing for earlier months, and of
// its own month those that come before it in the month's order; any closed
// one, whatever month it stands for (what it paid and withheld is settled,
// and the open ones reckon around it); for the thirteenth's payroll, which
// comes after every payroll of its year, all of them. An open thirteenth's
// payroll comes before no other, so that it and a month's advance never
// each take off the other. Binds with VinculaAntes: :ANODECIMO, :DECIMO and
// the month's order (:MES, :ANO, :MESM, :ANOM, :COMPLEMENTAR, :CHAVE).
QString FolhasAntes();
void VinculaAntes(db::Statement& st, const Periodo& p);

// A 205 on `f` that takes back a part of what the year's payrolls paid of
// the thirteenth: calculated by the run from the year's rows, or typed in a
// month's or a complementary payroll, as a run names what the year paid
// above the thirteenth to be taken back. Not one typed in the thirteenth's
// payroll with nothing of the year under it: that takes back an advance
// paid outside the year's payrolls, which none of them paid or taxed, and
// leaves what the year paid as it is. The one rule of 205: every reader of
// what the year paid goes through it.
QString DeVoltaDoAno(const QString& f = QStringLiteral("F"));
// ... the same of a row in hand, in the thirteenth's payroll or not.
bool DeVoltaDoAno(const Lancamento& l, bool naFolhaDoDecimo);

// A 205 on F that a rescission's thirteenth takes off what the year paid
// him (DeVoltaDoAno), wherever in the year it was and in whatever order the
// payrolls are run: but the row of the bond calculated (:ESTE; it is this calculation's
// own) and an open thirteenth's payroll's, which comes after every other
// and is calculated again after them. Binds :ESTE, :MES, :ANO and
// :ANODECIMO.
QString TomadoNoAno();

// The events of the thirteenth wherever a payroll of its year holds them:
// what it paid (200), took back of it (205), and withheld on it apart from
// the month's pay (994 to 996). A return declares them in its thirteenth's
// column, 205 as what it takes back of what the year paid (ValorPagoDoDecimo).
bool EventoDoDecimo(const QString& idevento);
bool TomaDeVolta(const QString& idevento);   // 205

// A 200 on `f`: a part of the thirteenth a payroll pays or reckons, whatever
// its kind and whoever wrote it; a payroll that holds one pays it.
QString DoDecimo(const QString& f = QStringLiteral("F"));
// ... written as a credit, as the run writes it: what the payroll paid of it.
// (PagoDoDecimo also counts one written without its kind, as the returns
// read it.)
QString CreditoDoDecimo(const QString& f = QStringLiteral("F"));
// ... calculated by the run (a rescission's or the birth month's), not
// typed: the run takes it off or calculates it again where the year moves.
QString CalculadoDoDecimo(const QString& f = QStringLiteral("F"));
// A credit on `f` a contribution or tax of the thirteenth takes as its base:
// a 200, or an event listed in the base of `evento` (SQL text: "'995'" or a
// parameter), as a payroll's other pay goes into the thirteenth's.
QString NaBaseDoDecimo(const QString& f, const QString& evento);

// A row on `f` that pays a part of the year's thirteenth: a credit of 200,
// or of an event the organisation pays the thirteenth by (an advance of its
// own), one it lists in the base of the thirteenth's contributions or tax
// in a month's payroll (994, 995, 996), or of 205: what those take as the
// thirteenth, or 205 takes back of it, the year paid of it. Every read of
// what the year paid goes through it; the taxes read each its own event's
// base.
QString PagaODecimo(const QString& f = QStringLiteral("F"));
// ... the same of a row in hand, on the registry's links.
bool PagaODecimo(const Cadastro& c, const Lancamento& l);
// ... the events the organisation pays it by, 200 among them, as the
// returns declare them in the thirteenth's column.
QSet<QString> EventosQuePagamODecimo(db::Transaction& t);
// The thirteenth's contributions and tax of a bond in the thirteenth's
// payroll that read what the year paid of it by the base of their own
// event in a month's payroll (Fontes::decimoRetidoNoAno): its INSS (995's)
// and own regime's (994's) where its switches there have it contribute, its
// income tax (996's) where its switch has it withheld, but where it is
// taken from the INSS row's base instead (`impostoPeloInss`, asked only of
// an event 996's base leaves out).
struct TributosDoDecimo {
    // The regimes (INSS, own) the bond contributed to in the payroll that paid a row.
    std::function<std::pair<bool, bool>(const Lancamento&)> regimes;
    bool irrf = false;
    std::function<bool()> impostoPeloInss;
};
// A row that pays it by an event other than 200 that 205's base leaves
// out, or the base a tax of the bond's thirteenth reads: a 205 the run
// calculates would not take it back, or that tax would read it as paid of
// the thirteenth for none of it, and withhold on the part 200 less 205
// leaves. Left out of a base no tax of his reads, it holds him for nothing.
bool ForaDo205(const Cadastro& c, const Lancamento& l, const TributosDoDecimo& tributos);
// ... in SQL, on a row `f` of the year's payrolls but the thirteenth's, `m`
// the bond's MENSAL row of the payroll that paid it, by the regimes it
// contributed to there, and `d`, his MENSAL row of the thirteenth's
// payroll, by its income-tax switch; binds :ANODECIMO and :PRINCIPAL, his
// person's main bond (SqlVinculoDaPessoa), for whether his income tax is
// taken from the INSS row's base (ForaDoInss).
QString ForaDo205(const QString& f, const QString& m, const QString& d);
// A MENSAL row `m` of the thirteenth's year, its PARAMETROS row `x`, that
// paid the bond while he contributed to no INSS: a person who has one is
// not on the INSS alone, and his thirteenth's income tax is not taken from
// the INSS row's base (Fontes::pessoaSoNoInss).
QString ForaDoInss(const QString& m = QStringLiteral("M"), const QString& x = QStringLiteral("X"));

// A row on `f` of what a payroll paid of the thirteenth (PagaODecimo) or
// took back of it (a 205, DeVoltaDoAno), and its amount signed: the 205 negative; a
// 205 that takes back nothing of the year's counts nothing.
QString PagoDoDecimo(const QString& f = QStringLiteral("F"));
QString ValorPagoDoDecimo(const QString& f = QStringLiteral("F"));

// What a 205 takes back of the year's thirteenth for its taxes: what it
// holds, but for one the run calculated in the thirteenth's payroll being
// calculated (another bond of his, calculated before the one that
// withholds), whose whole take-back counts, what the net bore or not: the
// part it could not bear is named as paid above the due, and the taxes are
// on the due, as the bond's own 205 counts in its own taxes. On F; binds
// :MES and :ANO.
extern const char* const kTomadoPelo205;
// ... as a branch of a CASE over the year's rows on F whose 205s are those
// DeVoltaDoAno selects: " WHEN F.IDEVENTO = '205' THEN -(what it took)".
QString MenosTomadoPelo205();

// A row on `f` of what a payroll paid of the thirteenth or took back of it
// (200 or 205), whatever its kind or amount: a payroll that holds one pays
// a part of the thirteenth, or reckons it.
QString LinhaDoDecimo(const QString& f = QStringLiteral("F"));
// A row on `f` of the thirteenth's payroll that leaves it short of the whole
// thirteenth: a 200 not reckoned whole (its reference is not :INTEIRO, the
// caller binding ReferenciaDecimoInteiro, or its amount is below its base's
// share) or a 205 with an amount.
QString ParteDoDecimo(const QString& f = QStringLiteral("F"));
// A 205 on `f` of the thirteenth's payroll: it takes back what the year
// paid before it, not a deduction of that payroll's net.
QString TomadoNaFolhaDoDecimo(const QString& f = QStringLiteral("F"));

// The thirteenth's contributions and tax: 994 to 996 outside the
// thirteenth's payroll, 997 to 999 in it (the month's rows hold it there).
constexpr bool RetidoDoDecimo(int codigo, bool naFolhaDoDecimo) {
    return naFolhaDoDecimo ? codigo >= 997 && codigo <= 999 : codigo >= 994 && codigo <= 996;
}
// ... in SQL, the thirteenth's payroll's own: "('997', '998', '999')".
QString RetidosNaFolhaDoDecimo();
// ... a row on `f` of the one :EVENTO (994 to 996) names, wherever the year
// holds it: :EVENTO13 (997 to 999) in the thirteenth's payroll. Binds with
// VinculaRetido, from either code.
QString RetidoNoDecimo(const QString& f = QStringLiteral("F"));
void VinculaRetido(db::Statement& st, int codigo);

// What the year's payrolls paid of a bond's thirteenth (every row that pays
// it, PagaODecimo, less what each 205 took back of them, DeVoltaDoAno) and
// withheld on it (994 to 996, and 997 to 999 of the thirteenth's payroll),
// of the payrolls that paid him ("ATIVO").
struct DecimoDaFolha {
    QString mes, ano;                     // the payroll
    Decimal pago = Decimal::fromCents(0);
    std::map<QString, Decimal> retido;    // by event
};
struct DecimoPagoNoAno {
    Decimal pago = Decimal::fromCents(0);
    std::map<QString, Decimal> retido;
    std::vector<DecimoDaFolha> folhas;    // in the order of the payrolls
};
// ... of year `ano`, by bond; `ids` empty for every bond.
std::map<QString, DecimoPagoNoAno> PagoNoAno(db::Transaction& t, const QString& ano, const QStringList& ids = {});

}  // namespace anodecimo


}  // namespace folha
