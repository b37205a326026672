#pragma once
// The calculation of the employee on the employee form, as the month's run
// takes him: his record as on screen (pending changes included) written into
// a transaction undone at once, the run's turn for his person taken there
// (CalculaNaGravacao), and his rows as it left them read back. Nothing stays
// written. The form's save takes the same turn on its own transaction.
#include <QString>
#include <QStringList>
#include <map>

#include "payroll/Calculo.h"
#include "payroll/PassosDaVez.h"
#include "payroll/RelatorioFolha.h"

namespace db {
class Connection;
class Transaction;
}

namespace folha {

// What the calculation takes from the program-wide state.
struct ContextoFolha {
    regras::Competencia competencia;  // the period of the snapshot's rows; its SEFIP competence is read here
    bool mesComercial = false;
    int codigoCliente = 0;
    QStringList eventosSistema;   // the twenty system codes
    int esperaBloqueioSegundos = 1;   // for a row another station holds
};

// Writes the record `s` (the employee, his period row of `folha`, his
// dependants and leaves, the period's rows) into `t`, as the form's save
// writes what the run reads of it: the calculation's turn reads him there.
void EscreveORegistro(db::Transaction& t, const regras::Competencia& folha, const Instantaneo& s);
// ... of it, his rows of `folha` alone.
void EscreveLancamentos(db::Transaction& t, const regras::Competencia& folha, const QString& id,
                        const std::vector<Lancamento>& linhas);
// ... `linhas` added to his rows of `folha`.
void AcrescentaLancamentos(db::Transaction& t, const regras::Competencia& folha, const QString& id,
                           const std::vector<Lancamento>& linhas);
// Whether two rows of one event hold the same in every column the
// calculation reads or writes.
bool MesmaLinha(const Lancamento& a, const Lancamento& b);

// What the calculation of the record `s` came to: the change set that turns
// the record's rows into those the turn left (`linhas`, `apagar`, `alterar`,
// `incluir`, the period row's figures), with what his calculation decided
// beside them; and what the month's run would tell the clerk of him (`r`,
// when given). Throws CalculoRecusado with the clerk's text when it cannot
// start (a period above "12" without a valid SEFIP month, the month whose
// taxes it shares not calculated since its generation); a row another
// station holds, or any other refusal of the database, passes through.
Alteracoes CalculaUmServidor(db::Connection& conexao, const ContextoFolha& contexto, const Instantaneo& s,
                             RelatorioFolha* r = nullptr);

}  // namespace folha
