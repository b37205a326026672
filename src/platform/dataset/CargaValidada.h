#pragma once
// A load from outside input (a spreadsheet, another database) that is checked
// as a whole before anything is written, then written in one transaction:
// a file with a single bad cell changes nothing, and a database failure on
// the way leaves the tables as they were.
//
// The checking side collects refusals, each naming where the fault is (the
// file line, or the source key when the input has no lines), the column and
// why; the writing side runs a prepared plan of bound statements.
#include <QString>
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

}  // namespace carga
