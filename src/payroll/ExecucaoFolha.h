#pragma once
// The payroll run of the working period: the generation of a new period from
// its source period, and the calculation of every employee, each saved in a
// transaction of its own. Everything the run needs comes in through
// `OpcoesFolha`, taken once by the caller; nothing here reads the
// program-wide state.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Transaction;
}

namespace folha {

enum class Processamento { Atualizar, Mensal, Decimo, Complementar };

enum class Etapa { Geracao, Calculo };

struct OpcoesFolha {
    QString mes, ano;                 // MesFolha, AnoFolha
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

enum class Desfecho {
    Concluido,
    Fechada,              // the period has no row or is not "ABERTA"
    EmUso,                // another station runs this period
    SemCompetenciaSefip,  // a period above "12" without its SEFIP month
    OrigemInexistente,    // generation: the source period has no rows
    DestinoExistente,     // generation: the target period already has rows
    Interrompido,
    Falha,                // the generation failed: nothing written
};

struct Recusa {
    QString idservidor;
    QString motivo;       // the database's own text
};

struct RelatorioFolha {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;                 // the refusal or failure shown to the clerk
    int servidores = 0;               // employees of the registry
    int calculados = 0;
    int semPeriodo = 0;               // skipped: no period row
    std::vector<Recusa> recusados;
    QStringList eventosAusentes;      // system events missing from the registry
    int periodosGerados = 0;          // generation: MENSAL rows written
    int lancamentosGerados = 0;       // generation: FINANCEIRO rows written
    int lancamentosExistentes = 0;    // generation: skipped, the target already had them

    // A run that needs a word to the clerk beyond the times on the form.
    bool temAvisos() const;
    // Counts and codes of what was skipped or refused.
    QString avisos() const;
};

// "Atenção, a folha MM/AAAA está sendo processada em outra estação. Tente novamente quando terminar."
QString MensagemFolhaEmUso(const QString& mes, const QString& ano);
QString MensagemFolhaFechada();           // "Atenção, procedimento cancelado, Folha Fechada!"
QString MensagemOrigemInexistente();      // "Atenção, procedimento cancelado! Folha Informação não existe!"
QString MensagemDestinoExistente();       // "Atenção, procedimento cancelado! Folha Atual já existe!"

// The period's PARAMETROS row as read under its lock.
struct PeriodoTravado {
    bool existe = false;
    QString situacao, mesSefip, anoSefip, mesInformacao, anoInformacao;
};

// Locks the period's PARAMETROS row in `trava`, which must not wait, until
// that transaction ends: whoever holds it owns the period (a run, a posting,
// a deletion). nullopt when another transaction holds it already.
std::optional<PeriodoTravado> TravaPeriodo(db::Transaction& trava, const QString& mes, const QString& ano);

// Holds the period's PARAMETROS row from start to end, so a second run of the
// same period is refused; then generates (unless `Atualizar`) and calculates.
RelatorioFolha ExecutaFolha(db::Connection& conexao, const OpcoesFolha& opcoes);

}  // namespace folha
