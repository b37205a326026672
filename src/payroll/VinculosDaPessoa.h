#pragma once
// The bonds of one person, to which the reads a monthly run makes of the
// whole payroll are limited when the employee form saves one of them.
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

namespace folha {

// The bonds of one person: his main bond and every bond naming it
// (VINCULO_PRINCIPAL). A read the run makes of every employee, given them,
// takes their rows alone, and gives for each of them what it gives him read
// with everyone else: each employee's part of those reads stands on his own
// rows.
struct VinculosDaPessoa {
    QStringList ids;
};

// " AND <coluna> IN (:VINCULO_1, ...)", appended to a statement the run
// makes of every employee; nothing without a person (`pessoa` null: the run).
QString FiltroDaPessoa(const VinculosDaPessoa* pessoa, const char* coluna);
// Binds the markers FiltroDaPessoa() appended.
void VinculaPessoa(db::Statement& s, const VinculosDaPessoa* pessoa);

// `id`, saved or not, and the saved bonds of his person, whose main bond is
// `principal` (empty: he is it), as the employee form has him.
VinculosDaPessoa LeVinculosDaPessoa(db::Transaction& t, const QString& id, const QString& principal);

}  // namespace folha
