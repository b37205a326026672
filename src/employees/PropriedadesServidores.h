#pragma once
// Bulk employee properties: statutory and payroll switches written to every
// employee the filter block selects. The registry's columns go to SERVIDORES,
// the period's to the employee's MENSAL row of the working period. Only an
// open period, only employees of the user's cost centres, and all of it in
// one transaction or none of it.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "employees/FiltroServidores.h"
#include "platform/db/Database.h"

namespace propriedades {

struct Propriedade {
    int numero;              // 1 .. 14, the check box and combo pair
    const char* rotulo;      // its label
    bool mensal;             // a column of the period row
    const char* coluna;
    int caracteres;          // how many leading characters of the chosen item are written
};
const std::vector<Propriedade>& lista();
const Propriedade& propriedade(int numero);

// The value an item writes: its first characters without trailing blanks
// ("N " gives "N", "12 - Demais agentes públicos; " gives "12").
QString valorDoItem(const QString& item, int caracteres);

struct Marcada {
    int numero;
    QString valor;   // the value as written (already taken from the item)
};

struct Resultado {
    enum class Fim { Feito, Recusado, FolhaFechada, SemValor, NadaMarcado, NinguemSelecionado };
    Fim fim = Fim::Feito;
    int alterados = 0;
    int foraDosCentros = 0;
    int semFolha = 0;
    QString recusado;   // a refused row: registration number + " - " + name; or the property without a value
};

Resultado executa(db::Connection& conexao, const filtro::Escolha& escolha, const std::vector<Marcada>& marcadas,
                  const QString& usuario, const QString& mes, const QString& ano,
                  const std::function<void(int, int)>& progresso = {});

QString mensagem(const Resultado& r, const QString& mes, const QString& ano);

}  // namespace propriedades
