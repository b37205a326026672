#pragma once
// The whole employee registry as one spreadsheet file, Cadastro.csv: a
// heading of the 51 column names and one line per employee, by name. The
// clerks open it in a spreadsheet, so a value holding ";", a quote or a line
// break is quoted and a formula-looking text guarded; CPF and documents stay
// as stored (an internal copy).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/dataset/DataSet.h"

namespace cadastro {

// The statement of the form's cdsDados, its columns in the file's order.
QString Sql();
const QStringList& Colunas();

struct Arquivo {
    QByteArray bytes;
    QString recusa;
    explicit operator bool() const { return recusa.isEmpty(); }
};
Arquivo Monta(const dataset::DataSet& dados);

}  // namespace cadastro
