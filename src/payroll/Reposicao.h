#pragma once
// What a monthly generation did with an employee's rows, and how a later run
// follows a correction of its source month.
//
// The generation decides by the source month as it stands: whether an
// employee was dismissed before the new month began (then nothing of his is
// carried) and whether each of his instalments was charged there (then it
// goes one step on, or, charged at its last instalment, is not carried). A
// correction made afterwards (a dismissal removed, moved later or earlier, a
// leave added, lengthened or shortened, an instalment charged after all by a
// complementary payroll of that month) changes the reason, but not what the
// generation already did. So the generation records it in
// LANCAMENTOS_DEIXADOS, and the next run of that month, once the source
// month says otherwise, carries it as the generation would carry it now and
// records that instead: undoing the correction undoes this too, nothing is
// charged twice, and a row the clerk changed or deleted in the later month
// since is left as he left it; its record says so from then on, and no
// later correction takes the row up again.
//
// A record holds the employee, the month generated, its source month and:
//   - IDEVENTO empty: every row of his was left behind (dismissed before the
//     month began), or is still to come from an open source month that has
//     them to bring back first;
//   - IDEVENTO an event, I_PRAZO the instalment it was carried at, with or
//     without its step;
//   - IDEVENTO an event, I_PRAZO empty: not carried, its last instalment
//     charged in the source month;
//   - IDEVENTO an event, I_PRAZO -1: the clerk changed or deleted its row
//     here since; it stays as he left it.
//
// A later month waits for its open source month: while the source month
// still has something of his to bring back, the later one brings nothing. A
// closed source month stays as it is; the month after it carries what that
// closed month would hold, had it been brought back, and names it: a row the
// closed month held it charged when it paid him, and one it never held it
// did not, so the month after takes it without its step, though its own
// generation, seeing nothing of it, recorded nothing. A month's records are
// read against its source month as it stands first; only when they no
// longer agree with it does the source month's own record come in, so a run
// reads back no further than a correction reaches.
//
// A closed later month that charged a last instalment (or paid a posting of
// one month) in the place of a month not worked keeps it; once that month
// is worked after all, its run leaves that row out, so that it is paid once.
//
// A month that begins after the dismissal date takes nothing back, whatever
// its records say and in whatever order the correction and the runs come:
// its generation would carry nothing of his. Its records stay as they are,
// so that the dismissal removed or moved on, they agree again with what the
// month before it charges. Nothing is recorded in a closed month either: it
// stays as it is, records and all.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Database.h"

namespace folha {

struct Instantaneo;
struct Lancamento;
struct Periodo;

// A bond a monthly payroll holds until its run calculates him: his period
// row pays nothing (totals 0,00, no days worked recorded, as a generation
// leaves it) and, where his calculation gives the situation (an admission
// date), is "SUSTADO", so that no bank file, payslip or return pays or
// declares him there meanwhile; one without keeps the clerk's, which no
// calculation changes. Its rows stay as they are, for the run to calculate
// him as usual. `soPago`: only a row that pays him ("ATIVO"). Whether it
// held him.
bool SustaAteOCalculo(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, bool soPago);

// The FINANCEIRO columns a monthly generation carries, in the order it
// copies them.
QStringList ColunasCopiadasFinanceiro();

// "IDSERVIDOR|IDEVENTO" of every row with an amount that a complementary
// payroll of the month (a period above "13" whose SEFIP month is it) holds:
// an instalment charged there is charged.
QSet<QString> CobradosEmComplementar(db::Transaction& t, const QString& mes, const QString& ano);

// Whether the generation records what it did with a posting of the source
// month: an instalment, carried at its step or without it, or not carried
// once its last instalment was charged. A system event's row that the
// calculation wrote it rebuilds by itself: only its step not taken is
// recorded. One the clerk typed (`automatica` "N") is his like any other.
bool RegistraParcela(const QString& evento, const QString& automatica, qint64 prazo, qint64 prazoT, bool cobrado,
                     const QStringList& sistema);

// The generation's side, in its own transaction.
class RegistroDeixados {
public:
    RegistroDeixados(db::Transaction& t, const QString& mes, const QString& ano, const QString& mesOrigem,
                     const QString& anoOrigem);
    // A period generated anew: what an earlier generation of it recorded no longer holds.
    void apagaAnteriores();
    // Every row of his left behind, or to come from the source month once it has brought them back.
    void servidor(const QString& id);
    // Carried at `prazo`.
    void parcela(const QString& id, const QString& evento, qint64 prazo);
    // Not carried: its last instalment charged in the source month.
    void quitada(const QString& id, const QString& evento);

private:
    void grava(const QString& id, const QString& evento, const db::Value& prazo);
    db::Transaction& t_;
    QString mes_, ano_, mesOrigem_, anoOrigem_;
    bool novo_ = false;
    std::unique_ptr<db::Statement> grava_;  // prepared at the first record, for the generation's many
};

// What a monthly generation takes of its source month besides its rows.
struct OrigemDaGeracao {
    struct Linha {
        QString evento, automatica;
        qint64 prazo = 0, prazoT = 0;  // empty counts as 0
        std::vector<db::Value> valores;  // in the order of ColunasCopiadasFinanceiro()
        // Held by the closed month as it stands. One it never held (its
        // generation did not carry it) it never charged either, worked or
        // not: the new month carries it without its step.
        bool tida = true;
        // Left out of that month, its net not bearing it: not charged.
        bool naoCobrada = false;
    };
    struct Corrigido {
        // His rows as the closed source month would hold them.
        std::vector<Linha> linhas;
        // "00000005 (114; 751 3/10)": what they bring to the new month, and
        // what the closed month keeps without, named as a run names them.
        QString trazido, fechada;
    };
    // Employees whose rows come from the closed source month as it would
    // stand, had what its own generation left behind been brought back.
    std::map<QString, Corrigido> corrigidos;
    // Employees whose rows the open source month (or the month before a
    // closed one) has still to bring back: the new month takes them after it.
    QSet<QString> aguardam;
};
OrigemDaGeracao LeOrigemDaGeracao(db::Transaction& t, const QString& mes, const QString& ano,
                                  const QStringList& eventosSistema);

// What the run of one month brought back, waits for, or found in months after it.
struct Reposicoes {
    // "00000005 (114; 281; 751 3/10)": brought back by this run.
    QStringList trazidos;
    // Employees whose rows wait for the source month to be calculated first.
    QStringList aguardando;
    QString mesAguardado;  // "04/2019"
    // Later open monthly payrolls with something of an employee of this run
    // to bring back, or that hold him otherwise than their calculation would
    // now (FolhasDeOutroModo): "AAAAMM" (so they come in order) -> employees.
    std::map<QString, QStringList> posteriores;
    // Earlier open monthly payrolls that hold an employee of this run
    // otherwise than their calculation would now: "AAAAMM" -> employees.
    std::map<QString, QStringList> anteriores;
    // Closed monthly payrolls that keep what their generation left:
    // "AAAAMM" -> "00000005 (114; 281; 751 3/10)".
    std::map<QString, QStringList> fechadas;
    // Closed monthly payrolls that did not pay an employee of this run,
    // though they would pay him now (a dismissal removed or moved on, a
    // leave shortened): "AAAAMM" -> employees.
    std::map<QString, QStringList> fechadasSemPagar;
    // Rows this month pays after all, taken out of it because a later
    // closed month already paid or charged them in its place: "AAAAMM" of
    // that month -> "00000005 (300 1/1; 752 4/4)".
    std::map<QString, QStringList> retirados;
    // Later open monthly payrolls that paid an employee of this run rows
    // that this run changed what they bring back or carry, now held until
    // they are calculated again (SustaAteOCalculo): "AAAAMM" -> employees.
    std::map<QString, QStringList> sustados;
};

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
// their leaves.
FolhasDeOutroModo LeFolhasDeOutroModo(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial);
// One employee as his record stands now, saved or not (the employee
// form's): the open monthly payrolls other than `mes`/`ano` that hold him
// otherwise, "AAAAMM" in order.
QStringList AbertasDeOutroModo(db::Transaction& t, const QString& mes, const QString& ano, bool mesComercial,
                               const Instantaneo& s);

// One monthly run's part: before an employee is calculated, bring back what
// this month's generation left of him, when its reason is gone; after he is
// saved, look at the months after this one. Both in the employee's own
// transaction, so a refused employee keeps his records.
class RepoeDeixados {
public:
    // `mes`, `ano`: the run's monthly period. Reads once which employees'
    // records, here and later, no longer agree with their source months, and
    // which other monthly payrolls hold someone otherwise than they would now.
    RepoeDeixados(db::Transaction& leitura, const QString& mes, const QString& ano, QStringList eventosSistema,
                  bool mesComercial, bool sustaAdiante = true);

    // Before he is calculated: writes what comes back into his rows.
    void antes(db::Transaction& t, const QString& id);
    // Whether a later closed month, which paid him, paid or charged in this
    // month's place a row of his that this month holds as well: the last
    // instalment of a posting, or a posting of one month alone, brought
    // back there while this month was not worked.
    bool pagosAdiante(const QString& id) const { return pagosAdiante_.count(id) > 0; }
    // This month pays him after all: those rows go from it, and from its
    // record, so that each is paid or charged once. Their events.
    QStringList retira(db::Transaction& t, const QString& id);
    // After: what months after this one have to bring back of him, and the
    // other months that hold him otherwise. A later open month that pays him
    // rows this run changed what it brings back or carries (or that follows
    // such a month) can no longer pay them as they stand: it would pay or
    // charge what this month now pays or charges too. Unless `sustaAdiante`
    // is off, it is held until it is run (SustaAteOCalculo) and named.
    void depois(db::Transaction& t, const QString& id);
    // Counted only once his transaction is committed.
    void confirma(const QString& id);
    void descarta(const QString& id);

    const Reposicoes& resultado() const { return r_; }
    // The other monthly payrolls that hold someone otherwise, as read at the start.
    const FolhasDeOutroModo& outras() const { return outras_; }

private:
    QString mes_, ano_;
    QStringList sistema_;
    bool sustaAdiante_ = true;
    // Employees whose records here may bring something; those with records
    // in later months, and those whose records there may; their situation
    // here before the run.
    QSet<QString> aqui_, comAdiante_, adiante_;
    QHash<QString, QString> situacoes_;
    // The other monthly payrolls that hold him otherwise than they would now.
    FolhasDeOutroModo outras_;
    struct PagoAdiante {
        QString evento, mes;  // mes: "AAAAMM" of the closed month
        qint64 prazo = 0, prazoT = 0;
    };
    std::map<QString, std::vector<PagoAdiante>> pagosAdiante_;
    // His situation after the run, read in the transaction that saves him: prepared once for the run.
    std::unique_ptr<db::Statement> situacao_;
    const db::Transaction* situacaoEm_ = nullptr;
    Reposicoes r_;
    struct Pendente {
        QString trazido, aguarda, mesAguardado;
        std::vector<std::pair<QString, QString>> posteriores, anteriores, fechadas, retirados,
            fechadasSemPagar, sustados;  // month, entry
    };
    std::map<QString, Pendente> pendentes_;
};

// A complementary payroll that charges an instalment of its SEFIP month, or
// no longer charges it, changes what the monthly payrolls generated after
// that month are to carry: those the employees it calculated (`quem`) have
// something in to bring back now, named as a monthly run names them.
Reposicoes SeguintesDaComplementar(db::Transaction& t, const QString& mesSefip, const QString& anoSefip,
                                   const QStringList& eventosSistema, const QStringList& quem, bool mesComercial);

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
SeguinteSemRegistro LeSeguinteSemRegistro(db::Transaction& t, const QString& mes, const QString& ano);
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
struct DestinoDosNaoPagos {
    QStringList naoPagos, levados, naoCobrados, outroValor;
};
// `mesSeguinte`: "MM/AAAA" of the month that charges what this one leaves
// (the next one, or past the closed months after it, the first open one);
// empty for a payroll no generation carries on. In his own transaction,
// once he is saved.
DestinoDosNaoPagos DestinoDosNaoPagosDoMes(db::Transaction& t, const QString& id, const Periodo& p,
                                          const QString& mesSeguinte, const std::vector<Lancamento>& naoPagos,
                                          const std::vector<Lancamento>& levados, const QStringList& eventosSistema);

}  // namespace folha
