#pragma once
// One monthly run's part in bringing back what the generation left, and what
// it tells the clerk of the months before and after it (Reposicoes); the
// employee form's save of one employee of the month takes the same part,
// read with his calculation.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "payroll/FolhasDeOutroModo.h"
#include "payroll/PlanoDaReposicao.h"
#include "payroll/VinculosDaPessoa.h"
#include "platform/db/Database.h"

namespace folha {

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

// One monthly run's part: before an employee is calculated, bring back what
// this month's generation left of him, when its reason is gone; after he is
// saved, look at the months after this one. Both in the employee's own
// transaction, so a refused employee keeps his records.
class RepoeDeixados {
public:
    // `mes`, `ano`: the run's monthly period. Reads once which employees'
    // records, here and later, no longer agree with their source months, and
    // which other monthly payrolls hold someone otherwise than they would now.
    // `complementar`: the run is of a complementary payroll of that month
    // (its SEFIP month), which brings nothing back into the month itself;
    // what it charges of the month's instalments lies in its own rows, so
    // every employee with records later is looked at after his save.
    // `pessoa`: only his bonds are read (the employee form's save of one of
    // them), each as the run reads him; null: every employee (the run).
    RepoeDeixados(db::Transaction& leitura, const QString& mes, const QString& ano, QStringList eventosSistema,
                  bool mesComercial, bool complementar = false, const VinculosDaPessoa* pessoa = nullptr);

    // Before he is calculated: writes what comes back into his rows.
    void antes(db::Transaction& t, const QString& id);
    // ... in two halves, for a save whose rows come from elsewhere (the
    // employee form's record, which its calculation brought them back
    // into): the plan, read before his rows are written (nullopt: nothing
    // comes back), and the plan written and named; with `linhas`, his rows
    // written too.
    std::optional<reposicao::Plano> planoAntes(db::Transaction& t, const QString& id);
    void traz(db::Transaction& t, const QString& id, const reposicao::Plano& pl, bool linhas);
    // Whether a later closed month, which paid him, paid or charged in this
    // month's place a row of his that this month holds as well: the last
    // instalment of a posting, or a posting of one month alone, brought
    // back there while this month was not worked.
    bool pagosAdiante(const QString& id) const { return pagosAdiante_.count(id) > 0; }
    // This month pays him after all: those rows go from it, and from its
    // record, so that each is paid or charged once. Their events.
    QStringList retira(db::Transaction& t, const QString& id);
    // ... the rows it takes out, by event and instalment, in order; the
    // first of an event that is there goes.
    std::vector<std::pair<QString, qint64>> aRetirar(const QString& id) const;
    // ... and `retira` for a save whose rows come from elsewhere (the
    // employee form's record): `tirada` says whether the row of an event at
    // an instalment was taken out there; its record goes, and it is named.
    QStringList retira(db::Transaction& t, const QString& id,
                       const std::function<bool(const QString& evento, qint64 prazo)>& tirada);
    // After: what months after this one have to bring back of him, and the
    // other months that hold him otherwise. A later open month that pays him
    // rows this run changed what it brings back or carries (or that follows
    // such a month) can no longer pay them as they stand: it would pay or
    // charge what this month now pays or charges too: it is held until it is
    // run (SustaAteOCalculo), and named.
    void depois(db::Transaction& t, const QString& id);
    // Counted only once his transaction is committed.
    void confirma(const QString& id);
    void descarta(const QString& id);

    const Reposicoes& resultado() const { return r_; }
    // The other monthly payrolls that hold someone otherwise, as read at the start.
    const FolhasDeOutroModo& outras() const { return outras_; }

private:
    // The later monthly payrolls with a record of someone ("MM", "AAAA"), in
    // order; who has records there, and whose records there may bring something.
    std::vector<std::pair<QString, QString>> leAdiante(db::Transaction& leitura,
                                                       std::map<QString, QSet<QString>>& feitos,
                                                       const VinculosDaPessoa* pessoa);
    // What the closed ones among them paid or charged in this month's place.
    void lePagosAdiante(db::Transaction& leitura, const std::vector<std::pair<QString, QString>>& meses,
                        const VinculosDaPessoa* pessoa);
    // The situation here before the run of those with records later.
    void leSituacoes(db::Transaction& leitura, const VinculosDaPessoa* pessoa);

    QString mes_, ano_;
    QStringList sistema_;
    bool complementar_ = false;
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

}  // namespace folha
