#pragma once
// What a monthly generation takes of its source month besides its rows: the
// closed source month as it would stand corrected, and who waits for an open one.
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/db/Database.h"

namespace folha {

// What a monthly generation takes of its source month besides its rows.
struct OrigemDaGeracao {
    struct Linha {
        QString evento, automatica;
        qint64 prazo = 0, prazoT = 0;  // empty counts as 0
        std::vector<db::Value> valores;  // in the order of ColunasCopiadasFinanceiro()
        // Held by the closed month as it stands. One it never held (its
        // generation did not carry it) it never charged either, worked or
        // not: the new month carries it without its step.
        bool tida = true;
        // Left out of that month, its net not bearing it: not charged.
        bool naoCobrada = false;
    };
    struct Corrigido {
        // His rows as the closed source month would hold them.
        std::vector<Linha> linhas;
        // "00000005 (114; 751 3/10)": what they bring to the new month, and
        // what the closed month keeps without, named as a run names them.
        QString trazido, fechada;
    };
    // Employees whose rows come from the closed source month as it would
    // stand, had what its own generation left behind been brought back.
    std::map<QString, Corrigido> corrigidos;
    // Employees whose rows the open source month (or the month before a
    // closed one) has still to bring back: the new month takes them after it.
    QSet<QString> aguardam;
};
OrigemDaGeracao LeOrigemDaGeracao(db::Transaction& t, const QString& mes, const QString& ano,
                                  const QStringList& eventosSistema);

}  // namespace folha
