#pragma once
// What a month's records bring back of one employee (the plan), worked out
// on his rows without writing, and the writing of it; and how the clerk is
// told what comes back.
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "payroll/MesDeOrigem.h"
#include "platform/db/Database.h"

namespace folha::reposicao {

// "751 3/10" for an instalment, the event alone otherwise.
QString item(const QString& evento, qint64 prazo, qint64 prazoT);
// "751 3/10 quitada": not carried, its last instalment charged.
QString quitada(const QString& evento, qint64 prazo, qint64 prazoT);
// "00000005 (114; 751 3/10)", or the employee alone.
QString entrada(const QString& id, const QStringList& itens);

struct Plano {
    QString mesOrigem, anoOrigem;
    bool aguarda = false;       // the source month has something of his to bring back first
    QString aguardado;          // the open month to calculate first
    bool deixado = false;       // a record of every row of his, its reason gone
    struct Mudanca {
        enum Tipo { Inclui, Substitui, Prazo, Apaga } tipo;
        QString evento;
        Linha linha;
    };
    std::vector<Mudanca> mudancas;
    QStringList itens;          // what comes back, in the clerk's words
    Linhas atuais;              // his rows as they stand
    Linhas linhas;              // his rows once it has
    QStringList registrosApagados;
    std::map<QString, std::optional<qint64>> registrosGravados;
    QSet<QString> quitados;     // events recorded as not carried, once it has
    QString fechada;            // a closed source month that keeps what it left
    QStringList itensFechada;
    std::map<QString, std::optional<qint64>> registrosLidos;   // his records of the month, by event, as read
    bool semRegistros = false;  // no record of him at all: generated before the records existed, or by hand

    // The record of an event once the plan has written its own: nullopt when
    // there is none; a record of "not carried" or of a row the clerk changed
    // is no instalment carried.
    std::optional<qint64> prazoRegistrado(const QString& e) const {
        if (const auto g = registrosGravados.find(e); g != registrosGravados.end()) return g->second;
        if (registrosApagados.contains(e)) return std::nullopt;
        const auto l = registrosLidos.find(e);
        return l == registrosLidos.end() ? std::nullopt : l->second;
    }

    bool muda() const { return !mudancas.empty() || !registrosApagados.isEmpty() || !registrosGravados.empty(); }
};

// The rows a plan brings into its month that the month does not hold.
QSet<QString> naoTidas(const Plano& pl);

// What this month's records bring back of him, worked out on his rows as
// they stand, without writing. The source month is taken as it would stand
// once its own records were brought back, when it is closed and they no
// longer agree with the month before it; when it is open, it goes first.
// `alemDe`: a complementary payroll of the source month whose charges are
// not counted (cobrados), as though it charged none of its postings.
Plano planeja(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
              const QStringList& sistema, const std::pair<QString, QString>& alemDe = {});

// Writes the plan into the month; true when it recorded something in a month generated from it.
// `linhas` false: his rows of the month are written by another hand (the
// employee form's record, which its calculation brought them back into);
// the records alone.
bool grava(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, const Plano& pl,
           bool linhas = true);

}  // namespace folha::reposicao
