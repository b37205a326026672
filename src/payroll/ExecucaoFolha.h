#pragma once
// The payroll run of the working period: the generation of a new period from
// its source period, and the calculation of every employee, each saved in a
// transaction of its own. Everything the run needs comes in through
// `OpcoesFolha`, taken once by the caller; nothing here reads the
// program-wide state.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/Processamento.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/RelatorioFolha.h"
#include "platform/text/Decimal.h"
#include "rules/Periodos.h"

namespace db {
class Connection;
class DbError;
class Transaction;
}

namespace folha {

struct OpcoesFolha {
    regras::Competencia competencia;  // MesFolha, AnoFolha; the SEFIP competence is read from the locked row
    bool mesComercial = false;
    int codigoCliente = 0;
    QStringList eventosSistema;       // the twenty system codes
    Processamento tipo = Processamento::Atualizar;
    // How long an employee waits for rows another station holds before it is
    // counted as refused.
    int esperaBloqueioSegundos = 5;
    // Progress: rows of the generation, then employees. Called on the run's thread.
    std::function<void(Etapa, int feito, int total)> progresso;
    // Asked between employees and between rows of the generation; true stops.
    std::function<bool()> interromper;
};

// Holds the period's PARAMETROS row from start to end, so a second run of the
// same period is refused; then generates (unless `Atualizar`) and calculates.
RelatorioFolha ExecutaFolha(db::Connection& conexao, const OpcoesFolha& opcoes);

}  // namespace folha
