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
#include "payroll/Calculo.h"
#include "payroll/OpcoesFolha.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/RelatorioFolha.h"
#include "payroll/VinculosDaPessoa.h"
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
// What the turn of the save said (`daVez`) is told as the run tells it:
// none of the persons it names an amount to pay is named as withheld above
// the due on his thirteenth.
QString AvisoDosDecimosFechados(db::Connection& conexao, const OpcoesFolha& opcoes, const QString& mes,
                                const QString& ano, const QSet<QString>& grupos, RelatorioFolha* daVez = nullptr);

// The month's run for one person, in the employee form's save: his bonds in
// the run's order, each calculated and saved as the run saves him, the move
// of his taxes between them and the holds of later months, on the save's
// transaction `t` once the clerk's record is written in it, with the run's
// reads made there for his person alone. Nothing is committed: the save
// commits it with his record. A row another station holds, or any other
// refusal of the database or fault of his calculation, passes through, for
// the save to be refused whole; a calculation that cannot start throws
// CalculoRecusado. What the run would tell the clerk of him is in `r`.
// The payrolls that follow this one (the month's complementary payrolls, the
// thirteenth's, those that held him) and the beneficiaries of his alimony
// are not calculated: the save names them.
struct VezNaGravacao {
    RelatorioFolha r;
    VinculosDaPessoa pessoa;   // his person's bonds
    // As AlcanceDoCalculo's: his person, when calculated; when his
    // calculation weighs on the thirteenth's payroll of the year; when a
    // month held him until it was run.
    QSet<QString> calculados, rescindidos, sustados;
    // Each bond's calculation, as last made.
    std::map<QString, Alteracoes> calculos;
};
// `principalAntes`: the main bond his record named as saved before it was
// written (PrincipalDoVinculo; empty: none). Where the record names another
// now, the bonds of the person it left have their turns too: a bond taken
// out of him, or brought into him, moves his taxes there too.
VezNaGravacao CalculaNaGravacao(db::Transaction& t, const OpcoesFolha& o, const QString& id,
                                const QString& principalAntes);
// The bonds of the person of `id`, as `t` holds him (his registry row's main bond).
// The main bond the bond `id` names, as saved in `t` (empty: none).
QString PrincipalDoVinculo(db::Transaction& t, const QString& id);
VinculosDaPessoa PessoaDoVinculo(db::Transaction& t, const QString& id);
// The bonds the save's turn takes (CalculaNaGravacao's `pessoa`): his
// person as `t` holds him once his record is written, and, where the record
// names another main bond than `principalAntes`, the person he left too.
VinculosDaPessoa PessoaDaGravacao(db::Transaction& t, const QString& id, const QString& principalAntes);

// What the save of `v` names for the clerk to run again, which the month's
// run calculates itself after it (the same payrolls its run would take):
// the open complementary payrolls of the month after this one that pay him
// ("14/2019"), an open thirteenth's payroll of the year his calculation
// weighs on ("13/2019"), the complementary payrolls that held him until this
// month was run ("15/2019"); and whether a closed thirteenth's payroll of the
// year is to be reckoned for him once he is saved.
struct SeguintesDaGravacao {
    QStringList complementares, decimos, folhasQueAguardavam;
    bool decimoFechado = false;
};
SeguintesDaGravacao SeguintesDaGravacaoNoMes(db::Transaction& t, const OpcoesFolha& o, const VezNaGravacao& v);

struct Reposicoes;
// What a monthly run's part in what generations left behind brought back,
// waits for, or found in the months about it, into the report's lists: the
// run's, and the employee form's save of one employee.
void NomeiaReposicoes(const Reposicoes& x, RelatorioFolha& r);

}  // namespace folha
