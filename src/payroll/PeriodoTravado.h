#pragma once
// A period's PARAMETROS row and its lock: whoever holds the row owns the
// period, be it a run or a procedure, and the other is refused in the same
// words. Shared by the run and the procedures, so that neither reaches into
// the other for it.
#include <QString>
#include <optional>

namespace db {
class Connection;
class DbError;
class Transaction;
}

namespace folha {

// The period's PARAMETROS row as read under its lock.
struct PeriodoTravado {
    bool existe = false;
    QString situacao, mesSefip, anoSefip, mesInformacao, anoInformacao;
};

// The period's PARAMETROS row as it stands, without a lock: what the run form shows.
PeriodoTravado LePeriodo(db::Connection& conexao, const QString& mes, const QString& ano);
// ... the same, read in `t`.
PeriodoTravado LePeriodo(db::Transaction& t, const QString& mes, const QString& ano);

// Locks the period's PARAMETROS row in `trava`, which must not wait, until
// that transaction ends: whoever holds it owns the period (a run, a posting,
// a deletion). nullopt when another transaction holds it already.
std::optional<PeriodoTravado> TravaPeriodo(db::Transaction& trava, const QString& mes, const QString& ano);

// The employee form's save, which writes into the period: its row locked
// in the save's own transaction `t`, as a run locks it, and read there.
// While a run or a procedure holds it the save waits as `t` waits, and is
// refused (EmUso); another save that held it and committed meanwhile is
// waited for no longer. Closed (or missing) meanwhile: Fechada.
enum class PeriodoNaGravacao { Aberto, Fechado, EmUso };
PeriodoNaGravacao TravaPeriodoNaGravacao(db::Transaction& t, const QString& mes, const QString& ano);

// Whether the engine refused because another transaction holds the rows,
// at once or once the wait ran out.
bool RegistroEmUso(const db::DbError& e);

// "Atenção, a folha MM/AAAA está sendo processada em outra estação. Tente novamente quando terminar."
QString MensagemFolhaEmUso(const QString& mes, const QString& ano);

// The employee form's save refused by TravaPeriodoNaGravacao: "Atenção, a
// folha 07/2019 está sendo processada em outra estação; nada foi gravado.
// Tente novamente quando terminar.", and "Atenção, folha 07/2019 fechada em
// outra estação depois que o servidor foi aberto; nada foi gravado."
QString MensagemGravacaoEmUso(const QString& mes, const QString& ano);
QString MensagemGravacaoFechada(const QString& mes, const QString& ano);

// "MM/AAAA", as the clerk names a period.
QString NomeDoPeriodo(const QString& mes, const QString& ano);

}  // namespace folha
