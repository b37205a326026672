#pragma once
// The payroll procedures the clerk starts from the "Apoio", "PCCS" and
// "Financeiro" menus: posting one event to many employees, deleting a payroll
// or an event, the salary adjustment and its undoing, and the event
// priorities. Each takes its inputs as values, runs in one transaction (all
// its rows land or none do) and returns what it did as counts; the forms only
// gather the inputs and show the closing message.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "employees/FiltroServidores.h"
#include "payroll/ListasDaFolha.h"
#include "platform/text/Decimal.h"

namespace db {
class Connection;
class Statement;
}

namespace procedimentos {

// ---------------------------------------------------------------- employee filter block

// The values of the employee filter block; "0" switches a condition off.
using FiltroServidores = filtro::Valores;

// ---------------------------------------------------------------- common outcome

enum class Desfecho {
    Concluido,
    EmUso,                // a run or another procedure holds the period
    Fechada,              // the target period is not open
    SemCompetenciaSefip,  // a period above "12" without its SEFIP month
    Bloqueado,            // rows held by another station: nothing written
    Conflito,             // the adjustment would clash with an existing reference
    FolhaGeradaDela,      // a later monthly payroll generated from the period still has employees: nothing written
    Falha,                // the database refused a write, or a computed value passes its column: nothing written
    // The database lacks what this version's update adds for the payroll
    // (schema::lacksLastSteps): nothing written.
    BancoDesatualizado,
};

// "Atenção, procedimento cancelado! Folha MM/AAAA fechada."
QString MensagemPeriodoFechado(const QString& mes, const QString& ano);

// ---------------------------------------------------------------- posting an event

struct Lancamento {
    QString mes, ano;                 // the target period
    QString evento, tipo, automatica; // the event and its registry's type and automatic flag
    // A value posting when set; otherwise a percentage of the base events.
    std::optional<Decimal> valor;
    Decimal percentual;
    QString referencia;               // the percentage as typed followed by "%"
    QStringList bases;                // up to five base event codes
    QString mesBase, anoBase;
    int prazo = 1, prazoTotal = 1;
    // The new-row defaults (zeros and the period's date); without them only
    // the posted columns are written.
    bool padroes = false;
    QString usuario;                  // whose cost centres bound the set
};

// Which employees of the target period: the filter block, or a range of
// locations (both bounds included, compared as text, any situation).
struct ConjuntoServidores {
    std::optional<FiltroServidores> filtro;
    QString locacaoInicial, locacaoFinal;
};

struct ResultadoLancamento {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;                 // the refusal or failure
    int servidores = 0;               // in the set
    int lancados = 0;
    QStringList jaTinham;             // refused: the event was there already
    QStringList semBase;              // refused: base of 0 or below
    QStringList foraDosCentros;       // not among the user's cost centres
    bool recusas() const { return !jaTinham.isEmpty() || !semBase.isEmpty() || !foraDosCentros.isEmpty(); }
};

// The amount of a percentage posting: sum / 100 × percentage, to the cent.
Decimal ValorPercentual(const Decimal& soma, const Decimal& percentual);

// Takes the period's lock, refuses a period that is not open, then posts to
// every employee of the set in one transaction. `progresso` is called once
// per employee of the set (done, total).
ResultadoLancamento LancaEvento(db::Connection& conexao, const Lancamento& l, const ConjuntoServidores& conjunto,
                                const std::function<void(int, int)>& progresso = {});

// The closing text: the success text only when nothing was refused, then the counts.
QString MensagemLancamento(const ResultadoLancamento& r);

// ---------------------------------------------------------------- deleting a payroll

struct ResultadoExclusaoFolha {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;
    int lancamentos = 0;              // FINANCEIRO rows deleted
    int periodos = 0;                 // MENSAL rows deleted
    // The open complementary payrolls of its month that came after it took
    // its withholding off theirs: to be calculated again ("15/2019"), and
    // that month ("05/2019").
    QStringList complementaresACalcular;
    QString mesDasComplementares;
    // ... and the open thirteenth's payrolls of its month, which took off the
    // thirteenth it paid a rescission: "13/2019".
    QStringList decimosACalcular;
    // A complementary payroll that paid a posting of its SEFIP month, or
    // charged an instalment of it, in the month's place: the later monthly
    // payrolls that then left it to it, held until they are run ("06/2019
    // (00000005)"), as its run with the row deleted would hold them.
    QStringList sustadosAdiante;
};

// Every FINANCEIRO, then every MENSAL row of an open period, whatever its
// situation; a database the update has not brought to this version is
// refused before anything, as the run refuses it; a closed period is refused as the postings refuse it, and so is
// a monthly payroll from which a later monthly payroll that still has
// employees was generated (its PARAMETROS row names this one as its
// information month): the message names that one, to be deleted first. A
// row held elsewhere makes it wait `esperaSegundos` and then write nothing.
// `eventosSistema`, `mesComercial`: as a run takes them, for the months after
// a complementary payroll's SEFIP month.
ResultadoExclusaoFolha ExcluiFolha(db::Connection& conexao, const QString& mes, const QString& ano,
                                   const QStringList& eventosSistema, bool mesComercial, int esperaSegundos = 5);
QString MensagemExclusaoFolha(const ResultadoExclusaoFolha& r);
// The refusal for a payroll (`folha`, "MM/AAAA") from which the later ones
// named were generated.
QString MensagemFolhaGeradaDela(const QString& folha, const QStringList& geradas);

// ---------------------------------------------------------------- deleting an event

struct ResultadoExclusaoEvento {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;
    int excluidos = 0;
    QStringList foraDosCentros;
};

// lancaSalario: "T" every employee, "S" or "N" those whose period row says
// so. Rows of employees outside the user's centres stay; rows without a
// period row belong to no centre and go only with "T".
ResultadoExclusaoEvento ExcluiEvento(db::Connection& conexao, const QString& mes, const QString& ano,
                                     const QString& evento, const QString& lancaSalario, const QString& usuario,
                                     int esperaSegundos = 5);
QString MensagemExclusaoEvento(const ResultadoExclusaoEvento& r);

// ---------------------------------------------------------------- salary adjustment

// old / 100 × percentage + old, to the cent.
Decimal ValorReajustado(const Decimal& antigo, const Decimal& percentual);
// The id after `antigo` ("0007" gives "0008"); nullopt when it is no number
// or no four-digit id is left.
std::optional<QString> ProximaReferencia(const QString& antigo);

struct ResultadoReajuste {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;
    int planos = 0;
    int incluidas = 0;                // new references
    QStringList semReferencia;        // "plan/class" of the classes left as they were
};

// pccs "0" (or empty) stands for every plan.
ResultadoReajuste AplicaReajuste(db::Connection& conexao, const QString& pccs, const Decimal& percentual,
                                 const QDate& data);
QString MensagemReajuste(const ResultadoReajuste& r);

struct ResultadoExclusaoReajuste {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;
    int excluidas = 0;
};
ResultadoExclusaoReajuste ExcluiReajuste(db::Connection& conexao, const QString& pccs, const QDate& data);
QString MensagemExclusaoReajuste(const ResultadoExclusaoReajuste& r);

// "DDMMYY" -> "DD/MM/YY", "DDMMYYYY" -> "DD/MM/YYYY", anything else as it
// stands; the date it names (a two-digit year in the century nearest `hoje`),
// invalid when none.
struct DataDigitada {
    QString texto;
    QDate data;
};
DataDigitada CompletaData(const QString& digitado, const QDate& hoje);

// ---------------------------------------------------------------- event priorities

// The priority an event gets from the pass: 9, 6, 3 or 2 by its code, else
// what it had (0 when it had none).
int PrioridadeDoEvento(const QString& codigo, std::optional<int> atual);

struct SistemaEvento {
    QString codigo, nome, tipo;
};

struct ResultadoPrioridades {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;
    int excluidos = 0, incluidos = 0, alterados = 0;
};

// With `refazer`, deletes every event (their links stay) and inserts the
// system events; then the priority pass over the whole registry.
ResultadoPrioridades AjustaPrioridades(db::Connection& conexao, bool refazer,
                                       const std::vector<SistemaEvento>& sistema);
QString MensagemPrioridades(const ResultadoPrioridades& r);

// The columns of EVENTOS the priority form lists, in its order.
const QStringList& ColunasDosEventos();
// Every event with those columns as text, by IDEVENTO.
std::vector<QStringList> LeEventos(db::Connection& conexao);

// ---------------------------------------------------------------- periods

// The years the payroll has periods for, in order.
QStringList AnosDasFolhas(db::Connection& conexao);

}  // namespace procedimentos
