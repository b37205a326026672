#pragma once
// What a monthly generation left behind, and how a later run brings it back.
//
// The generation decides two things by the source month as it stands: whether
// an employee was dismissed before the new month began (then nothing of his
// is carried) and whether his instalments were charged there (then they go
// one step on). A correction made afterwards (a dismissal removed or moved
// later, a leave shortened, an instalment charged after all by a
// complementary payroll of that month) undoes the reason, but not what the
// generation already did. So the generation records what it left behind in
// LANCAMENTOS_DEIXADOS, and the next run of that month, once the reason is
// gone, carries it as the generation would carry it now and clears the
// record: nothing comes twice, and a row the clerk changed or deleted in the
// later month since is left as he left it.
//
// A record holds the employee, the month generated, its source month and:
//   - IDEVENTO empty: every row of his was left behind (dismissed before the
//     month began);
//   - IDEVENTO an event: its instalment was carried at I_PRAZO, without the
//     step of a month not charged.
//
// A later month waits for its source month: while the source month still has
// something of his to bring back, the later one brings nothing and says so. A
// closed source month stays as it is; the month after it carries what that
// closed month would hold, had it been brought back, and names it.
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace db {
class Transaction;
}

namespace folha {

// The FINANCEIRO columns a monthly generation carries, in the order it
// copies them.
QStringList ColunasCopiadasFinanceiro();

// "IDSERVIDOR|IDEVENTO" of every row with an amount that a complementary
// payroll of the month (a period above "13" whose SEFIP month is it) holds:
// an instalment charged there is charged.
QSet<QString> CobradosEmComplementar(db::Transaction& t, const QString& mes, const QString& ano);

// The generation's side, in its own transaction.
class RegistroDeixados {
public:
    RegistroDeixados(db::Transaction& t, const QString& mes, const QString& ano, const QString& mesOrigem,
                     const QString& anoOrigem);
    // A period generated anew: what an earlier generation of it recorded no longer holds.
    void apagaAnteriores();
    // Every row of his left behind.
    void servidor(const QString& id);
    // Carried at `prazo`, the instalment not charged in the source month.
    void parcela(const QString& id, const QString& evento, qint64 prazo);

private:
    db::Transaction& t_;
    QString mes_, ano_, mesOrigem_, anoOrigem_;
};

// What the run of one month brought back, waits for, or found in months after it.
struct Reposicoes {
    // "00000005 (114; 281; 751 3/10)": brought back by this run.
    QStringList trazidos;
    // Employees whose rows wait for the source month to be calculated first.
    QStringList aguardando;
    QString mesAguardado;  // "04/2019"
    // Later open monthly payrolls with something of an employee of this run
    // to bring back: "AAAAMM" (so they come in order) -> employees.
    std::map<QString, QStringList> posteriores;
    // Closed monthly payrolls that keep what their generation left:
    // "AAAAMM" -> "00000005 (114; 281; 751 3/10)".
    std::map<QString, QStringList> fechadas;
};

// One monthly run's part: before an employee is calculated, bring back what
// this month's generation left of him, when its reason is gone; after he is
// saved, look at the months after this one. Both in the employee's own
// transaction, so a refused employee keeps his records.
class RepoeDeixados {
public:
    // `mes`, `ano`: the run's monthly period. Reads which employees have
    // records, here and later, once.
    RepoeDeixados(db::Transaction& leitura, const QString& mes, const QString& ano, QStringList eventosSistema);

    // Before he is calculated: writes what comes back into his rows.
    void antes(db::Transaction& t, const QString& id);
    // After: what months after this one have to bring back of him.
    void depois(db::Transaction& t, const QString& id);
    // Counted only once his transaction is committed.
    void confirma(const QString& id);
    void descarta(const QString& id);

    const Reposicoes& resultado() const { return r_; }

private:
    QString mes_, ano_;
    QStringList sistema_;
    QSet<QString> aqui_, adiante_;
    Reposicoes r_;
    struct Pendente {
        QString trazido, aguarda, mesAguardado;
        std::vector<std::pair<QString, QString>> posteriores, fechadas;  // month, entry
    };
    std::map<QString, Pendente> pendentes_;
};

}  // namespace folha
