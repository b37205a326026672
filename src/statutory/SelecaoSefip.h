#pragma once
// What the SEFIP forms read: the period rows the clerk's filters select, with
// their event, maternity and leave rows (one statement per table for the
// whole period, grouped in memory), the organisation's row and the RAT of the
// INSS table in force. Every value is bound; a typed code never reaches the
// statement's text.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/report/Rows.h"
#include "registries/CentrosSemUnidade.h"
#include "statutory/Sefip.h"

namespace db {
class Connection;
}

namespace sefip {

// The form's filters as typed or chosen.
struct Filtros {
    QString vinculo = QStringLiteral("0");   // "0" all; "1" to "6" a bond
    QString inicio, fim;                     // location range; an empty start selects all
    QString unidade;                         // the chosen ListaUnidades text; empty for all
    QString grupo;                           // cost-centre group; empty or "0000" for all
    QStringList unidades;                    // the profile's units (ListaUnidades), for a unit's run
};

// The values the statements take, as the form computes them.
struct Parametros {
    QString VINCULO, LOCA1, LOCA2, DOIS, UM, GCENT, MM, AAAA;
    QDate DT1;
    // A monthly return's complementary payrolls dated to its month (MES,
    // ANO), bound MC1/AC1 and on; the selection reads them (none here).
    std::vector<std::pair<QString, QString>> complementares;
};
Parametros ParametrosDe(const QString& mes, const QString& ano, const Filtros& f);

// The statements a run reads with (named parameters as ParametrosDe names them).
struct Consultas {
    QString folha, rubricas, maternidade, sustado, empresa;
};
// With `complementares` payrolls dated to the month, each statement reads
// their period rows beside the month's.
Consultas ConsultasSefip(bool decimo, int complementares = 0);

// The selection of one run: Q_Folha's rows as the grid shows them, and the
// writer's input built from them. A monthly run reads, with the month's
// payroll, every complementary payroll whose SEFIP month it is: a worker is
// one record whose pay, and whose INSS withheld where the record declares
// it, is summed over the periods whose period row the return holds.
struct Selecao {
    report::Rows folha;
    Entrada entrada;   // variant, choices and percentage still to be set
    // A unit's run: the employees the whole organisation's run would hold
    // whose centre has no unit (none, not registered, or without one).
    std::vector<semunidade::Servidor> semUnidade;
    // A group's run: the employees the whole organisation's run would hold
    // that no group of centres holds (no centre, not registered, or a centre
    // in no group), so that no group's return has them.
    std::vector<semunidade::Servidor> semGrupo;
};
Selecao LeSelecao(db::Connection& conexao, const QString& mes, const QString& ano, bool decimo, const Filtros& filtros);
// The unit's check of LeSelecao alone, read in `t`: empty for a run of the
// whole organisation.
std::vector<semunidade::Servidor> LeSemUnidade(db::Transaction& t, const Parametros& p, const QStringList& unidades);

// One run of a form, from its choices to the committed SEFIP.RE.
struct Pedido {
    QString mes, ano;           // MesFolha, AnoFolha
    bool decimo = false;        // the thirteenth-salary form
    Escolhas escolhas;
    Filtros filtros;
    int percentual = 100;
    // Asked, before a group's return is written, whether to go on when some
    // employees are in no group; without it the answer is no.
    std::function<bool(const QString& pergunta)> confirma;
};
struct Resultado {
    bool ok = false;
    QString mensagem;           // the success message or the refusal
    QString foco;               // the date edit a date refusal sends the focus to
    std::optional<Variante> variante;
    report::Rows folha;         // the selection, for the grid (empty when a date was refused)
};
// Throws db::DbError on a database error; a file error comes back as a refusal.
Resultado GeraSefip(db::Connection& conexao, const Pedido& pedido, const QString& pasta,
                    textfile::FileSink& sink = textfile::systemSink());

// The names the code edits show: empty when no row has the code.
QString NomeLocacao(db::Connection& conexao, const QString& codigo);
QString NomeGrupoCentros(db::Connection& conexao, const QString& codigo);

}  // namespace sefip
