#pragma once
// The monthly payrolls that hold an employee otherwise than their calculation
// would now, after a dismissal or a leave is corrected, and what waits for them.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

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
// "Atenção, servidores que esta folha não paga como a sua demissão, o seu
// afastamento ou o cálculo de uma folha anterior agora pede: 00000005.
// Calcule-a antes de fechá-la, ..."
QString MensagemACalcularAntesDeFechar(const QStringList& servidores);
// One employee as his record stands now, saved or not (the employee
// form's): the open monthly payrolls other than `mes`/`ano` that hold him
// otherwise, "AAAAMM" in order.
QStringList AbertasDeOutroModo(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial,
                               const Instantaneo& s);

}  // namespace folha
