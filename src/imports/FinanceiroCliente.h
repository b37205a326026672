#pragma once
// A customer's financial rows brought from another system's database: six of
// its payroll occurrences of 09/2015 become postings of six events of 10/2015.
//
// The source is read and checked first (the plan, shown to the clerk), then
// the postings are written in one transaction: a row the target cannot take
// is set aside and named before anything is written, never skipped quietly.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "imports/BancoAntigo.h"
#include "platform/dataset/CargaValidada.h"
#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

namespace financeiro_cliente {

// The source's payroll and the period its rows go to: a one-off migration of
// those months, so no period rule of the working payroll applies.
struct Constantes {
    qint64 orgao = 1;                             // the procedure's first argument
    QString competenciaOrigem = QStringLiteral("09/2015");
    QString tipoOrigem = QStringLiteral("P");
    QString mes = QStringLiteral("10");
    QString ano = QStringLiteral("2015");
    QDate data = QDate(2015, 10, 31);             // the last day of the target month
    int prazo = 999;                              // instalments: no end
};
const Constantes& Padrao();

// Why the customer's database could not be read: the setting left empty, a
// file an older engine wrote, or the file named with the engine's reason.
QString MensagemOrigem(const importacao::OrigemIndisponivel& e, const QString& arquivo);

// An event of ours and the source occurrence it is made of.
struct Par {
    QString evento;
    qint64 ocorrencia = 0;
};
const std::vector<Par>& Pares();   // 460 <- 50, 461 <- 370, ... 465 <- 1094, in this order

struct Lancamento {
    QString idservidor;
    QString idevento;
    QString tipo;           // the event's, empty when the event is not registered
    qint64 prioridade = 0;
    QString automatica;
    Decimal valor = Decimal::fromCents(0);
};

struct Plano {
    std::vector<Lancamento> lancamentos;   // pair by pair, in the source's order
    std::vector<int> porPar;                // postings of each pair, in Pares() order
    std::vector<carga::Recusa> separadas;   // rows not copied, with why
    // The target period's postings of the six events and those events, as
    // they were before the plan read them: Grava reads them again.
    carga::Retrato retrato;
    // "FINANCEIRO 10/2015: 7 copiados; 2 linhas não copiadas: ...\rConfirma?"
    QString confirmacao() const;
};

// Reads the six occurrences from `origem` and checks them against `destino`.
Plano Planeja(db::Connection& origem, db::Connection& destino, const Constantes& c = Padrao());

carga::Plano Comandos(const Plano& plano, const Constantes& c = Padrao());

// Writes the plan in one transaction; progresso(pair index, done in the pair, the pair's postings).
// Nothing is written when the rows of plano.retrato changed since the plan
// (migracao::MensagemTabelasAlteradas).
carga::ResultadoPlano Grava(db::Connection& destino, const Plano& plano,
                            const std::function<void(int, int, int)>& progresso = {},
                            const Constantes& c = Padrao());

}  // namespace financeiro_cliente
