/*
 * Writes one target month's rows of LANCAMENTOS_DEIXADOS, each with the source month beside it,
 * and decides which instalments get one. Every record goes through a single prepared statement in
 * the caller's transaction, so the rows stand or fall with it. The event and I_PRAZO tell the rows
 * apart: no event and 0 for a whole employee, an event and a number for an instalment carried, an
 * event and null for one paid off.
 */
#include "payroll/RegistroDeixados.h"

#include "payroll/Calculo.h"
#include "payroll/MesDeOrigem.h"

namespace folha {

QSet<QString> CobradosEmComplementar(db::Transaction& t, const QString& mes, const QString& ano) {
    return reposicao::cobrados(t, mes, ano, QString());
}

bool RegistraParcela(const QString& evento, const QString& automatica, qint64 prazo, qint64 prazoT, bool cobrado,
                     const QStringList& sistema) {
    // For an instalment of an event in `sistema`, already charged, "S" gives false and "N" true;
    // not yet charged, both give true.
    return EmParcelas(prazo, prazoT) &&
           (!cobrado || automatica != QLatin1String("S") || !sistema.contains(evento));
}

// ---------------------------------------------------------------- the generation's record

RegistroDeixados::RegistroDeixados(db::Transaction& t, const QString& mes, const QString& ano,
                                   const QString& mesOrigem, const QString& anoOrigem)
    : t_(t), mes_(mes), ano_(ano), mesOrigem_(mesOrigem), anoOrigem_(anoOrigem) {}

void RegistroDeixados::apagaAnteriores() {
    db::Statement s(t_, QStringLiteral("DELETE FROM LANCAMENTOS_DEIXADOS WHERE MES = ? AND ANO = ?"));
    s.bind(1, mes_);
    s.bind(2, ano_);
    s.execute();
    // From an empty record each of the generation's is new.
    novo_ = true;
    // The month's own record: what it holds of an employee it recorded
    // nothing of is its own, not carried without a record.
    grava(QString(), QString(), db::Value());
}

void RegistroDeixados::servidor(const QString& id) { grava(id, QString(), qint64(0)); }

void RegistroDeixados::parcela(const QString& id, const QString& evento, qint64 prazo) { grava(id, evento, prazo); }

void RegistroDeixados::quitada(const QString& id, const QString& evento) { grava(id, evento, db::Value()); }

void RegistroDeixados::grava(const QString& id, const QString& evento, const db::Value& prazo) {
    // The SQL is fixed at the first record, so setting novo_ later has no effect: plain INSERT
    // once apagaAnteriores has emptied the month, otherwise a later record replaces the one with
    // the same employee, month and event.
    if (!grava_)
        grava_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "%1 INTO LANCAMENTOS_DEIXADOS (IDSERVIDOR, MES, ANO, IDEVENTO, MES_INFORMACAO, ANO_INFORMACAO, I_PRAZO)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)%2")
            .arg(novo_ ? QStringLiteral("INSERT") : QStringLiteral("UPDATE OR INSERT"),
                 novo_ ? QString() : QStringLiteral(" MATCHING (IDSERVIDOR, MES, ANO, IDEVENTO)")));
    db::Statement& s = *grava_;
    s.bind(1, id);
    s.bind(2, mes_);
    s.bind(3, ano_);
    s.bind(4, evento);
    s.bind(5, mesOrigem_);
    s.bind(6, anoOrigem_);
    s.bind(7, prazo);
    s.execute();
}

}  // namespace folha
