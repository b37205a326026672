#pragma once
// The initial load of a month's payslips from a sheet of payslip lines: each
// row from row 2 is one employee (column E) with up to fifteen lines in groups
// of five columns (code, name, reference, credit, debit), N to CJ. Each line
// becomes a posting of the working period (FINANCEIRO), and a code the events
// registry lacks becomes an event named by the first line that brings it.
//
// The sheet is read and checked as a whole first (PlanejaMensal): a cell that
// cannot be stored refuses the file, naming its line and column, and nothing
// changes. GravaMensal then writes in one transaction while holding the
// working period; with "Zerar valores mensais" it first empties the period's
// postings and the events nothing else uses (never the system events).
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "imports/CelulasPlanilha.h"
#include "platform/dataset/CargaValidada.h"
#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

class CsvSheet;

namespace planilhas {

// The five columns of each of the fifteen groups, in order: code, name, reference, credit, debit.
struct GrupoColunas {
    const char* codigo;
    const char* nome;
    const char* referencia;
    const char* credito;
    const char* debito;
};
const std::vector<GrupoColunas>& GruposMensal();

struct LancamentoPlanilha {
    int linha = 0;
    QString idservidor, idevento, referencia, tipo;
    Decimal valor = Decimal::fromCents(0);
};

struct EventoPlanilha {
    int linha = 0;
    QString idevento, evento, tipo;
};

struct PlanoMensal {
    std::vector<LancamentoPlanilha> lancamentos;
    // Every code the sheet posts with the first line that names it; the
    // registry's own codes are left out when the plan is written.
    std::vector<EventoPlanilha> eventos;
    int repetidos = 0;   // lines of an event an employee's row posted already (the first kept)
    // Rows skipped because they post nothing: they end before the first group
    // (an employee without postings whose empty cells were not saved, a
    // TOTAL row) or no group holds a code.
    std::vector<int> semLancamentos;
    // Rows whose cells do not fit the heading's columns, never posted: more
    // cells than the heading (row 1) has, or, in a sheet saved with every
    // row to the heading's last column (a row ends in an empty cell), another
    // count. A line break outside quotes splits a row in two such halves,
    // the second read with its cells shifted.
    struct LinhaForaDoCabecalho {
        int linha = 0, celulas = 0;
    };
    std::vector<LinhaForaDoCabecalho> foraDoCabecalho;
    int colunasCabecalho = 0;
    std::vector<carga::Recusa> recusas;
    QString mensagem;    // why nothing can be written; empty when the plan can be written
    int linhasLidas = 0;
    bool ok() const { return mensagem.isEmpty(); }
    // The statements the write runs at most (keys that exist are left out), for the gauge.
    int passos(bool zerar) const { return static_cast<int>((zerar ? 2 : 0) + eventos.size() + lancamentos.size()); }
};

// Reads and checks rows 2 to the last used row. A group whose code is empty
// or "000" is skipped without reading its other cells, and so is a row that
// ends before the first group; the file is refused when no row reaches it.
// `progresso(linha)` follows the rows read.
PlanoMensal PlanejaMensal(const CsvSheet& planilha, const QString& nomeArquivo,
                          const std::function<void(int)>& progresso = {});

struct ContextoMensal {
    QString mes, ano;                 // the working period
    std::optional<QDate> data;        // D_DATA of the new postings (regras::DataDoLancamento)
    bool zerar = false;               // "Zerar valores mensais"
    int esperaBloqueio = 0;           // TempoEsperaBloqueio: seconds a row another station holds is waited for
};

// What a run with "Zerar valores mensais" would delete, for the confirmation.
struct ContagemMensal {
    int lancamentos = 0;   // postings of the working period
    int eventos = 0;       // events neither the system nor another period's postings use
    // The rows counted; the write reads them again and refuses the load when
    // any changed since.
    carga::Retrato retrato;
};
ContagemMensal ContaMensal(db::Connection& conn, const QString& mes, const QString& ano);

// "Serão apagados 120 lançamentos da folha 02/2024 e 8 eventos, e incluídos ...", then the rows
// left out (not fitting the heading, without postings), then "Confirma a importação?". Without
// zerar, asked only when rows are left out: empty otherwise.
QString PerguntaMensal(const ContextoMensal& contexto, const ContagemMensal& apagar, const PlanoMensal& plano,
                       const QString& nomeArquivo);

struct ResultadoMensal {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;                 // when not concluded
    ContagemMensal apagados;
    int lancamentos = 0, eventos = 0; // written
    int mantidos = 0;                 // postings of the period that held the key already (kept as they were)
};

// The statements of the load: the wipe (with zerar), the new events, then the
// postings. `eventosExistentes` are the registry's codes after the wipe;
// `ocupadas` the keys "IDSERVIDOR|IDEVENTO" the period's postings hold after it.
carga::Plano ComandosMensal(const ContextoMensal& contexto, const PlanoMensal& plano,
                            const QSet<QString>& eventosExistentes, const QSet<QString>& ocupadas);

// Holds the working period (refused while another station holds it or it is
// not open), then writes in one transaction: nothing changes when what
// `confirmada` counted for the question (with zerar; empty otherwise, when
// the load deletes nothing and reads what it keeps where it writes) has
// changed since (Desfecho::Alterado), or when the database refuses a row.
ResultadoMensal GravaMensal(db::Connection& conn, const ContextoMensal& contexto, const PlanoMensal& plano,
                            const ContagemMensal& confirmada, const std::function<void(int, int)>& progresso = {});

// What the clerk reads after a load that kept a line out; empty after a clean load.
QString MensagemFinalMensal(const PlanoMensal& plano, const ResultadoMensal& r);

}  // namespace planilhas
