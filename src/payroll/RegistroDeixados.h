#pragma once
// The generation's record of what it did with each employee's rows of the
// source month (LANCAMENTOS_DEIXADOS), and the rule of what it records.
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "platform/db/Database.h"

namespace folha {

// "IDSERVIDOR|IDEVENTO" of every row with an amount that a complementary
// payroll of the month (a period above "13" whose SEFIP month is it) holds:
// an instalment charged there is charged.
QSet<QString> CobradosEmComplementar(db::Transaction& t, const QString& mes, const QString& ano);

// Whether the generation records what it did with a posting of the source
// month: an instalment, carried at its step or without it, or not carried
// once its last instalment was charged. A system event's row that the
// calculation wrote it rebuilds by itself: only its step not taken is
// recorded. One the clerk typed (`automatica` "N") is his like any other.
bool RegistraParcela(const QString& evento, const QString& automatica, qint64 prazo, qint64 prazoT, bool cobrado,
                     const QStringList& sistema);

// The generation's side, in its own transaction.
class RegistroDeixados {
public:
    RegistroDeixados(db::Transaction& t, const QString& mes, const QString& ano, const QString& mesOrigem,
                     const QString& anoOrigem);
    // A period generated anew: what an earlier generation of it recorded no longer holds.
    void apagaAnteriores();
    // Every row of his left behind, or to come from the source month once it has brought them back.
    void servidor(const QString& id);
    // Carried at `prazo`.
    void parcela(const QString& id, const QString& evento, qint64 prazo);
    // Not carried: its last instalment charged in the source month.
    void quitada(const QString& id, const QString& evento);

private:
    void grava(const QString& id, const QString& evento, const db::Value& prazo);
    db::Transaction& t_;
    QString mes_, ano_, mesOrigem_, anoOrigem_;
    bool novo_ = false;
    std::unique_ptr<db::Statement> grava_;  // prepared at the first record, for the generation's many
};

}  // namespace folha
