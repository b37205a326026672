#pragma once
// Which employees' records of a monthly period no longer say what its
// generation would do now with the source month as it stands.
#include <QSet>
#include <QString>
#include <map>

#include "payroll/VinculosDaPessoa.h"
#include "platform/db/Database.h"

namespace folha::reposicao {

// Employees whose records of a monthly period no longer say what its
// generation would do now with the source month as it stands: a dismissal
// gone, an instalment charged there after all or no longer, a row gone from
// it. `id` empty: every employee; the run reads the whole month at once.
QSet<QString> incoerentes(db::Transaction& t, const QString& mes, const QString& ano, const QString& id);

// A closed month that would hold something of his other than it holds, had
// its correction reached it: its own records disagree with the month before
// it, or that month, closed too, would hold something else in turn.
bool fechadaDesatualizada(db::Transaction& t, const QString& id, const QString& mes, const QString& ano);

// Employees of a monthly period whose run may bring something now: their
// records there disagree with the source month as it stands, or the source
// month may change first (its own records disagree with the month before it,
// or, open, it has something of theirs to bring back itself).
// `feitos`: the months already read, by "AAAAMM". `pessoa`: only his bonds
// (the employee form's save), each as read with everyone; null: everyone.
QSet<QString> possiveis(db::Transaction& t, const QString& mes, const QString& ano,
                        std::map<QString, QSet<QString>>& feitos, const VinculosDaPessoa* pessoa = nullptr);

}  // namespace folha::reposicao
