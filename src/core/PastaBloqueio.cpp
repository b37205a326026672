/*
 * Prepares the private lock folder and publishes its path to the Firebird engine through
 * FIREBIRD_LOCK. The variable is written last, after creation or the checks on an existing folder
 * and the permission change have succeeded, so a refusal leaves the environment as it was.
 */
#include "core/PastaBloqueio.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat so that a symbolic link reports its own owner, not its target's.
std::optional<uid_t> donoNoDisco(const QString& caminho) {
    struct stat st;
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0) return std::nullopt;
    return st.st_uid;
}

ResultadoPastaBloqueio recusa(const QString& pasta, const QString& motivo) {
    return {false, pasta,
            QStringLiteral("Atenção, a pasta de bloqueio do banco de dados %1 %2; o programa não pode usá-la. "
                           "Remova-a ou indique outra em FIREBIRD_LOCK.")
                .arg(pasta, motivo)};
}

}  // namespace

OpcoesPastaBloqueio OpcoesPastaBloqueioPadrao() { return {QString(), ::getuid(), {}}; }

ResultadoPastaBloqueio PreparaPastaBloqueio(const OpcoesPastaBloqueio& opcoes) {
    // A variable that is set but empty also counts as set, and its value is returned without any
    // check.
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) return {true, qEnvironmentVariable("FIREBIRD_LOCK"), {}};
    const QString temporaria = opcoes.temporaria.isEmpty() ? QDir::tempPath() : opcoes.temporaria;
    // The user id in the name keeps users apart: uid 1000 gets orvela-fblock-1000.
    const QString pasta = QDir(temporaria).filePath(QStringLiteral("orvela-fblock-%1").arg(opcoes.usuario));
    const QByteArray nome = QFile::encodeName(pasta);
    // Creating first and examining EEXIST afterwards leaves no gap between a test for existence
    // and the creation.
    if (::mkdir(nome.constData(), 0700) != 0) {
        if (errno != EEXIST)
            return recusa(pasta, QStringLiteral("não pode ser criada (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
        // Already there: only the user's own plain folder will do.
        struct stat st;
        // With lstat a link to a directory is not S_ISDIR, so it is refused here.
        if (::lstat(nome.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return recusa(pasta, QStringLiteral("não é uma pasta"));
        const std::optional<uid_t> dono = opcoes.dono ? opcoes.dono(pasta) : donoNoDisco(pasta);
        // An owner that cannot be read is refused just like a different one.
        if (!dono || *dono != opcoes.usuario) return recusa(pasta, QStringLiteral("pertence a outro usuário"));
    }
    // A folder made by an older version, or under another umask, is closed as well.
    if (::chmod(nome.constData(), 0700) != 0)
        return recusa(pasta, QStringLiteral("não pode ser protegida (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    ::setenv("FIREBIRD_LOCK", nome.constData(), 1);
    return {true, pasta, {}};
}
