#pragma once
// Who may use the system and what: the user lookup of the login, the
// password check against the stored hash (an older scrambled password is
// accepted once and replaced), and the menu rights stored per user.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/Database.h"

namespace acesso {

// A user code as stored is filled with "0" in front to this width
// (codes::zeroFill: "" -> "0000", "7" -> "0007"); a longer text is left as it is.
inline constexpr int kLarguraCodigo = 4;

// One row of USUARIOS as the login reads it.
struct Usuario {
    QString codigo;  // IDUSUARIO
    QString nome;    // USUARIO
    QString senha;   // SENHA: a hash, or an older scrambled text
    QString cpf;
    QString nivel;   // NIVEL
};

// The user with that code (already completed), or nothing.
std::optional<Usuario> ProcuraUsuario(db::Connection& conn, const QString& codigo);

enum class ResultadoLogin { Aceito, SenhaInvalida };

// Checks the typed password against the user's stored one. An older scrambled
// password that matches (only when deslocamento is set) is replaced in SENHA
// and CONFIRMA by a hash of what was typed, so it is accepted that one way once.
ResultadoLogin ConfereSenha(db::Connection& conn, const Usuario& usuario, const QString& digitada, int deslocamento);

// The captions granted to the user (USUARIOS_ACESSOS.TITULO), in no particular
// order: what they grant does not depend on it. A code without a USUARIOS row has none.
QStringList TitulosLiberados(db::Connection& conn, const QString& codigoUsuario);

// Grants the user every item the users registry offers, written as the
// registry writes them: its three lists in order (registries, reports, others),
// ACESSO numbered from 1. Rows the user already had are replaced.
void ConcedeTodosDireitos(db::Connection& conn, const QString& codigoUsuario);

}  // namespace acesso
