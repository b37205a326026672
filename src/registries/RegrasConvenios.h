#pragma once
// The rules of the bank agreements (CONVENIOS) that do not depend on the
// screen: the statements, the fields of the form's client dataset, the code
// numbering (the greatest code plus one, three digits), the defaults of a new
// agreement, the bank's name from its code, the zero fills and the order in
// which the save looks for a missing field.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dataset/DataSet.h"

namespace convenios {

inline constexpr int kLarguraCodigo = 3;

// sqlDados: every agreement, in code order.
QString SelectDados();
// sqlBusca: the greatest code stored ("0" on an empty table).
QString SelectMaiorCodigo();

// The code after the greatest one stored: "007" gives "008", "0" gives "001".
// Empty when it would need a fourth digit (the column holds three). A value
// that is no number throws std::runtime_error.
std::optional<QString> ProximoCodigo(const QString& maiorCodigo);
// The same, reading the greatest code from the database (a statement of its own).
std::optional<QString> ProximoCodigo(db::Connection& conexao);

// "Banco do Brasil", "Caixa Econômica Federal" and "Bradesco" for 001, 104 and
// 237; any other code keeps the name the agreement had.
QString NomeDoBanco(const QString& codigo, const QString& nomeAtual);

// The columns left-filled with "0" to a width on every change.
struct Preenchimento {
    QString campo;
    int largura;
};
const std::vector<Preenchimento>& Preenchimentos();

// The fields the save requires, in the order it looks at them.
struct Obrigatorio {
    QString campo;       // the column
    QString controle;    // the edit that gets the focus
    QString mensagem;    // the box's whole text
};
const std::vector<Obrigatorio>& Obrigatorios();
// Index into Obrigatorios() of the first field whose value is empty; -1 when
// every one is filled.
int PrimeiroObrigatorioVazio(const std::function<QString(const QString& campo)>& valor);

// The persistent fields of cdsDados, in the statement's order (the code
// required and the update key).
void DefineCampos(dataset::DataSet& dados);
// Hangs the rules on the fields: the zero fills, the bank's name, and the new
// agreement's code and defaults (AfterInsert). The code is read through the
// set's own connection when the row is appended; when no code fits it stays empty.
void LigaRegras(dataset::DataSet& dados);

}  // namespace convenios
