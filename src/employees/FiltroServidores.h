#pragma once
// The employee filter block: the conditions that every form selecting
// employees by the filter fields adds to its query (bulk properties, posting
// an event to many employees, the report filters), and the values of their
// text parameters PSERVIDOR ... PGRUPOSERVIDORES. '0' switches a condition
// off. The conditions are fixed text over a few table aliases checked here;
// every value is a bound parameter, never part of the SQL.
#include <QString>
#include <utility>
#include <vector>

namespace db {
class Statement;
}

namespace filtro {

// What the clerk chose: the codes as the code edits show them (empty when
// nothing was chosen; the situation as chosen, "TODOS" included).
struct Escolha {
    QString servidor, situacao, cargo, centro, locacao, pccs, vinculo, banco, grupo;
};

// The values the parameters receive, each under its parameter's name; '0'
// for a condition that is off.
struct Valores {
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

// The table the query reads its rows from; its IDSERVIDOR is the one the
// employee and group conditions test.
enum class Partida { Financeiro, Mensal, Servidores };

// Aliases of the query's tables: one capital letter, X excepted (the group
// subquery uses it); anything else throws std::invalid_argument.
struct Apelidos {
    QString financeiro;   // only for Partida::Financeiro
    QString mensal;
    QString servidores;
};

// A code edit's value: empty (or blanks only) gives '0'; any other code goes
// exactly as shown, since codes are compared with their leading zeros.
QString valorCodigo(const QString& codigo);
// The situation's: "TODOS" gives '0'; an empty one stays empty and selects
// nobody.
QString valorSituacao(const QString& situacao);
Valores valores(const Escolha& e);

// The conditions joined by AND in their fixed order (employee, situation,
// job, cost centre, location, career plan, bond, bank and, with comGrupo,
// group), to stand in a WHERE clause behind the query's own conditions.
QString condicao(Partida partida, const Apelidos& apelidos, bool comGrupo = true);

// The same without the conditions switched off ("0"), or "1 = 1" when every
// one is: for the readers that run over a whole period, where a condition
// that lets every row pass still costs its test on every row. Bind with
// vinculaAtivos, which binds only the parameters that text names.
QString condicaoAtiva(Partida partida, const Apelidos& apelidos, const Valores& v, bool comGrupo = true);
void vinculaAtivos(db::Statement& s, const Valores& v, bool comGrupo = true);

// The parameters by name in the same order (PGRUPOSERVIDORES only with comGrupo).
std::vector<std::pair<QString, QString>> parametros(const Valores& v, bool comGrupo = true);
// Binds them by name on a statement prepared with condicao().
void vincula(db::Statement& s, const Valores& v, bool comGrupo = true);

struct Bloco {
    QString condicao;
    std::vector<std::pair<QString, QString>> parametros;   // name, value: bind every one
};
Bloco bloco(const Escolha& e, Partida partida, const Apelidos& apelidos, bool comGrupo = true);

}  // namespace filtro
