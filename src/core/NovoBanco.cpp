/*
 * Validates and formats the first user's CPF, and builds a new embedded database holding that
 * user. Creation runs in a fixed order: existence check, password hash, connection, schema with
 * the user's row, then the menu rights, which are granted over the same connection.
 */
#include "core/NovoBanco.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/Acesso.h"
#include "core/Senhas.h"
#include "core/uGlobalRotinas.h"
#include "core/schema/SchemaUpdate.h"
#include "platform/db/Database.h"
#include "platform/text/ZeroFill.h"

QString CPFPrimeiroUsuario(const QString& digitado) {
    const QString t = digitado.trimmed();
    static const QRegularExpression forma(QStringLiteral("^(\\d{11}|\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2})$"));
    if (!forma.match(t).hasMatch()) return {};
    const QString d = SomenteNumeros(t);
    // Cuts the eleven digits as 3, 3, 3 and 2, so 12345678909 and 123.456.789-09 both give
    // 123.456.789-09.
    const QString cpf = d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9);
    return ValidaCPF(cpf) ? cpf : QString();
}

void CriaBancoNovo(const QString& arquivo, const PrimeiroUsuario& usuario) {
    // Must stay outside the try: the handler deletes arquivo, so a throw from inside would erase
    // the database that was already there.
    if (QFileInfo::exists(arquivo))
        throw db::DbError(db::ErrorKind::AlreadyExists, QStringLiteral("O arquivo já existe: ") + arquivo);
    schema::FirstUser primeiro;
    primeiro.code = usuario.codigo;
    primeiro.name = usuario.nome;
    primeiro.cpf = usuario.cpf;
    // The hash check is exact, so "abc" has to be hashed as "ABC" to match the login's upper-cased
    // text.
    primeiro.passwordHash = senhas::Gera(usuario.senha.toUpper());
    primeiro.decimoAniversario = usuario.decimoAniversario;
    try {
        db::ConnectParams p;
        p.database = arquivo;
        p.embedded = true;
        auto conn = db::Connection::create(p);
        schema::createDatabase(*conn, primeiro);
        // The first user has to reach every function, the users registry included,
        // to set up everyone else.
        acesso::ConcedeTodosDireitos(*conn, codes::zeroFill(usuario.codigo.trimmed(), acesso::kLarguraCodigo));
    } catch (...) {
        // Nothing half-made is left for the next start to open.
        QFile::remove(arquivo);
        throw;
    }
}
