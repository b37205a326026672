#pragma once
// The statutory code lists of the employee registry, as data: each code as
// the column stores it and the item the registry shows for it. The employee
// form and the bulk properties offer them; the returns that write these codes
// read them from here.
#include <QString>
#include <QStringList>
#include <vector>

namespace codigos {

struct Codigo {
    QString valor;     // as stored: "01", "P1", "Y"
    QString legenda;   // as offered: "01 - EMPREGADO", "Y  - Sustado"
};
using Lista = std::vector<Codigo>;

// CATEGORIA_SEFIP: the SEFIP worker categories "01" to "07" and "11" to "26".
const Lista& CategoriasSefip();
// ESCOLARIDADERAIS: the thirteen RAIS schooling codes.
const Lista& EscolaridadesRais();
// RACA: the RAIS race and colour codes.
const Lista& Racas();
// REGIME: statutory or employment-law contract.
const Lista& Regimes();
// MOVIMENTO_SEFIP of a leave.
const Lista& MovimentosSefip();

QStringList Legendas(const Lista& l);
QStringList Valores(const Lista& l);

}  // namespace codigos
