/*
 * Reads a period's PARAMETROS row, with or without locking it, and turns lock conflicts into
 * answers the callers can act on. Every read goes through one query, so the locked and unlocked
 * paths fill the same fields. A lock lasts as long as the caller's transaction, which must
 * therefore stay open while the period is being worked on. Database errors other than a lock
 * conflict or timeout pass through to the caller.
 */
#include "payroll/PeriodoTravado.h"

#include "platform/db/Database.h"
#include "rules/Periodos.h"

namespace folha {

namespace {

// With no row for the period, `existe` stays false and the texts empty; `trava` then has no row to
// lock, so a missing period is not held against others.
PeriodoTravado lePeriodo(db::Transaction& t, const QString& mes, const QString& ano, bool trava) {
    PeriodoTravado p;
    db::Statement s(t, QStringLiteral("SELECT SITUACAO, MES_SEFIP, ANO_SEFIP, MES_INFORMACAO, ANO_INFORMACAO FROM PARAMETROS"
                                      " WHERE MES = ? AND ANO = ?") +
                           (trava ? QStringLiteral(" WITH LOCK") : QString()));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    if (s.next()) {
        p.existe = true;
        p.situacao = s.text(1);
        p.mesSefip = s.text(2);
        p.anoSefip = s.text(3);
        p.mesInformacao = s.text(4);
        p.anoInformacao = s.text(5);
    }
    return p;
}

// Whether another transaction holds the period's row now: read without
// waiting, and without taking the last committed version of a row another
// transaction changed.
bool seguradoEmOutraEstacao(db::Connection& conexao, const QString& mes, const QString& ano) {
    try {
        // A separate transaction, so that the probe neither waits nor depends on how the caller's
        // own was opened.
        db::Transaction t(conexao, {.wait = false, .readOnly = true, .recordVersion = false});
        lePeriodo(t, mes, ano, false);
        t.commit();
        return false;
    } catch (const db::DbError& e) {
        // Only a lock refusal answers the question; a lost connection, for one, must not pass for
        // a busy period.
        if (!RegistroEmUso(e)) throw;
        return true;
    }
}

}  // namespace

bool RegistroEmUso(const db::DbError& e) {
    // A transaction that does not wait gets the conflict at once, one with a time limit gets the
    // timeout; both mean the row is held.
    return e.kind() == db::ErrorKind::LockConflict || e.kind() == db::ErrorKind::LockTimeout;
}

QString NomeDoPeriodo(const QString& mes, const QString& ano) { return mes + QLatin1Char('/') + ano; }

QString MensagemFolhaEmUso(const QString& mes, const QString& ano) {
    return QStringLiteral("Atenção, a folha %1/%2 está sendo processada em outra estação. Tente novamente quando terminar.")
        .arg(mes, ano);
}

QString MensagemGravacaoEmUso(const QString& mes, const QString& ano) {
    return QStringLiteral("Atenção, a folha %1 está sendo processada em outra estação; nada foi gravado. Tente novamente"
                          " quando terminar.")
        .arg(NomeDoPeriodo(mes, ano));
}

QString MensagemGravacaoFechada(const QString& mes, const QString& ano) {
    return QStringLiteral("Atenção, folha %1 fechada em outra estação depois que o servidor foi aberto; nada foi gravado.")
        .arg(NomeDoPeriodo(mes, ano));
}

PeriodoTravado LePeriodo(db::Connection& conexao, const QString& mes, const QString& ano) {
    db::Transaction t(conexao, {.readOnly = true});
    return lePeriodo(t, mes, ano, false);
}

PeriodoTravado LePeriodo(db::Transaction& t, const QString& mes, const QString& ano) {
    return lePeriodo(t, mes, ano, false);
}

std::optional<PeriodoTravado> TravaPeriodo(db::Transaction& trava, const QString& mes, const QString& ano) {
    try {
        // A missing row is not nullopt: it comes back with `existe` false, so the caller has to
        // check both.
        return lePeriodo(trava, mes, ano, true);
    } catch (const db::DbError& e) {
        if (!RegistroEmUso(e)) throw;
        return std::nullopt;
    }
}

PeriodoNaGravacao TravaPeriodoNaGravacao(db::Transaction& t, const QString& mes, const QString& ano) {
    // A conflict with a holder that let go meanwhile (another save, committed)
    // is tried again: the row as it now stands is locked.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        try {
            const PeriodoTravado p = lePeriodo(t, mes, ano, true);
            // The situation is read under the lock, so it cannot change before `t` ends. A missing
            // row counts as closed.
            return p.existe && p.situacao == QStringView(regras::kSituacaoAberta) ? PeriodoNaGravacao::Aberto
                                                                     : PeriodoNaGravacao::Fechado;
        } catch (const db::DbError& e) {
            if (!RegistroEmUso(e)) throw;
            // Tells a holder still at work from one that has finished: the first ends the
            // attempts, the second leads to another try at the lock.
            if (seguradoEmOutraEstacao(t.connection(), mes, ano)) return PeriodoNaGravacao::EmUso;
        }
    }
    // Five conflicts in a row, each with the row found free afterwards, are also reported as in
    // use, so the save cannot loop without end.
    return PeriodoNaGravacao::EmUso;
}

}  // namespace folha
