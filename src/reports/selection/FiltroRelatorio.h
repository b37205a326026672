#pragma once
// The employee filter of the period reports: the period and nine optional
// filters, each a text parameter where "0" switches it off, the predicate the
// report queries embed and the readable description the reports print. The
// predicate is fixed text over the caller's table aliases; every value is a
// bound parameter, never part of the SQL.
#include <QHash>
#include <QString>

namespace selecao {

// The values as the reports receive them: "0" for a filter not set.
struct Filtros {
    QString MES;
    QString ANO;
    QString PSERVIDOR = QStringLiteral("0");
    QString PSITUACAO = QStringLiteral("0");
    QString PCARGO = QStringLiteral("0");
    QString PCENTRO = QStringLiteral("0");
    QString PLOCACAO = QStringLiteral("0");
    QString PPCCS = QStringLiteral("0");
    QString PVINCULO = QStringLiteral("0");
    QString PBANCO = QStringLiteral("0");
    QString PGRUPOSERVIDORES = QStringLiteral("0");
};

// The eleven parameters by name.
QHash<QString, QString> Parametros(const Filtros& f);

// The table the query reads its rows from; it holds the employee key the
// employee and group filters test.
enum class Partida { Financeiro, Mensal, Servidores };

// Aliases of the query's tables. Only the report queries' own aliases are
// accepted, one capital letter (X excepted: the group subquery uses it);
// anything else throws std::invalid_argument, so no caller text reaches the SQL.
struct Apelidos {
    QString financeiro;   // only for Partida::Financeiro
    QString mensal;
    QString servidores;
};

// The nine conditions joined with AND, in their fixed order, to be placed in
// the query's WHERE clause behind its own conditions.
QString BlocoFiltro(Partida partida, const Apelidos& apelidos);

// One filter row of the dialog as shown: the code edit and the name edit.
struct Campo {
    QString codigo;
    QString nome;
};

// The dialog's filter rows, in the order of the selection text.
struct CamposFiltro {
    Campo servidor, situacao, cargo, centro, locacao, pccs, vinculo, banco, grupo;
};

// The parts of the filters whose code is not empty, concatenated.
QString TextoSelecao(const CamposFiltro& c);
// "  -  " + key + " - " + name: appended for one report of a grouped run.
QString SufixoGrupo(const QString& chave, const QString& nome);

// The values a run passes: an empty code is "0", the situation "TODOS" is
// "0"; an empty situation stays empty (it selects no employee).
Filtros FiltrosDe(const CamposFiltro& c, const QString& mes, const QString& ano);

}  // namespace selecao
