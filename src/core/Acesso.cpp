/*
 * Runs the login and menu-rights queries on USUARIOS and USUARIOS_ACESSOS. The row ProcuraUsuario
 * returns is what ConfereSenha checks, and that check writes to the database only when an older
 * scrambled password matched. Rights are kept as menu captions, which ConcedeTodosDireitos stores
 * and TitulosLiberados reads back.
 */
#include "core/Acesso.h"

#include "core/MenuPrincipal.h"
#include "core/Senhas.h"

namespace acesso {

std::optional<Usuario> ProcuraUsuario(db::Connection& conn, const QString& codigo) {
    db::Transaction t(conn, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT USUARIO,SENHA,CPF,NIVEL FROM USUARIOS WHERE IDUSUARIO = ?"));
    try {
        s.bind(1, codigo);
    } catch (const db::DbError& e) {
        // A code no key can hold (too long, or a character the database cannot
        // store) is nobody's code.
        if (e.kind() == db::ErrorKind::Overflow || e.kind() == db::ErrorKind::Transliteration) return std::nullopt;
        // Other database errors reach the caller, so a failed query is not mistaken for an unknown
        // user.
        throw;
    }
    s.execute();
    if (!s.next()) return std::nullopt;
    Usuario u{codigo, s.text(1), s.text(2), s.text(3), s.text(4)};
    t.commit();
    return u;
}

ResultadoLogin ConfereSenha(db::Connection& conn, const Usuario& usuario, const QString& digitada, int deslocamento) {
    switch (senhas::Confere(usuario.senha, digitada, deslocamento)) {
    case senhas::Resultado::Confere:
        return ResultadoLogin::Aceito;
    case senhas::Resultado::NaoConfere:
        return ResultadoLogin::SenhaInvalida;
    case senhas::Resultado::LegadoConfere:
        // Only a matching scrambled password gets past the switch to be rehashed.
        break;
    }
    const QString hash = senhas::Gera(digitada);
    // The caller's usuario is const and keeps the old text, so it must be read again to see the
    // new hash.
    conn.execute(QStringLiteral("UPDATE USUARIOS SET SENHA = ?, CONFIRMA = ? WHERE IDUSUARIO = ?"),
                 {hash, hash, usuario.codigo});
    return ResultadoLogin::Aceito;
}

QStringList TitulosLiberados(db::Connection& conn, const QString& codigoUsuario) {
    db::Transaction t(conn, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT A.TITULO FROM USUARIOS_ACESSOS A"
                                      " JOIN USUARIOS U ON U.IDUSUARIO = A.IDUSUARIO"
                                      " WHERE U.IDUSUARIO = ?"));
    s.bind(1, codigoUsuario);
    s.execute();
    QStringList titulos;
    while (s.next())
        if (!s.isNull(1)) titulos.append(s.text(1));
    t.commit();
    return titulos;
}

void ConcedeTodosDireitos(db::Connection& conn, const QString& codigoUsuario) {
    // The delete and the inserts share one transaction, committed after the last insert, so the
    // old rights are not given up without the new ones.
    db::Transaction t(conn);
    {
        db::Statement apaga(t, QStringLiteral("DELETE FROM USUARIOS_ACESSOS WHERE IDUSUARIO = ?"));
        apaga.bind(1, codigoUsuario);
        apaga.execute();
    }
    db::Statement insere(t, QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) VALUES (?, ?, ?)"));
    // Runs on across the three lists: with 3 and 2 captions, the second list gets 4 and 5.
    int contador = 0;
    for (int classe : {menu::ClasseCadastro, menu::ClasseRelatorio, menu::ClasseOutros}) {
        for (const QString& titulo : menu::ListaDireitos(classe)) {
            insere.bind(1, codigoUsuario);
            insere.bind(2, QString::number(++contador));
            insere.bind(3, titulo);
            insere.execute();
        }
    }
    t.commit();
}

}  // namespace acesso
