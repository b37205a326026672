#pragma once
// Who a person is: the bonds a main bond gathers by "Vínculo Principal"
// under one CPF. The run, the thirteenth, the alimony and the employee
// form's save take the person from here.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "employees/RegrasServidores.h"
#include "platform/db/Database.h"

namespace folha {

// The columns servidores::PrincipalDaPessoa() reads of a bond S of
// SERVIDORES and the main bond it names: S.VINCULO_PRINCIPAL, S.CPF, and that
// bond's IDSERVIDOR, CPF and VINCULO_PRINCIPAL (null where it names none, or
// none saved), in that order. A bond naming itself names no main bond: he is
// his person's. The main bond is looked up only where one is named: joined,
// it was looked up for every row of a body, most of which name none.
inline constexpr const char* kColunasDaPessoa =
    "CASE WHEN TRIM(S.VINCULO_PRINCIPAL) = TRIM(S.IDSERVIDOR) THEN NULL ELSE S.VINCULO_PRINCIPAL END, S.CPF,"
    " CASE WHEN S.VINCULO_PRINCIPAL IS NULL THEN NULL ELSE (SELECT P.IDSERVIDOR FROM SERVIDORES P"
    " WHERE P.IDSERVIDOR = S.VINCULO_PRINCIPAL AND P.IDSERVIDOR <> S.IDSERVIDOR) END,"
    " CASE WHEN S.VINCULO_PRINCIPAL IS NULL THEN NULL ELSE (SELECT P.CPF FROM SERVIDORES P"
    " WHERE P.IDSERVIDOR = S.VINCULO_PRINCIPAL AND P.IDSERVIDOR <> S.IDSERVIDOR) END,"
    " CASE WHEN S.VINCULO_PRINCIPAL IS NULL THEN NULL ELSE (SELECT P.VINCULO_PRINCIPAL FROM SERVIDORES P"
    " WHERE P.IDSERVIDOR = S.VINCULO_PRINCIPAL AND P.IDSERVIDOR <> S.IDSERVIDOR) END";
inline constexpr int kQuantasColunasDaPessoa = 5;
// The main bond that gathers the person of the row a statement stands on
// (servidores::PrincipalDaPessoa: the one it names when of its CPF and a
// main bond itself), those columns from `primeira` (1-based) on.
QString PrincipalDaPessoa(const db::Statement& s, int primeira);
// ... and why it is a person of his own when it names one that does not gather it.
servidores::AParte VinculoAParte(const db::Statement& s, int primeira);

// The CPF and main bond of the bond a row names as its main bond, read by
// key; none where the registry has no such bond. The run's read of the body
// looks it up among the rows it read, and reads by key only one outside them.
std::optional<servidores::Nomeado> LeNomeado(db::Transaction& t, const QString& nomeado);

// The digits of a CPF column as the person's rule compares them
// (servidores::VinculoAParte): the mask's points and hyphen, slashes and blanks dropped.
QString SqlDigitosDoCpf(const QString& coluna);
// A read that gathers a person's bonds in SQL, S being SERVIDORES: the bonds
// whose person's main bond is bound to :PRINCIPAL, by the same rule
// (servidores::VinculoAParte): the main bond, and the bonds naming it of its
// CPF while it names no main bond itself. Where the person can be taken
// from VinculosDaPessoa, a read takes it from there instead.
QString SqlVinculoDaPessoa();

// The bonds of one person: his main bond and every bond naming it
// (VINCULO_PRINCIPAL). A read the run makes of every employee, given them,
// takes their rows alone, and gives for each of them what it gives him read
// with everyone else: each employee's part of those reads stands on his own
// rows.
struct VinculosDaPessoa {
    QStringList ids;
};

// Every person of more than one bond, by main bond: his bonds, the main
// bond first, then the others by registration. `principais`: each bond's
// main bond as PrincipalDaPessoa() gives it, by bond.
QHash<QString, QStringList> PessoasDeVarios(const QHash<QString, QString>& principais);

// " AND <coluna> IN (:VINCULO_1, ...)", appended to a statement the run
// makes of every employee; nothing without a person (`pessoa` null: the run).
QString FiltroDaPessoa(const VinculosDaPessoa* pessoa, const char* coluna);
// Binds the markers FiltroDaPessoa() appended.
void VinculaPessoa(db::Statement& s, const VinculosDaPessoa* pessoa);

// `id`, saved or not, and the saved bonds of his person, whose main bond is
// `principal` (empty: he is it), as the employee form has him. Read by key.
VinculosDaPessoa LeVinculosDaPessoa(db::Transaction& t, const QString& id, const QString& principal);

}  // namespace folha
