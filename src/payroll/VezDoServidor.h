#pragma once
// A run under way, and one employee's turn in it: his rows read, calculated
// and saved, and what is left to the clerk named, in a retaining commit of
// the run's transaction; tried again while another station changes them.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/ExecucaoFolha.h"
#include "payroll/LeituraFolha.h"
#include "payroll/LinhasDoServidor.h"
#include "payroll/ServidoresDaFolha.h"

namespace folha {

using PorVinculo = std::map<QString, std::map<QString, Decimal>>;
// What an employee's calculation now charges, or hands to the next month,
// that an earlier calculation left out and named.
struct JaNomeados {
    QString id;
    std::map<QString, Decimal> antes;   // Alteracoes::nomeadosAntes
    QStringList cobrados, levados;      // Alteracoes::agoraCobrados, agoraLevados
};
using ItensPorVinculo = std::vector<JaNomeados>;

// Whom a calculation takes, and what it hands back to its caller.
struct AlcanceDoCalculo {
    // When given, only the persons of those main bonds (their main bond and
    // every bond naming it) are calculated, and those their alimony pays: a
    // complementary payroll recalculated after a payroll of its month before it.
    const QSet<QString>* grupos = nullptr;
    QSet<QString>* calculados = nullptr;    // receives the main bonds of the persons calculated
    // ... of those a thirteenth's payroll of the year is to take again.
    QSet<QString>* rescindidos = nullptr;
    // The run that ends a monthly generation: the persons it held (GeraFolha), by main bond.
    const QHash<QString, QString>* aguardamDaGeracao = nullptr;
};

// What the run gathers across its employees and names only at its end, or
// hands on to the move of a person's taxes between his bonds.
struct AnotacoesDaFolha {
    // A rescission's thirteenth paid above what is due that the payroll did
    // not take back, by employee: his calculation's, and what the move of
    // his person's taxes then cut.
    std::map<QString, Decimal> decimosAMaior;
    PorVinculo adiantados;
    ItensPorVinculo agora;
    // A bond of a person with others, his rows as read before his
    // calculation: what calculating him once more starts from.
    std::map<QString, std::vector<Lancamento>> lidos;
    // The persons with bonds calculated in the pass, for the move of their taxes.
    QSet<QString> comSegundoVinculoCalculados;
    // A person whose earlier open month holds one of his bonds otherwise than
    // a correction now asks waits for it, every bond of his this month pays
    // left as it is: by main bond, that month ("AAAAMM"); and those left, by
    // that month. The run that ends a monthly generation holds those the
    // generation held.
    QHash<QString, QString> aguardaAnterior;
    std::map<QString, QStringList> aguardando;
    // The persons with a bond left as it was: the move of their taxes over
    // their bonds waits for it, since it would reckon on its figures as
    // they stand and write on them.
    QSet<QString> retidas;
};

// A run under way, once what its employees share is read: one transaction
// that waits `espera` seconds for held rows, each turn ending in a retaining
// commit or rollback of it.
struct FolhaEmCalculo {
    const OpcoesFolha& o;
    const Periodo& p;
    RelatorioFolha& r;
    const AlcanceDoCalculo& alcance;
    ComumDaFolha& comum;
    FontesBanco& fontes;
    db::Transaction& t;
    PorServidor& leitura;
    int espera = 1;
    int feito = 0;
    AnotacoesDaFolha anotacoes;
};

// One employee's turn; an interruption asked before it ends the run there.
void CalculaUm(FolhaEmCalculo& f, const Quem& q);

// What one employee's calculation leaves to the clerk, into the run's
// report; what it did not take back of a rescission's thirteenth, and what
// the year's advance withheld of the taxes it could not bear, by employee,
// for the move of a person's taxes; and what it now charges, or hands to the
// next month, that an earlier calculation left out and named (`agora`, by
// employee, items by event), named once that move has left out what his net
// cannot bear after all.
void AnotaCalculo(RelatorioFolha& r, const QString& id, const Alteracoes& a, AnotacoesDaFolha& anotacoes);
// ... and all of it taken out again, for a calculation of him made once more.
void EsqueceCalculo(RelatorioFolha& r, const QString& id, AnotacoesDaFolha& anotacoes);

}  // namespace folha
