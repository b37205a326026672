#pragma once
// The payroll run of the working period: the generation of a new period from
// its source period, and the calculation of every employee, each saved in a
// transaction of its own. Everything the run needs comes in through
// `OpcoesFolha`, taken once by the caller; nothing here reads the
// program-wide state.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/Processamento.h"
#include "payroll/OpcoesFolha.h"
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

// Holds the period's PARAMETROS row from start to end, so a second run of the
// same period is refused; then generates (unless `Atualizar`) and calculates.
RelatorioFolha ExecutaFolha(db::Connection& conexao, const OpcoesFolha& opcoes);

// The closed thirteenth's payrolls of the year that the payroll of `mes`/`ano`
// (a complementary payroll's SEFIP month) weighs on, each reckoned for the
// persons of the main bonds `grupos` without writing to it: the clerk's
// message of what each no longer pays that it would pay now, and of the
// 200 of the year's open payrolls that now pay above it, as the run names
// them (MensagemDecimosFechados); empty when there is none. One that cannot
// be reckoned now (another station holds it) is named with the payroll of
// `opcoes.competencia`, the one saved, to run again.
QString AvisoDosDecimosFechados(db::Connection& conexao, const OpcoesFolha& opcoes, const QString& mes,
                                const QString& ano, const QSet<QString>& grupos);

struct Reposicoes;
// What a monthly run's part in what generations left behind brought back,
// waits for, or found in the months about it, into the report's lists: the
// run's, and the employee form's save of one employee.
void NomeiaReposicoes(const Reposicoes& x, RelatorioFolha& r);

}  // namespace folha
