#pragma once
// The row in force of a dated table: each row holds from its D_DATA until a row
// with a later date takes over, so for a reference date the reader takes the
// latest row dated on or before it. Rows without a date never hold. When two
// rows carry the same date the one with the later key wins, so that a period
// always reads the same row whatever order the database returns them in.
//
// The tables come from a fixed list (never from a caller's text); the date and,
// for the tables kept per owner (a fixed base's values, an event's
// percentages), the owner's code go in as bound parameters.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

namespace regras {

enum class TabelaDatada {
    INSS,
    RPPS,
    IRRF,
    SFamiliaINSS,        // SFAMILIA_INSS
    SFamiliaRPPS,        // SFAMILIA_RPPS
    Fixas,               // FIXAS, per IDBASE_FIXA
    EventosPercentual,   // EVENTOS_PERCENTUAL, per IDEVENTO
};

struct DescricaoTabelaDatada {
    QString tabela;        // "INSS"
    QString chave;         // the row's own code, the tie-break ("IDINSS", "IDFIXA")
    QString grupo;         // the owner's code for tables kept per owner ("IDBASE_FIXA"); empty otherwise
    QStringList colunas;   // read in this order; the owner (if any) and the key first, D_DATA among them
};

const DescricaoTabelaDatada& descricao(TabelaDatada t);
// Every table of the list, in declaration order.
const std::vector<TabelaDatada>& tabelasDatadas();

// The statement that reads the row in force: parameters :DATA and, for tables
// kept per owner, :GRUPO.
QString consultaVigente(TabelaDatada t);

// Decimal places of a numeric column of these tables (NUMERIC(15,8) for the
// FAP factor and the events' percentages, NUMERIC(15,2) for every other one).
int escalaColuna(const QString& coluna);

// One row read: the columns of the table's description, by name.
class LinhaTabela {
public:
    LinhaTabela(QStringList colunas, std::vector<db::Value> valores);
    const QStringList& colunas() const { return colunas_; }
    // Throws std::out_of_range for a column the table does not have.
    const db::Value& valor(const QString& coluna) const;
    Decimal decimal(const QString& coluna) const;   // NULL reads as 0
    QString texto(const QString& coluna) const;     // NULL reads as ""
    QDate data() const;                             // D_DATA
private:
    QStringList colunas_;
    std::vector<db::Value> valores_;
};

// Prepares the statement once in a transaction and reads the row in force for
// as many dates (and owners) as asked: the payroll run reads it per employee.
class LeitorTabelaVigente {
public:
    LeitorTabelaVigente(db::Transaction& t, TabelaDatada tabela);
    ~LeitorTabelaVigente();
    LeitorTabelaVigente(const LeitorTabelaVigente&) = delete;
    LeitorTabelaVigente& operator=(const LeitorTabelaVigente&) = delete;

    // No row: no table for that date. An invalid date finds none. The owner is
    // required by the tables kept per owner and refused by the others
    // (std::invalid_argument).
    std::optional<LinhaTabela> ler(const QDate& data, const QString& grupo = {});

private:
    TabelaDatada tabela_;
    std::unique_ptr<db::Statement> st_;
};

// One reading in a read-only transaction of its own.
std::optional<LinhaTabela> linhaVigente(db::Connection& conexao, TabelaDatada tabela, const QDate& data,
                                        const QString& grupo = {});

}  // namespace regras
