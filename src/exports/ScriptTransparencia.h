#pragma once
// The scripts that publish one payroll period on the transparency portal:
// the period's rows of SALARIOS_SUBSIDIOS deleted, then one row per active
// employee marked for transparency. Three models differ in their place of
// work (location or secretariat) and in their job columns.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

namespace scripttransparencia {

enum class Modelo { LocacaoI, SecretariaI, II };

struct Configuracao {
    QString titulo;        // the form's caption, the menu's text
    QString prefixo;       // of the script's file name
    QString confirmacao;
    QStringList colunas;   // SALARIOS_SUBSIDIOS, in the values' order
};
const Configuracao& ConfiguracaoDe(Modelo m);

// "MM/YYYY" → ("MM", "YYYY"), or nothing when either is not all digits.
std::optional<std::pair<QString, QString>> Competencia(const QString& texto);

struct Funcionario {
    QString idServidor, idVinculo, cpf, nome, cargo, funcao, lotacao;
    Decimal bruto, descontos, liquido;
};
// The period's active employees marked for transparency, by name then
// IDSERVIDOR; `lotacao` the location's or the secretariat's name by model.
QString Sql(Modelo m);   // MES, ANO
std::vector<Funcionario> Le(db::Connection& conn, Modelo m, const QString& mes, const QString& ano);

struct Script {
    QByteArray bytes;
    int linhas = 0;
    int semCpf = 0;
    QString recusa;
    explicit operator bool() const { return recusa.isEmpty(); }
};
// The script, or its refusal: nobody to publish, or a character a script
// cannot carry.
Script Monta(Modelo m, const std::vector<Funcionario>& f, const QString& mes, const QString& ano);

}  // namespace scripttransparencia
