#include "payroll/PeriodoTravado.h"

#include "platform/db/Database.h"

namespace folha {

namespace {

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

}  // namespace

bool RegistroEmUso(const db::DbError& e) {
    return e.kind() == db::ErrorKind::LockConflict || e.kind() == db::ErrorKind::LockTimeout;
}

QString NomeDoPeriodo(const QString& mes, const QString& ano) { return mes + QLatin1Char('/') + ano; }

QString MensagemFolhaEmUso(const QString& mes, const QString& ano) {
    return QStringLiteral("Atenção, a folha %1/%2 está sendo processada em outra estação. Tente novamente quando terminar.")
        .arg(mes, ano);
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
        return lePeriodo(trava, mes, ano, true);
    } catch (const db::DbError& e) {
        if (!RegistroEmUso(e)) throw;
        return std::nullopt;
    }
}

}  // namespace folha
