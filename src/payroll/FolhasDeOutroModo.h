#pragma once
// The monthly payrolls that hold an employee otherwise than their calculation
// would now, after a dismissal or a leave is corrected, and what waits for them.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "payroll/VinculosDaPessoa.h"
#include "platform/db/Database.h"

namespace folha {

struct Instantaneo;
struct Periodo;

// Whether the month of `p` pays him under his record as it stands: a day
// worked, or the dismissal month that pays the rescission's thirteenth posted
// into it (DecimoDaRescisao); without an admission date, the situation the
// clerk gave. A month that does not pays and charges nothing and brings
// nothing back, whatever the months before it hold.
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
// paid). Such a payroll holds the person, every bond of his it pays, until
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
std::vector<FolhaSustada> FolhasSustadas(db::Transaction& t, const QString& ano, const QString& ate = {},
                                         const VinculosDaPessoa* pessoa = nullptr);
// "Atenção, servidores sustados nesta folha, sem nada pago, até que se
// calculem as folhas do ano ...: 06/2019 (00000005). ..."
QString MensagemSustadosAteAnteriores(const QStringList& entradas);

// One employee as his record stands now, saved or not (the employee
// form's): the open monthly payrolls other than `mes`/`ano` that hold him
// otherwise, "AAAAMM" in order.
QStringList AbertasDeOutroModo(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial,
                               const Instantaneo& s);

}  // namespace folha
