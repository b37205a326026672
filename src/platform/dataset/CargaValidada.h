#pragma once
// A load from outside input (a spreadsheet, another database) that is checked
// as a whole before anything is written, then written in one transaction:
// a file with a single bad cell changes nothing, and a database failure on
// the way leaves the tables as they were.
//
// The checking side collects refusals, each naming where the fault is (the
// file line, or the source key when the input has no lines), the column and
// why; the writing side runs a prepared plan of bound statements.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

#include "platform/db/Database.h"

namespace carga {

// One fault of the input.
struct Recusa {
    int linha = 0;          // the file line (from 1); 0 when the input has no lines
    QString chave;          // the source key, when there is no line
    QString coluna;         // the column letters or name; empty for the row as a whole
    QString motivo;         // why, as the clerk reads it: "valor '2.345.678,90' não é um número."
};

// "Linha 14, coluna G: valor '2.345.678,90' não é um número."
QString TextoRecusa(const Recusa& r);

// The heading, then one refusal a line (the first `limite`), then "e mais N"
// for the rest. Lines are joined by "\r".
QString MensagemRecusas(const QString& cabecalho, const std::vector<Recusa>& recusas, int limite = 20);

// One statement of the plan with its values, bound by position. `origem`
// names the input row it writes ("Linha 7"), for the message when the
// database refuses it.
struct Passo {
    QString sql;
    std::vector<db::Value> valores;
    QString origem;
    // Whether the rows it touched are wanted (an extra call to the engine per
    // statement, so only where a count is reported: a clearing, say).
    bool contaLinhas = false;
    // Values the caller keeps alive for the length of the run (the rows of a
    // checked load), bound after `valores`: a load of thousands of rows then
    // binds them where they are instead of copying each into its step.
    std::span<const db::Value> emprestados = {};
};

struct Plano {
    std::vector<Passo> passos;
};

struct ResultadoPlano {
    bool ok = true;
    // Set when nothing ran because what the plan was made on has changed
    // since (see Retrato): the whole refusal, which mensagem() returns.
    QString alteracao;
    int executados = 0;            // steps run (all of them when ok)
    std::vector<int> afetadas;     // rows each step touched, in plan order (when ok); 0 unless contaLinhas
    QString origem;                // the refused step's origin
    QString motivo;                // the database's reason
    db::ErrorKind tipo = db::ErrorKind::Other;
    // A row another station held past the lock timeout (LockConflict, LockTimeout).
    bool emUso() const;
    // "Atenção, procedimento cancelado! Nada foi gravado.\r<origem>\rMotivo: <motivo>"; a held
    // row is told by its kind, the engine's text kept as the detail:
    // "...\rMotivo: registro em uso em outra estação.\rDetalhe: <motivo>"
    QString mensagem() const;
};

// Runs the plan in `t` (each distinct statement text prepared once), calling
// progresso(done, total) after each step. The first database error stops the
// run and is returned; the caller rolls `t` back (or lets it go out of scope).
ResultadoPlano ExecutaPlano(db::Transaction& t, const Plano& plano,
                            const std::function<void(int, int)>& progresso = {});

// The same in a transaction of its own: committed when every step ran,
// rolled back otherwise.
ResultadoPlano ExecutaPlano(db::Connection& conn, const Plano& plano,
                            const std::function<void(int, int)>& progresso = {});

// ---- what a plan was made on

// A plan made on rows of the program's database (a count the clerk confirmed,
// rows it replaces, keys it avoids) holds only while those rows stay as they
// were read. The rows are read again where the plan is written, before its
// first step: a plan made on rows another station has changed since is
// refused, not written over them.
//
// A part is the rows of one table that `filtro` keeps (all of them when it is
// empty; its values bound in order). Each row is known by RDB$RECORD_VERSION,
// the number of the transaction that wrote its current version: a row added
// or changed since carries a number the part did not hold, and a row removed
// takes one away.
struct Recorte {
    QString nome;                     // as the clerk is told it changed: "os consignados de 02/2019"
    QString tabela;                   // as it goes into the statement (quoted where it must be)
    QString filtro;
    std::vector<db::Value> valores;
};

struct Retrato {
    struct Parte {
        Recorte recorte;
        QByteArray resumo;            // digest of the rows' version numbers, in order
    };
    std::vector<Parte> partes;

    // Reads the part in `t` and keeps it.
    void inclui(db::Transaction& t, Recorte recorte);
    // The names of the parts whose rows, read in `t`, are not those read
    // before; each name once, in the order of the parts.
    QStringList alterados(db::Transaction& t) const;
};

// Runs the plan in a transaction of its own (a snapshot: a row another
// station changes after the parts are compared stops the plan rather than
// being written over unseen), first reading `conferido` again: when a part
// changed, nothing runs and the result carries alterado(names of the parts)
// as its `alteracao`. Committed when every step ran, rolled back otherwise.
ResultadoPlano ExecutaConferido(db::Connection& conn, const Plano& plano, const Retrato& conferido,
                                const std::function<QString(const QStringList&)>& alterado,
                                const std::function<void(int, int)>& progresso = {});

// "a", "a e b", "a, b e c"; past `limite` names, the first ones and "e mais N".
QString Enumera(const QStringList& nomes, int limite = 20);

// A file's import refused for that: "Atenção, procedimento cancelado! Os
// consignados de 02/2019 foram alterados em outra estação depois da
// conferência do arquivo; importe-o novamente. Nada foi alterado." `quem`
// names what changed, in the plural ("os consignados de 02/2019").
QString MensagemArquivoAlterado(const QString& quem);
// The same for any load: `partes` each with its article ("os cargos", "as
// locações"), `conferencia` what was checked and what to do ("da importação;
// importe novamente").
QString MensagemAlterados(const QStringList& partes, const QString& conferencia);

}  // namespace carga
