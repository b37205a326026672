#pragma once
// The loads of the SIOPE reference tables (places where a function is
// exercised, category types, categories) from the reference spreadsheets the
// clerk saves as CSV in the folder "A" of the start-up folder.
//
// A load reads the whole file and checks it before touching the table; the
// table's rows are then replaced in one transaction, so a file that cannot be
// loaded leaves the table as it was.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/Database.h"

class CsvSheet;

namespace siope {

enum class Tabela { LocalExercicio, CategoriaTipo, CategoriaCodigo };

// What differs between the three loads.
struct DefinicaoCarga {
    Tabela tabela;
    const char* nomeTabela;     // SIOPE_LOCALEXERCICIO
    const char* colunaCodigo;   // from cell A
    const char* colunaNome;     // from cell B
    bool codigoInteiro;         // INTEGER key (else the text as read)
    int tamanhoCodigo;          // characters a text key holds (0: integer key)
    int tamanhoNome;            // characters the name column holds
    int ultimaLinha;            // rows 1..ultimaLinha are read, the rest ignored
    const char* arquivo;        // the file's name in the folder "A"
    const char* titulo;         // the load form's caption
    bool bloqueiaFechar;        // the close button is also disabled while it runs
};

const DefinicaoCarga& Definicao(Tabela t);

// One row to store, with the file row it came from.
struct LinhaCarga {
    int linhaArquivo = 0;
    QString codigo;             // text key as stored
    int codigoInteiro = 0;      // integer key
    QString nome;               // empty is stored as NULL
};

// The rows to store, or why the whole load is refused.
struct LeituraCarga {
    std::vector<LinhaCarga> linhas;
    int linhaRecusada = 0;      // the file row refused; 0 when none is, or the file as a whole is
    QString mensagem;           // why, naming the row when there is one; empty: the file can be loaded
    bool ok() const { return mensagem.isEmpty(); }
};

// Reads rows 1..ultimaLinha of the sheet, cell A the code and cell B the name:
// a row with an empty code is skipped, a repeated code keeps its first row,
// texts longer than their column are cut to its size. A sheet the reader
// refused, a code of an integer table that is not a whole number, a control
// character (a tab, a quoted cell's line break; named by row and column) or a
// text Windows-1252 cannot hold, refuses the load; so does a file without a single
// row to load, which would otherwise empty the table.
LeituraCarga LeLinhas(const CsvSheet& planilha, const DefinicaoCarga& d);

// <pastaSistema>/A/<arquivo>, with the platform's separator; the current
// directory when pastaSistema is empty.
QString CaminhoArquivo(const QString& pastaSistema, const DefinicaoCarga& d);
// Why the file at caminho could not be read, naming it: it is not there, or it
// is there and cannot be read (a folder, no permission); erro is the system's reason.
QString RecusaArquivo(const QString& caminho, const QString& erro);

int ContaLinhas(db::Connection& conn, const DefinicaoCarga& d);

// Deletes every row of the table and inserts `linhas`, in one transaction.
// progresso(n) is called as the work advances: first with the number of rows
// deleted, then after each insert with that number plus the row's file row,
// and last with rows deleted + ultimaLinha (the gauge full). Returns the rows inserted. On a database error
// nothing changes and the error is thrown.
int SubstituiLinhas(db::Connection& conn, const DefinicaoCarga& d, const std::vector<LinhaCarga>& linhas,
                    const std::function<void(int)>& progresso = {});

}  // namespace siope
