#pragma once
// A run under way, and one employee's turn in it: his rows read, calculated
// and saved, and what is left to the clerk named, in a retaining commit of
// the run's transaction (a person with several bonds: at a savepoint of it,
// his bonds committed together); tried again while another station changes
// them.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/DescontosDoLiquido.h"
#include "payroll/LeituraFolha.h"
#include "payroll/LinhasDoServidor.h"
#include "payroll/OpcoesFolha.h"
#include "payroll/RelatorioFolha.h"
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
    // ... of those a month held "SUSTADO" until it was run, this run: a
    // closed thirteenth's payroll that waited for that month is reckoned for
    // them again.
    QSet<QString>* sustados = nullptr;
    // The run that ends a monthly generation: the persons it held (GeraFolha), by main bond.
    const QHash<QString, QString>* aguardamDaGeracao = nullptr;
    // A reckoning that writes nothing: what a payroll that stays as it is
    // (a closed thirteenth's) would pay now. Each person's turns are kept in
    // the run's transaction past the point an undo goes back to, not
    // committed; at the end this reads what they wrote, and all is undone.
    std::function<void(db::Transaction&)> avaliacao;
    // The employee form's save: one person's turns in the save's own
    // transaction, kept as a reckoning's are and committed by the save. A
    // database error (a row another station holds) or a fault of his
    // calculation is no report line: it refuses the whole save.
    bool naGravacao = false;
    // ... and receives each bond's calculation, as last made, by bond.
    std::map<QString, Alteracoes>* calculos = nullptr;
};

// What the run gathers across its employees and names only at its end, or
// hands on to the move of a person's taxes between his bonds.
struct AnotacoesDaFolha {
    // A rescission's thirteenth paid above what is due that the payroll did
    // not take back, by employee: his calculation's, and what the move of
    // his person's taxes then cut.
    std::map<QString, Decimal> decimosAMaior;
    // Of the thirteenth's taxes a bond's net could not bear, what the year's
    // payrolls before this one named as owed already, by employee
    // (Alteracoes::devidoNomeadoNoAno).
    PorVinculo devidosNomeadosNoAno;
    ItensPorVinculo agora;
    // A bond of a person with others, his rows as read before his
    // calculation: what calculating him once more starts from.
    std::map<QString, std::vector<Lancamento>> lidos;
    // The persons with several bonds some bond of whom was calculated, for the move of their taxes.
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

// A person with several bonds whose turns are under way: nothing of his is
// committed until the move of his taxes between his bonds, and the holds of
// later months it asks, are written, or all of it is undone (`pessoa`).
struct PessoaEmCalculo {
    QString principal;
    QStringList salvos;       // his bonds written: their turns saved, or the move of his taxes wrote on them
    RelatorioFolha::Marca antes;   // where the report stood before his first bond
    bool calculado = false, rescindido = false, sustado = false;   // AlcanceDoCalculo's sets held him before
    // What each bond of his calculated withheld above the due of the
    // thirteenth's contributions (Alteracoes::contribuicaoAMaior), by bond.
    std::map<QString, std::map<QString, Decimal>> contribuicaoAMaior;
};

// A run under way, once what its employees share is read: one transaction
// that waits `espera` seconds for held rows, each turn ending in a retaining
// commit or rollback of it; a person with several bonds, in one retaining
// commit or rollback over his bonds, each turn of his ending at a savepoint.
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
    std::optional<PessoaEmCalculo> pessoa;
    std::unique_ptr<db::Statement> marcaVez, voltaAVez;   // prepared at the first person's first turn
    std::unique_ptr<db::Statement> marcaFeito, voltaAoFeito;   // a reckoning's, prepared at its first turn
    std::unique_ptr<RetencaoDaPessoa> retencao;   // prepared at the first move of a person's taxes
};

// In a reckoning that writes nothing (AlcanceDoCalculo::avaliacao), the
// point the first turn's undo goes back to.
void ComecaAvaliacao(FolhaEmCalculo& f);

// One employee's turn; an interruption asked before it ends the run there.
void CalculaUm(FolhaEmCalculo& f, const Quem& q);

// A complementary payroll: the later month that charges at the same
// instalment what it leaves out of his SEFIP month's postings
// (NomeiaOQueUmMesCobra), named beside them (RelatorioFolha::mesLevados, the
// month the report names with the instalments not charged). One month for
// the payroll, the first named: the month after its SEFIP month, but for a
// closed one that did not pay him.
void NomeiaMesQueCobra(FolhaEmCalculo& f, const QString& mes);

// What a month not worked leaves an employee, where it goes
// (DestinoDosNaoPagosDoMes's lists), into the report's lists: the run's
// and the employee form's alike.
void AnotaDestinoDosNaoPagos(RelatorioFolha& r, const QString& id, const QStringList& naoPagos,
                             const QStringList& levados, const QStringList& naoCobrados, const QStringList& outroValor,
                             const QStringList& decimos);

// The turns of a person with several bonds, from here to TerminaPessoa,
// are saved together: the report as it stands is kept, to be given back
// if he is undone.
void ComecaPessoa(FolhaEmCalculo& f, const QString& principal);
// His turns, and what was written after them (the move of his taxes, the
// holds of later months), committed, and counted where the months after
// this payroll look; or all undone, the report and what the run gathered
// as they were before his first bond (`desfaz`).
void TerminaPessoa(FolhaEmCalculo& f, bool desfaz);

// What one employee's calculation leaves to the clerk, into the run's
// report; what it did not take back of a rescission's thirteenth, and what
// the year's payrolls before this one named as owed of the thirteenth's
// taxes it could not bear, by employee,
// for the move of a person's taxes; and what it now charges, or hands to the
// next month, that an earlier calculation left out and named (`agora`, by
// employee, items by event), named once that move has left out what his net
// cannot bear after all.
void AnotaCalculo(RelatorioFolha& r, const QString& id, const Alteracoes& a, AnotacoesDaFolha& anotacoes);
// ... and all of it taken out again, for a calculation of him made once more.
void EsqueceCalculo(RelatorioFolha& r, const QString& id, AnotacoesDaFolha& anotacoes);
// What the run gathered of its employees' calculations to name once the move
// of their taxes is made (what they now charge, or hand on, of what was named
// before; a rescission's thirteenth not taken back), into the report's notes.
void NomeiaAnotacoes(const AnotacoesDaFolha& anotacoes, RelatorioFolha& r);

}  // namespace folha
