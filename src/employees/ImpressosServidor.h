#pragma once
// The one-employee printouts of the employee form: which report each item
// opens, what it asks, and the request the report form receives. The answers
// are padded, then checked here once for every printout, so a report form
// takes a request it can bind as it stands.
#include <QHash>
#include <QString>
#include <vector>

namespace impressos {

enum class Pergunta { Nenhuma, MesAno, MesInicialAno };

struct Item {
    const char* nome;      // the menu item's object name
    const char* legenda;   // its caption
    const char* classe;    // the report form
    Pergunta pergunta;
    int ultimoMes;         // the highest month code the report takes (12 or 30)
};
// The five printouts in menu order.
const std::vector<Item>& itens();

// The refusal of the answers once filled with "0" (3 gives "03", 19 gives
// "0019"), the month first; empty when both are accepted.
QString recusa(const QString& mes, const QString& ano, int ultimoMes);

struct Pedido {
    QString classe;
    QString idServidor, servidor;
    QString mes;        // the month asked (or the first month), else the working month
    QString ano;        // the year asked, else the working year
    QString mesFolha;   // the working month
};
// The request's parameters by name: RELATORIO, IDSERVIDOR, SERVIDOR, MES, ANO, MESATUAL.
QHash<QString, QString> parametros(const Pedido& p);

}  // namespace impressos
