#pragma once
// The generation of a new period from its source period: the refusals that
// keep instalments from being charged twice, then the copy of the period
// rows and of the postings one step on, and what it leaves behind or holds
// for a correction to reach the new month at its run.
#include <QHash>
#include <QString>

#include "payroll/Calculo.h"
#include "payroll/OpcoesFolha.h"
#include "payroll/RelatorioFolha.h"

namespace db {
class Connection;
}

namespace folha {

// Thrown when the clerk stops the run: nothing of a generation under way is written.
struct Interrompido {};

// The whole generation in one transaction: all of it lands or none of it. The
// source rows go straight from the source cursor into the new period's, one
// at a time, never held all at once.
// `aguardam` receives, by main bond, the first earlier open month ("AAAAMM")
// that holds one of a person's bonds otherwise than a correction now asks
// (AguardaAnteriores): his rows the new month `p` pays wait for it.
void GeraFolha(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, const QString& mesOrigem,
               const QString& anoOrigem, RelatorioFolha& r, QHash<QString, QString>& aguardam);

}  // namespace folha
