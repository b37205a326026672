#pragma once
// What the registries' data modules take from the program-wide state, read
// here and nowhere else in their own code.
#include <QString>

namespace cadastros {

struct ContextoCadastros {
    QString cnpjOrgao;       // CNPJOrgao
    QString nomeOrgao;       // NomeOrgao
    QString codigoUAPadrao;  // CodigoUAPadrao
    QString mesFolha;        // MesFolha
    QString anoFolha;        // AnoFolha
};

// As the state stands now: a new row takes the values of the moment it is made.
ContextoCadastros ContextoDoGlobal();

}  // namespace cadastros
