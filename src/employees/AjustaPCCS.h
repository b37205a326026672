#pragma once
// The career plan of the period rows: every MENSAL row of one month of the
// working year takes the career plan of its job (CARGOS.IDPCCS) when the job
// has one. Only the rows of the user's cost centres are touched, only in an
// open period, and all of it lands in one transaction or none of it does.
#include <QString>
#include <functional>
#include <optional>

#include "platform/db/Database.h"

namespace ajustapccs {

// The month as the box keeps it: "0" in front up to two characters; nullopt
// when that is not "01" ... "12".
std::optional<QString> mesValido(const QString& texto);

struct Resultado {
    enum class Fim { Feito, FolhaFechada, SemFolha, Recusado };
    Fim fim = Fim::Feito;
    int alterados = 0;
    int mantidos = 0;         // job without a plan, or the plan already right
    int foraDosCentros = 0;   // rows of centres the user does not hold
    QString recusado;         // the refused row: registration number + " - " + name
};

// Runs the adjustment of mes/ano for the user; progress gets (done, total).
Resultado executa(db::Connection& conexao, const QString& mes, const QString& ano, const QString& usuario,
                  const std::function<void(int, int)>& progresso = {});

// The closing message of a run.
QString mensagem(const Resultado& r, const QString& mes, const QString& ano);

}  // namespace ajustapccs
