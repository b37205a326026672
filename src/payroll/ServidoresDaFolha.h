#pragma once
// Who a run calculates and in which order, and what all of them share, read
// once before the first: the registry of events, the bonds that withhold in
// another's place, and what brings back the rows a generation left behind.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/OpcoesFolha.h"
#include "payroll/Reposicao.h"
#include "payroll/VinculosDaPessoa.h"

namespace db {
class Connection;
class Transaction;
}

namespace folha {

// An employee of the run. `vinculoPrincipal`: his person's main bond, as
// PrincipalDaPessoa() gathers it; `deOutroCpf`: the main bond he names when
// it has another CPF, `deSecundario` when it names a main bond itself (he is
// then a person of his own).
struct Quem {
    QString id, vinculoPrincipal, origemPensao, deOutroCpf, deSecundario;
    bool temPeriodo = false;
};

// His person, by its main bond.
QString GrupoDe(const Quem& q);

// Shared by every employee, read once: the registry of events with its
// links, who is to be calculated in which order, and the year the
// thirteenth salary scans. Each employee's own rows are read at his turn.
struct ComumDaFolha {
    Cadastro cadastro;
    std::vector<Quem> servidores;            // in the order they are calculated
    QHash<QString, int> etapas;              // by main bond, the pass of the run (none: the first)
    QHash<QString, std::vector<Lancamento>> ano;
    QSet<QString> comSegundoVinculo, substitutoInss, substitutoIrrf, naoRetemInss, naoRetemIrrf;
    // By main bond, of every person of more than one bond: his bonds (PessoasDeVarios).
    QHash<QString, QStringList> vinculosDaPessoa;
    QHash<QString, QStringList> comDecimo;   // by main bond: his bonds the payroll pays a thirteenth
    QHash<QString, QStringList> comRescisao;  // ... a rescission's thirteenth
    std::unique_ptr<RepoeDeixados> repoe;
    // A complementary payroll: what looks at the monthly payrolls after its
    // SEFIP month for each employee it saves (SeguintesDaComplementar).
    std::unique_ptr<RepoeDeixados> seguintes;
    QSet<QString> decimoParcial;  // held by an open thirteenth's payroll of the year other than whole
    // The thirteenth's payroll, or a complementary payroll that pays or takes
    // back a thirteenth: the persons it holds until an earlier month is run,
    // by main bond, that month (AguardamNoDecimo).
    QHash<QString, QString> aguardamNoDecimo;
    SeguinteSemRegistro seguinteSemRegistro;  // the next month, if generated before the records existed

    int etapa(const Quem& q) const { return etapas.value(GrupoDe(q)); }
    // Whatever looks at the months after this payroll once an employee is
    // saved, in his transaction: a monthly run's, a complementary's, or none.
    RepoeDeixados* adiante() const { return repoe ? repoe.get() : seguintes.get(); }
    // What his other bonds decide of his calculation: his person's main
    // bond, which of his person's bonds withholds his taxes, and what the
    // others are paid.
    void daPessoa(db::Transaction& t, const Quem& q, Instantaneo& s) const;
};

// `grupos`: when given, only the persons of those main bonds (their main
// bond and every bond naming it), and those their alimony pays, are
// calculated. `decimoParcial`: whether to read whom an open thirteenth's
// payroll of the year holds other than whole, for the caller to calculate it
// again after this run.
ComumDaFolha LeComumDaFolha(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p,
                            const QSet<QString>* grupos, bool decimoParcial);
// ... of the bonds of one person alone (`pessoa`), read in `t`, where the
// employee form's save wrote what the clerk typed: the run's turn for him in
// that save. Not the beneficiaries of his alimony, which the save names.
ComumDaFolha LeComumDaPessoaNaFolha(db::Transaction& t, const OpcoesFolha& o, const Periodo& p,
                                    const VinculosDaPessoa& pessoa);

}  // namespace folha
