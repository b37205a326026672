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

// A bond a monthly payroll holds until its run calculates him: his period
// row pays nothing (totals 0,00, no days worked recorded, as a generation
// leaves it) and, where his calculation gives the situation (an admission
// date), is "SUSTADO", so that no bank file, payslip or return pays or
// declares him there meanwhile; one without keeps the clerk's, which no
// calculation changes. Its rows stay as they are, for the run to calculate
// him as usual. `soPago`: only a row that pays him ("ATIVO"). Whether it
// held him.
bool SustaAteOCalculo(db::Transaction& t, const QString& id, const QString& mes, const QString& ano, bool soPago);

// SustaAteOCalculo refused because another station holds the period row it
// would hold: the engine's refusal, with that row named, for a save of
// another month to tell the clerk which row it was
// (MensagemFolhaDoServidorEmUso).
class FolhaDoServidorEmUso : public db::DbError {
public:
    FolhaDoServidorEmUso(const db::DbError& causa, QString servidor, QString mesDaFolha, QString anoDaFolha)
        : db::DbError(causa), id(std::move(servidor)), mes(std::move(mesDaFolha)), ano(std::move(anoDaFolha)) {}
    QString id, mes, ano;
};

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
