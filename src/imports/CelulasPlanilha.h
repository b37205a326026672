#pragma once
// What the two initial-load spreadsheets (employees, payslip lines) share:
// a cell read by its column's rule, with the reason when it cannot be read,
// and the working period's state before a load.
//
// Cells are the text the clerk saved (CsvSheet keeps leading zeros), read
// whole before anything is written: a cell that cannot be read refuses the
// file, naming its line and column.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

#include "platform/dataset/CargaValidada.h"
#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

class CsvSheet;

namespace planilhas {

// A cell read by its rule: the value, or why it cannot be read.
template <class T>
struct Leitura {
    T valor{};
    QString recusa;
    bool ok() const { return recusa.isEmpty(); }
};

// How a load ended: written, refused before writing (the period), refused
// because what the clerk confirmed changed since, rolled back because another
// station held a row past the wait, or rolled back by the database.
enum class Desfecho { Concluido, Recusado, Alterado, EmUso, Falha };

// An amount cell. A cell with a decimal comma is a number as the clerk types
// it (points grouping thousands, at most two decimals: "3.100,00", "12,5"); a
// cell of digits, and points, only is a count of cents ("310000" is 3.100,00,
// "5" is 0,05). A leading "R$" and blanks are ignored; an empty cell is 0.
// Anything else ("abc", "-5", "1,234") is refused.
Leitura<Decimal> LeValor(QStringView celula);

// A date cell, day/month/year with a four-digit year ("7/3/1980" too). An
// empty cell gives a null date; one that names no date is refused (the
// caller stores it empty and names it).
Leitura<QDate> LeData(QStringView celula);

// Digits laid into a mask from the left: each '0' of the mask takes the next
// digit (or `preenchimento` once they run out), any other character is copied
// as it stands, and digits beyond the mask are kept at the end.
QString Mascara(QStringView digitos, QStringView mascara, QChar preenchimento = u'0');

// A text for a column of `largura` characters: refused when longer, when it
// holds a control character (a tab, a quoted cell's line break: a bank file
// would carry it into its records), or a character the database's code page
// cannot store. Refusals quote the cell as CsvSheet::quoted does.
QString RecusaTexto(QStringView texto, int largura);

// A column's number from its letters ("A" is 1, "AA" 27), for the columns
// the loads name in their code: no text is built for each cell read.
constexpr int NumeroColuna(const char* letras) {
    int n = 0;
    for (; *letras; ++letras) n = n * 26 + (*letras - 'A' + 1);
    return n;
}

// Whether every cell of the row is empty (a blank line between the rows).
bool LinhaVazia(const CsvSheet& planilha, int linha);

// Why the working period cannot be loaded now: it has a PARAMETROS row that
// is not open (another station holding it is found when the load holds it).
// Empty when it may be loaded; a period without a row may (an initial load
// may come before the period is registered).
QString RecusaPeriodo(db::Connection& conn, const QString& mes, const QString& ano);

// Holds the working period in `trava` (which must not wait) for the length of
// a load: empty when held, otherwise the refusal (held by another station, or
// not open).
QString SeguraPeriodo(db::Transaction& trava, const QString& mes, const QString& ano);

// A load's write: the working period held in a transaction of its own
// (refused while another station holds it or it is not open); then, in the
// writing transaction (a snapshot, begun once the period is held), the rows
// of `conferido` read again: when any part changed since the clerk confirmed,
// the load is refused with `alterado(names of the parts)` and nothing is
// written. Then the statements `monta` builds there (it may read first: what
// the statements depend on is read where they are written), committed when
// every one ran, rolled back at the first the database refuses. A row another
// station holds is waited for `esperaSegundos` (TempoEsperaBloqueio; 0 or
// less: the connection's own), then the load is rolled back and told by its
// kind. progresso(done, total) follows the statements.
struct Execucao {
    Desfecho desfecho = Desfecho::Concluido;
    QString mensagem;            // when not concluded
    std::vector<int> afetadas;   // rows each statement touched (those that count them)
};
Execucao ExecutaNoPeriodo(db::Connection& conn, const QString& mes, const QString& ano,
                          const carga::Retrato& conferido,
                          const std::function<QString(const QStringList&)>& alterado,
                          const std::function<carga::Plano(db::Transaction&)>& monta,
                          const std::function<void(int, int)>& progresso = {}, int esperaSegundos = 0);

// "Atenção, procedimento cancelado! O arquivo <nome> não tem nenhuma linha de
// dados; nada foi alterado."
QString MensagemSemLinhas(const QString& nomeArquivo);

// The heading of a refused file: "Atenção, procedimento cancelado! O arquivo
// <nome> tem linhas que não podem ser importadas; nada foi alterado."
QString CabecalhoRecusa(const QString& nomeArquivo);

}  // namespace planilhas
