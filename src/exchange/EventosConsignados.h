#pragma once
// The sixty consigned events (ten per lender, its base plus 1 to 10) that the
// consignment import posts to, registered in one go for a new installation.
// It only inserts: a code that exists keeps its event.
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "exchange/Consignados.h"
#include "platform/db/Database.h"

namespace consignados {

// "I" .. "X".
QString Romano(int n);

// One event to register: code, name.
struct EventoConsignado {
    int credor = 0;        // index in kCredores
    int numero = 0;        // base + n
    QString codigo;        // three digits
    QString nome;
};

// The sixty, lender by lender in kCredores' order.
std::vector<EventoConsignado> EventosDosCredores(const Bases& bases);

struct ResultadoCadastro {
    int incluidos = 0;
    QStringList jaExistiam;                        // codes kept as they were
    std::vector<std::pair<QString, QString>> sobrepostas;   // (lender keeping the code, lender losing it)
    QStringList acimaDe999;                        // base + n that three digits cannot hold
    // Empty when all sixty were added; otherwise what was skipped and why.
    QString mensagem() const;
};

// In one transaction; progresso(done, total) per event. A database error
// leaves the registry as it was and is thrown.
ResultadoCadastro CadastraEventos(db::Connection& conn, const Bases& bases,
                                  const std::function<void(int, int)>& progresso = {});

}  // namespace consignados
