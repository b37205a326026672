#pragma once
// The employee filter of the period reports: the period and the nine
// optional filters of the employee filter block, each a text parameter where
// "0" switches it off, and the readable description the reports print.
#include <QHash>
#include <QString>
#include <utility>

#include "employees/FiltroServidores.h"

namespace selecao {

// The values as the reports receive them: the period and the filter block's
// nine, "0" for a filter not set.
struct Filtros : filtro::Valores {
    // Not an aggregate: braces holding a month and a year must fill MES and
    // ANO, never the employee filter values of the base.
    Filtros() = default;
    Filtros(QString mes, QString ano) : MES(std::move(mes)), ANO(std::move(ano)) {}
    QString MES;
    QString ANO;
};

// The eleven parameters by name.
QHash<QString, QString> Parametros(const Filtros& f);
// And back: every one of the eleven must be there (std::invalid_argument).
Filtros FiltrosDos(const QHash<QString, QString>& parametros);

// The starting table and the aliases are the employee filter block's own.
using filtro::Apelidos;
using filtro::Partida;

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
