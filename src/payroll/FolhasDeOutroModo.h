#pragma once
// Months held in order. Once a dismissal or a leave is corrected, the monthly
// payrolls run before hold an employee otherwise than their calculation would
// now, and what depends on them waits until they are run, in the order of the
// months: a later month leaves his person as he is, the thirteenth's payroll
// and a complementary one that pays a thirteenth hold him "SUSTADO", and
// "Parâmetros" does not close a payroll that still holds someone so. This unit
// owns that rule whole: which months hold whom and whom they hold back, whether
// a month pays a bond at all (PagaOMes), the hold written on a period row
// (SustaAteOCalculo, and Sustado on the employee form), what the clerk is told
// of it, and the refusal to close (RecusaDeFechamentoDaFolha).
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "payroll/VinculosDaPessoa.h"
#include "platform/db/Database.h"
#include "rules/Periodos.h"

namespace folha {

struct Alteracoes;
struct Instantaneo;
struct Periodo;

// Whether the month of `p` pays him under his record as it stands: a day
// worked, or the dismissal month that pays the rescission's thirteenth posted
// into it, as the calculation decides it (ComoOMesOPaga); without an admission
// date, the situation the clerk gave. A month that does not pays and charges
// nothing and brings nothing back, whatever the months before it hold, and
// is held for none of them.
bool PagaOMes(const Instantaneo& s, const Periodo& p);

// The worked days the calculation of a monthly payroll counts for him
// (DiasDoMes, on the period's date), as it records them on the period row;
// none for a complementary or the thirteenth's payroll, or without an
// admission date.
std::optional<int> DiasTrabalhadosDaFolha(const Instantaneo& s, const Periodo& p);

// The monthly payrolls other than one month whose period row holds an
// employee otherwise than their calculation would now, once a dismissal is
// typed, moved or removed or a leave changed: paid where he is now not
// worked, unpaid where he now is, or paid for other worked days than its
// last calculation counted (recorded on the period row; for a row no
// calculation recorded them on, than its salary row shows). A dismissal
// month without a day worked, then and now, that holds the rescission's
// thirteenth pays him or not as its calculation's amounts decided: so it
// holds him as it would now. The open ones, earlier and later alike, are to be
// calculated: whichever month the correction touches is run first, it
// names the others. A closed one stays as it is; a later closed one that
// did not pay him though it would now is named, as the clerk has it to
// settle.
struct FolhasDeOutroModo {
    QHash<QString, QStringList> abertas;           // his: "AAAAMM", in order
    QHash<QString, QStringList> fechadasSemPagar;  // his: "AAAAMM", in order
};
// The first open monthly payroll before `mes`/`ano` that holds one of a
// person's bonds otherwise: "AAAAMM", or empty. Until it is run, and each
// month its run names after it, a run of `mes`/`ano` (or the employee form's
// save logged into it) leaves each bond of that person that `mes`/`ano` pays
// under his record (PagaOMes) as it is: what it would bring back or charge
// against that month as it stands, that month, once run, pays or charges
// itself, so that both would. The person, since his taxes are reckoned over
// all his bonds; a bond the month does not pay brings nothing back and
// charges nothing, and is calculated as usual. A closed month is none of
// these: it stays as it is. A month run since holds him as it would now,
// and so holds no one back.
QString PrimeiraAnteriorDeOutroModo(const FolhasDeOutroModo& outras, const QStringList& vinculos, const QString& mes,
                                    const QString& ano);
// ... for every person of `vinculos` (his main bond -> his bonds): by main
// bond, that month, for those it holds back.
QHash<QString, QString> AguardaAnteriores(const FolhasDeOutroModo& outras, const QHash<QString, QStringList>& vinculos,
                                          const QString& mes, const QString& ano);
// Every employee as stored, for a run of `mes`/`ano`: one statement over
// the other monthly payrolls, reading only the period rows a correction can
// have left otherwise (unpaid, or paid while a dismissal, an admission or a
// leave falls in the month, or for fewer days than it has), and one for
// their leaves. `pessoa`: his bonds alone, each as read with everyone.
FolhasDeOutroModo LeFolhasDeOutroModo(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial,
                                      const VinculosDaPessoa* pessoa = nullptr);
// The employees the open monthly payroll `mes`/`ano` holds otherwise than
// its calculation would now (a correction typed since it was run, or a run
// of an earlier month that held him there until it is run): closed as it
// stands, it would keep that for good, and no later run names it. In order.
QStringList ACalcularAntesDeFechar(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial);
// Why "Parâmetros" may not close the payroll `mes`/`ano` as it stands, or
// empty: a monthly payroll that holds someone otherwise than its calculation
// would now (ACalcularAntesDeFechar), the thirteenth's payroll or a
// complementary payroll that holds, or would hold, someone until a month of
// the year is run (AguardamNoDecimo).
QString RecusaDeFechamentoDaFolha(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial);
// The open monthly payrolls of the years `ano` to `ate` ("AAAA"; `ate`
// empty: `ano` alone) that hold someone otherwise than their calculation
// would now, each month as ACalcularAntesDeFechar reads it, and whom:
// "AAAAMM" -> employees, in order. Their period rows pay him otherwise
// (often "SUSTADO" at 0,00), and a return, which reads the rows that pay,
// declares him there as they stand.
std::map<QString, QStringList> AnoDeOutroModo(db::Transaction& t, const QString& ano, bool mesComercial,
                                              const QString& ate = {}, const VinculosDaPessoa* pessoa = nullptr);
// A return written while such months of its years hold someone (those of
// AnoDeOutroModo, in order): "Atenção, folhas que não pagam servidores como
// o seu cálculo agora pede, e que este arquivo declara como estão:
// 06/2019 (00000005); 07/2019 (00000005). Calcule-as e gere o arquivo outra vez."
QString MensagemAnoDeOutroModo(const std::map<QString, QStringList>& meses);
// "Atenção, servidores que esta folha não paga como a sua demissão, o seu
// afastamento ou o cálculo de uma folha anterior agora pede: 00000005.
// Calcule-a antes de fechá-la, ..."
QString MensagemACalcularAntesDeFechar(const QStringList& servidores);
// The thirteenth's payroll of a year, and a complementary payroll that pays
// or takes back a thirteenth (a row of 200 or 205 of one of a person's
// bonds), reckon the thirteenth over the year's months up to the one they
// stand for: while an open monthly payroll of those holds one of the
// person's bonds otherwise than its calculation would now, and pays him, or
// once run will pay him, a thirteenth there (a 200, or the birth month's its
// row asks for), what that month pays of it is not known, and the thirteenth
// would be paid, or taken back, twice (the year's reads take only months that
// paid); while it holds him with nothing paid ("SUSTADO"), what it gives the
// thirteenth's base (the newest salary, the twelfths of the averages) is not
// known either, and the thirteenth would come out short. Such a payroll holds the person, every bond of his it pays, until
// that month is run: nothing paid, "SUSTADO" (SustaAteOCalculo). By main
// bond, the first such month ("AAAAMM"); `pessoa`, when given: that person
// alone, and `naTela` his bond on the employee form, its record and rows as
// on screen. Empty for a monthly payroll.
QHash<QString, QString> AguardamNoDecimo(db::Transaction& t, const Periodo& p, bool mesComercial,
                                         const VinculosDaPessoa* pessoa = nullptr, const Instantaneo* naTela = nullptr);
// Of the persons `grupos` (main bonds; none given: every one), those the
// payroll `mes`/`ano` (the thirteenth's, or a complementary one with a 200 or
// 205 of theirs) holds "SUSTADO": once the month it waited for is run, it is
// to be run again. The thirteenth's payroll leaves no one so otherwise (a
// leave over its month pays the year served), and a complementary payroll
// with a thirteenth of his pays him.
QSet<QString> SustadosNaFolha(db::Transaction& t, const QString& mes, const QString& ano,
                              const QSet<QString>* grupos = nullptr, const VinculosDaPessoa* pessoa = nullptr);
// The open payrolls above "12" whose SEFIP month falls in the years `ano` to
// `ate` (empty: `ano` alone) that hold someone so (SustadosNaFolha), in the
// order of their months: the thirteenth's payroll of the year, and the
// complementary payrolls that pay or take back a thirteenth, to be run again.
struct FolhaSustada {
    QString mes, ano, mesSefip, anoSefip;
    QSet<QString> pessoas;   // main bonds
};
// `grupos`: only those persons (by main bond) are looked for.
std::vector<FolhaSustada> FolhasSustadas(db::Transaction& t, const QString& ano, const QString& ate = {},
                                         const VinculosDaPessoa* pessoa = nullptr,
                                         const QSet<QString>* grupos = nullptr);
// "Atenção, servidores sustados nesta folha, sem nada pago, até que se
// calculem as folhas do ano ...: 06/2019 (00000005). ..."
QString MensagemSustadosAteAnteriores(const QStringList& entradas);

// One employee as his record stands now, saved or not (the employee
// form's): the open monthly payrolls other than `mes`/`ano` that hold him
// otherwise, "AAAAMM" in order.
QStringList AbertasDeOutroModo(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial,
                               const Instantaneo& s);

// ---------------------------------------------------------------- the hold

// A bond a monthly payroll holds until its run calculates him: his period
// row pays nothing (totals 0,00, no days worked recorded, as a generation
// leaves it) and, where his calculation gives the situation (an admission
// date), is "SUSTADO", so that no bank file, payslip or return pays or
// declares him there meanwhile; one without keeps the clerk's, which no
// calculation changes. Its rows stay as they are, for the run to calculate
// him as usual. `soPago`: only a row that pays him ("ATIVO"). Whether it
// held him. The run, the generation and the employee form's save of an
// earlier month hold him so; the form's calculation of this month, Sustado.
bool SustaAteOCalculo(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, bool soPago);

// SustaAteOCalculo refused because another station holds the period row it
// would hold: the engine's refusal, with that row named, for a save of
// another month to tell the clerk which row it was
// (MensagemFolhaDoServidorEmUso).
class FolhaDoServidorEmUso : public db::DbError {
public:
    FolhaDoServidorEmUso(const db::DbError& causa, QString servidor, QString mesDaFolha, QString anoDaFolha)
        : db::DbError(causa), id(std::move(servidor)), mes(std::move(mesDaFolha)), ano(std::move(anoDaFolha)) {}
    QString id, mes, ano;
};

// ---------------------------------------------------------------- what the clerk is told

// The period row `mes`/`ano` of employee `id`, another month's than the one
// being saved, held by another station: "Atenção, a folha 07/2019 do
// servidor 00000005 está em uso em outra estação; nada foi gravado. Tente
// novamente."
QString MensagemFolhaDoServidorEmUso(const QString& mes, const QString& ano, const QString& id);

// The run's report. The persons a month leaves as they were until the earlier
// months that hold them are run: "Atenção, servidores não calculados nesta
// folha, que ficam como estavam até que se calculem as folhas anteriores, ...".
QString MensagemAguardamAnteriores(const QStringList& entradas);
// ... those the payrolls it calculated again in its wake held
// ("13/2019 07/2019 (00000005)"): "Atenção, folhas calculadas outra vez em
// seguida que sustaram servidores desta folha, ...".
QString MensagemSustadosNasOutras(const QStringList& entradas);
// ... the payrolls that held its employees until it was run, to be run again:
// "Atenção, folhas que sustaram servidores desta folha até que ela fosse
// calculada, ...".
QString MensagemFolhasQueAguardavam(const QStringList& folhas);
// ... the earlier open months that hold its employees otherwise: "Atenção,
// folhas anteriores, abertas, que não pagam servidores desta folha como a sua
// demissão ou afastamento agora pede: ...".
QString MensagemAnterioresDeOutroModo(const QStringList& folhas);
// The later months a run or a save held until they are calculated again,
// "AAAAMM" -> employees: "07/2019 (00000005)", in order.
QStringList SustadosAdiante(const std::map<QString, QStringList>& sustados);
// "Atenção, servidores sustados nas folhas seguintes, sem nada pago, até que
// elas sejam calculadas outra vez, ...: 07/2019 (00000005)."
QString MensagemSustadosAdiante(const QStringList& sustados);

// When payrolls of the year held him until this one was run: "Atenção,
// as folhas 13/2019 sustaram este servidor até que esta folha fosse
// calculada, ...: depois de gravá-lo, calcule-as outra vez."
QString MensagemFolhasQueOAguardavam(const QStringList& folhas);

}  // namespace folha
