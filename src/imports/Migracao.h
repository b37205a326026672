#pragma once
// Migrations between two databases: rows read from a source (an older
// database of this system, another system's) and written into the program's
// own, tables emptied on the way.
//
// Each migration first builds a plan, its dry run: per table the rows that
// go, the rows that come, the rows set aside (with their source key and why)
// and the columns the source lacks. The clerk reads it and confirms; only then
// is it written, in one transaction, so a refusal on the way leaves both
// databases as they were.
//
// Table and column names that go into a statement come from the databases'
// own catalogues (or from fixed lists checked against them), always
// double-quoted; every value is bound.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dataset/CargaValidada.h"
#include "platform/db/Database.h"

namespace importacao {
class OrigemIndisponivel;
}

namespace migracao {

// ---- the catalogue

// "\"NAME\"" with any double quote doubled.
QString Identificador(const QString& nome);

// The user tables (not views, not the engine's own), names trimmed, in name order.
QStringList TabelasDoUsuario(db::Transaction& t);
// A table's columns in their declared order; empty when the table does not exist.
QStringList ColunasDe(db::Transaction& t, const QString& tabela);
// The columns of its primary key, in key order; empty when it has none.
QStringList ChavePrimaria(db::Transaction& t, const QString& tabela);
// The columns declared NOT NULL (directly or through their domain).
QStringList ColunasObrigatorias(db::Transaction& t, const QString& tabela);

struct ChaveEstrangeira {
    QString filha;   // the table that holds the reference
    QString mae;     // the table it points at
};
std::vector<ChaveEstrangeira> ChavesEstrangeiras(db::Transaction& t);

// `tabelas` in the order they can be emptied: a table that refers to another
// comes before it (children first); otherwise name order. A cycle (or a
// reference to itself) does not hold the order up: what is left of it follows
// in name order.
QStringList OrdemDeEsvaziar(const QStringList& tabelas, const std::vector<ChaveEstrangeira>& chaves);

qint64 ContaLinhas(db::Transaction& t, const QString& tabela);

// ---- the plan

struct TabelaPlano {
    QString tabela;
    QString rotulo;                        // what the progress label shows while it is written
    bool copia = false;                    // rows are written into it (else it is only emptied)
    bool esvaziada = false;                // one of the tables emptied whole, shown together
    qint64 apagadas = 0;
    qint64 copiadas = 0;
    std::vector<carga::Recusa> separadas;  // rows not written: source key and why
    QStringList colunasAusentes;           // columns the source lacks, written as NULL
};

struct Plano {
    std::vector<TabelaPlano> tabelas;
    carga::Plano escrita;
    // For each step of `escrita`, the index of its table in `tabelas`.
    std::vector<int> donoDoPasso;
    // For each step, whether it writes a source row. Such a step's `origem`
    // holds only the row's key ("MATRICULA 12 (00000001)"): Executa puts
    // "Tabela X, registro " before it when that step is refused, rather than
    // every row of a large table carrying its own copy of the words.
    std::vector<bool> passoDeLinha;
    // A fault that stops the migration before anything is written (a key
    // column the source lacks, a source table that is missing).
    std::optional<carga::Recusa> impedimento;
    // Sentences the confirmation adds before its question.
    QStringList avisos;
    // The rows of the program's database the dry run counted for deletion,
    // per table: Executa reads them again and refuses the migration when any
    // changed since.
    carga::Retrato retrato;

    bool ok() const { return !impedimento.has_value(); }
    // The table's entry, added when new (a new entry takes `rotulo`).
    TabelaPlano& tabela(const QString& nome, const QString& rotulo = {});
    // Appends a step written for table `nome` (added when new).
    void adiciona(const QString& nome, carga::Passo passo);
    const TabelaPlano* procura(const QString& nome) const;
    qint64 totalSeparadas() const;
    // The table whose steps include step `passo` (0-based); nullptr past the end.
    const TabelaPlano* tabelaDoPasso(int passo) const;
};

// Appends the deletion of the table's rows (all of them, or those `filtro`
// keeps, a condition with bound `valores`), counting them now for the dry run
// and taking them into the plan's retrato.
void PlanejaExclusao(db::Transaction& destino, Plano& plano, const QString& tabela, const QString& rotulo,
                     bool esvaziada, const QString& filtro = {}, const std::vector<db::Value>& valores = {});

// ---- reading the source

struct LinhaOrigem {
    QString chave;                  // how the clerk finds the row in the source
    std::vector<db::Value> valores;
};

struct LeituraOrigem {
    std::vector<LinhaOrigem> linhas;
    QStringList ausentes;                     // asked for, not in the source: read as NULL
    std::optional<carga::Recusa> impedimento; // the table, or a column of `essenciais`, is missing
};

// The rows of `colunas` of the source table, typed as the source stores them.
// A column the source lacks reads as NULL and is named in `ausentes`, unless
// it is one of `essenciais` (keys, the order): then nothing is read. `chave`
// names the columns whose values make the row's key for the clerk; `ordem`
// orders the rows (columns of `colunas`).
LeituraOrigem LeOrigem(db::Transaction& origem, const QString& tabela, const QStringList& colunas,
                       const QStringList& essenciais, const QStringList& chave, const QStringList& ordem = {});

// ---- control characters in the texts copied

// Why a row copied from another database is left out: the first text among
// `valores` (by position of the target `colunas`) that holds a control
// character, "um caractere de controle (U+000A) no nome." (the column as the
// clerk names it; "na coluna X" for one without such a name); empty when none
// does. Stored, a line break or tab in a name only shows later, when every
// bank file and SEFIP that reaches it is refused. Values other than texts
// (numbers, dates, the photo) are not looked at.
QString MotivoControle(const QStringList& colunas, const std::vector<db::Value>& valores);

// ---- writing rows

enum class Conversao {
    Tipada,     // each value as the source read it; the data layer converts to the column's type
    PorPrefixo, // by the target column's name: I_ integer, N_ number, D_ date (NULL kept), otherwise text
};

// The value for target column `coluna` by its prefix; a text that is no
// integer, number or date gives nullopt with `motivo` set.
std::optional<db::Value> ConvertePorPrefixo(const QString& coluna, const db::Value& v, QString* motivo);

// Appends the INSERT of each row into `tabela` (values by position of
// `colunas`). A row that cannot be stored is set aside with its key and the
// reason, and not written: a value the column cannot hold (too long, not a
// number, a character Windows-1252 lacks, a control character), an empty
// required column, a key that occurs twice among the rows. `ausentes` names
// source columns read as NULL.
void PlanejaInsercao(db::Transaction& destino, Plano& plano, const QString& tabela, const QString& rotulo,
                     const QStringList& colunas, std::vector<LinhaOrigem> linhas, Conversao conversao,
                     const QStringList& ausentes = {});

// ---- confirmation and write

// The dry run as the clerk reads it, ending with "Confirma?":
// "EVENTOS: 298 copiados, 312 apagados;\rBANCOS: …;\r27 tabelas esvaziadas
// (SERVIDORES 412, MENSAL 4.950, …);\r2 linhas não copiadas: EVENTOS 12A (…), …"
QString MensagemConfirmacao(const Plano& plano);
// "Atenção, procedimento cancelado! Nada foi alterado.\r<table, column and why>"
QString MensagemImpedimento(const carga::Recusa& r);

// "Atenção, procedimento cancelado! As tabelas SERVIDORES e MENSAL foram
// alteradas em outra estação depois da conferência da migração; faça-a
// novamente. Nada foi alterado." (one table: "A tabela SERVIDORES foi alterada").
QString MensagemTabelasAlteradas(const QStringList& tabelas);

// Writes the plan in one transaction (committed only when every step ran);
// progresso(done, total) after each step. Nothing is written when the rows
// of plano.retrato changed since the dry run (MensagemTabelasAlteradas). A
// refused row is named "Tabela X, registro <key>".
carga::ResultadoPlano Executa(db::Connection& destino, const Plano& plano,
                             const std::function<void(int, int)>& progresso = {});

// A count as the clerk reads it: 61300 -> "61.300".
QString Milhar(qint64 n);

// ---- the source database

// "Atenção, Banco de Dados Antigo não foi Ativado." with the file and the
// engine's reason; for a file an older engine wrote, the shared conversion
// message naming `arquivo`. `configuracao` names the setting when none was given.
QString MensagemOrigem(const importacao::OrigemIndisponivel& e, const QString& arquivo, const QString& configuracao);
QString MensagemBancoAntigoNaoAtivado();

// PastaSistema + separator + file name (a name that is already a full path stays as it is).
QString CaminhoNaPasta(const QString& pasta, const QString& arquivo);

}  // namespace migracao
