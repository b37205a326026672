#pragma once
// The consignment manager's monthly file: each row one loan instalment an
// employee owes, with the lender's bank code. An import replaces the working
// period's postings of consigned events (and its rejected rows) with the
// file's rows.
//
// The file is read and checked as a whole first (Planeja): a file with a bad
// cell, a row of another period or an event the registry lacks changes
// nothing. The rows the database would refuse as postings (their key is held
// by another posting, or a lender's eleventh loan) are decided then, by key,
// and kept as rejected rows; Aplica then writes the period in one transaction.
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/dataset/CargaValidada.h"
#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

class CsvSheet;

namespace consignados {

// ------------------------------------------------------------------ lenders

struct Credor {
    const char* codigo;    // the bank code of column D
    const char* prefixo;   // the name of its events, before the numeral
};
// In the order the events are registered; the first lender keeps a code
// two overlapping ranges share.
extern const std::array<Credor, 6> kCredores;

// The profile's base of each lender, in kCredores' order.
struct Bases {
    std::array<int, 6> base{};
    static Bases DoPerfil();   // BaseConsignado001 ... BaseConsignado655
};

// The index of a bank code ("001") in kCredores; nullopt for any other code.
std::optional<int> IndiceCredor(const QString& codigo);

// ------------------------------------------------------------------ cells

// A cell read by its column's rule: the value, or why it cannot be read.
template <class T>
struct Leitura {
    T valor{};
    QString recusa;
    bool ok() const { return recusa.isEmpty(); }
};

// Matrícula (column A; B of the simple file): digits, left-filled with "0"
// to 8; more than 8 digits is refused unless the extra ones are leading zeros.
Leitura<QString> LeMatricula(const QString& celula);
// Month (B) and year (C): the last 2 (4) characters or left-filled with "0", read as an integer.
Leitura<QString> LeMes(const QString& celula);
Leitura<QString> LeAno(const QString& celula);
// Lender (D): trimmed, the last 3 or left-filled to 3; one of the six codes.
Leitura<QString> LeCredor(const QString& celula);
// Instalment number and total (E, F): empty gives none, else an integer.
Leitura<std::optional<int>> LePrazo(const QString& celula);
// Value (G): trimmed, its first "." (thousands) removed, then a number with
// decimal comma; below zero is refused (a deduction posted negative credits).
Leitura<Decimal> LeValor(const QString& celula);
// Value of the simple file (E): trimmed, its first "." (decimal point) made a comma; below zero refused.
Leitura<Decimal> LeValorSimples(const QString& celula);
// CPF (H; C of the simple file): its digits, left-filled with "0" to 11, as "000.000.000-00".
Leitura<QString> LeCpf(const QString& celula);

// ------------------------------------------------------------------ numbering

// The event of each loan: a lender's counter starts at its base and rises by
// one per loan; all counters restart when the matrícula changes, so one
// employee's loans stand on consecutive rows.
class Numeracao {
public:
    explicit Numeracao(const Bases& bases) : bases_(bases) {}
    // The event number of the next loan of lender `credor` (index in kCredores).
    int Proximo(const QString& matricula, int credor);
    // The loan's order for its lender (1 for the first) of the last Proximo.
    int ordem() const { return ordem_; }

private:
    Bases bases_;
    std::array<int, 6> contador_{};
    QString matricula_;
    bool iniciado_ = false;
    int ordem_ = 0;
};

// ------------------------------------------------------------------ planning

enum class Modelo {
    Completo,   // heading row, columns A-H, event per lender and loan
    Simples,    // no heading row, columns B, C and E, event "088", the working period
};

inline const QString kEventoSimples = QStringLiteral("088");

// The working period and the date of its new postings.
struct Periodo {
    QString mes, ano;   // MesFolha, AnoFolha
    QDate data;         // D_DATA: the first day of the working month, or of the SEFIP competence above "12"
    // TempoEsperaBloqueio: how long the write waits for a posting another
    // station holds (0 or less: the connection's own).
    int esperaBloqueio = 0;
};

struct Evento {
    QString tipo, automatico;
    int prioridade = 0;
    bool consignado = false;
};

// What the plan needs of the database.
struct Contexto {
    std::map<QString, Evento> eventos;   // by IDEVENTO
    QSet<QString> ocupadas;              // "IDSERVIDOR|IDEVENTO" of the period's postings of events not consigned
    // The rows all this was read from, and those the import replaces: the
    // period's postings of consigned events and of the codes an import can
    // give, its rejected rows, and those events. Aplica reads them again.
    carga::Retrato retrato;
};
// The events, and the keys of the period that postings of events not consigned
// hold within the codes an import can give (the lenders' ranges, "088"), read
// at one moment.
Contexto LeContexto(db::Connection& conn, const QString& mes, const QString& ano, const Bases& bases);

struct Lancamento {
    int linha = 0;
    QString idservidor, mes, ano, idevento;
    QString tipo, automatica;
    int prioridade = 0;
    std::optional<int> prazo, prazoTotal;
    Decimal valor = Decimal::fromCents(0);
    QDate data;
};

struct Rejeitada {
    int linha = 0;
    QString texto;                       // the list's line
    QString idservidor, mes, ano;
    int evento = 0;
    Decimal valor = Decimal::fromCents(0);
    QString cpf;
    std::optional<int> prazo, prazoTotal;
    bool grava = true;                   // false: an earlier rejected row holds the key already
};

struct Plano {
    std::vector<Lancamento> lancamentos;
    std::vector<Rejeitada> rejeitadas;
    // Why nothing can be written: empty when the plan can be applied.
    QString mensagem;
    std::vector<carga::Recusa> recusas;
    QStringList eventosAusentes;
    carga::Retrato retrato;              // the context's: what the plan was made on
    // The codes of the events flagged consigned when the file was checked:
    // the clearing deletes their postings (the retrato holds the flags still).
    QStringList consignados;
    bool ok() const { return mensagem.isEmpty(); }
};

// The two heading lines of the list of rejected rows.
QStringList CabecalhoRejeitadas();
// "001 - Servidor : 00000077 Evento : 151 Vlr :     150,00 Prazo :  3/12 CPF : 123.456.789-01"
QString LinhaRejeitada(int ordem, const QString& idservidor, const QString& evento, const Decimal& valor,
                       const std::optional<int>& prazo, const std::optional<int>& prazoTotal, const QString& cpf);

// Reads and checks the whole sheet. `nomeArquivo` names the file in the messages.
Plano Planeja(const CsvSheet& planilha, Modelo modelo, const Periodo& periodo, const Bases& bases,
              const Contexto& contexto, const QString& nomeArquivo);

// ------------------------------------------------------------------ applying

// EmUso: the period, or a row the write needs, held by another station.
// Alterado: the period's consignments (or their events) changed after the
// file was checked.
enum class Desfecho { Concluido, Fechada, EmUso, Alterado, Falha };

struct Resultado {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;          // when not concluded
    int lancamentosApagados = 0;
    int rejeitadasApagadas = 0;
    int lancamentosGravados = 0;
    int rejeitadasGravadas = 0;
};

// The statements Aplica runs, in order: the clearing of the period, the
// postings, the rejected rows (all of them, or the clearing only).
carga::Plano Comandos(const Periodo& periodo, const Plano& plano, bool apenasZera);

// "Atenção, procedimento cancelado! Os consignados de 02/2019 foram alterados
// em outra estação depois da conferência do arquivo; importe-o novamente.
// Nada foi alterado." `alterados`: the names of the plan's parts that changed.
QString MensagemAlterados(const QStringList& alterados);

// Holding the period: refused when it is not open or another station holds
// it; then, in one transaction, refused when what the plan was made on
// (plano.retrato) has changed since, else clears and writes (nothing when it
// fails; a posting another station holds past periodo.esperaBloqueio is told
// by its kind, "registro em uso em outra estação"). Clearing only checks nothing:
// it reads no file.
// progresso(done, total) follows the statements.
Resultado Aplica(db::Connection& conn, const Periodo& periodo, const Plano& plano, bool apenasZera,
                 const std::function<void(int, int)>& progresso = {});

}  // namespace consignados
