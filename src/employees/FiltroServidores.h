#pragma once
// The employee filter block: the conditions the forms that select employees
// (bulk properties, postings to many employees, the report filters) add to
// their query, with the values of their text parameters PSERVIDOR ...
// PGRUPOSERVIDORES. Each condition is switched off by '0'.
#include <QString>
#include <utility>
#include <vector>

#include "platform/db/Database.h"

namespace filtro {

// What the clerk chose; codes as shown (empty when nothing was chosen).
struct Escolha {
    QString servidor, situacao, cargo, centro, locacao, pccs, vinculo, banco, grupo;
};

// The aliases of the query's tables: the main one (carries IDSERVIDOR), the
// employee's registry row (SERVIDORES) and his period row (MENSAL).
struct Apelidos {
    QString principal = QStringLiteral("A");
    QString registro = QStringLiteral("A");
    QString periodo = QStringLiteral("B");
};

struct Bloco {
    QString condicao;   // the conditions joined by AND, to follow a WHERE or an AND
    std::vector<std::pair<QString, QString>> parametros;   // name, value: bind every one
};

// A code's parameter: empty gives '0'.
QString valorCodigo(const QString& codigo);
// The situation's: "TODOS" gives '0'; empty stays empty (matches nobody).
QString valorSituacao(const QString& situacao);

// The group condition alone (PGRUPOSERVIDORES on the main alias's IDSERVIDOR).
QString condicaoGrupo(const QString& principal = QStringLiteral("A"));

// The block: the eight conditions and, with comGrupo, the group's.
Bloco bloco(const Escolha& e, const Apelidos& a = {}, bool comGrupo = true);

}  // namespace filtro
