#pragma once
// Makes a complete new database: base tables, the schema update, the seeds
// and a first user who may open the users registry and holds every menu right.
#include <QString>

struct PrimeiroUsuario {
    QString codigo = QStringLiteral("0001");
    QString nome = QStringLiteral("ADMINISTRADOR");
    QString cpf;
    QString senha;   // as typed at the login, which upper-cases it
    // The organisation's profile pays the thirteenth in the birth month: the
    // seeded calculation links then keep it out of the month's contributions.
    bool decimoAniversario = false;
};

// The first user's CPF as typed for the set-up (eleven digits, or already
// written with its mask "###.###.###-##"), in the stored masked form; empty
// when the text is not a CPF or its check digits are wrong.
QString CPFPrimeiroUsuario(const QString& digitado);

// Creates the embedded database file `arquivo` (it must not exist). On any
// failure the half-made file is removed and the error is thrown again.
void CriaBancoNovo(const QString& arquivo, const PrimeiroUsuario& usuario);
