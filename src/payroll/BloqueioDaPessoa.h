#pragma once
// What another station holds of a person's rows, named for the clerk: the
// engine only says that a row was held (or changed meanwhile), never which.
// Read once what met it is undone, so that nothing of the clerk's own
// transaction is taken for another station's.
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace folha {

// A row of his held at another station: his period rows of the payroll
// `mes`/`ano` (MENSAL, FINANCEIRO), or his registry row (no `mes`).
struct LinhaEmUso {
    QString id, mes, ano;
};

// The first row of the bonds of the persons of `vinculos` (each bond's main
// bond and every bond naming it) another transaction holds now, read
// without waiting: his registry row first, then his payrolls in order.
std::optional<LinhaEmUso> LinhaDaPessoaEmUso(db::Connection& conexao, const QStringList& vinculos);

// What the employee form tells the clerk when another station held a row
// that its save (`gravacao`), or "Obtêm o Resultado", met while taking the
// turn of employee `id` in the payroll `mes`/`ano`: the payroll and the
// bond whose row is held now (LinhaDaPessoaEmUso of his person and of
// `outros`), or, the row let go meanwhile, that payroll of his changed at
// another station. "Atenção, a folha 08/2019 do servidor 00000006 está em
// uso em outra estação; nada foi gravado. Tente novamente."
QString MensagemDoBloqueio(db::Connection& conexao, const QString& mes, const QString& ano, const QString& id,
                           const QStringList& outros, bool gravacao);

}  // namespace folha
