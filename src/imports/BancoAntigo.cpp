/*
 * Source databases for the imports are opened here and closed with the object that opened them.
 * ParametrosOrigem decides between a server and a local file, and SessaoOrigem attaches with the
 * result, turning database errors into OrigemIndisponivel with a reason the caller can branch on.
 */
#include "imports/BancoAntigo.h"

#include <QRegularExpression>

namespace importacao {

db::ConnectParams ParametrosOrigem(const QString& local, const QString& usuario, const QString& senha) {
    db::ConnectParams p;
    p.database = local.trimmed();
    // A server name (with "/port" perhaps) before the first colon; a drive
    // letter ("C:\…") or a path with a colon further on is a file.
    static const QRegularExpression servidor(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]+(/[A-Za-z0-9_-]+)?$"));
    // "srv01/3050:/dados/a.fdb" has "srv01/3050" before the colon and goes to a server. "C:\a.fdb"
    // has only "C", and the pattern needs at least two characters, so it is embedded. No colon
    // (-1) or a leading one (0) is embedded too.
    const qsizetype dois = p.database.indexOf(u':');
    p.embedded = !(dois > 0 && servidor.match(p.database.left(dois)).hasMatch());
    p.user = usuario;
    p.password = senha;
    p.charset = QStringLiteral("WIN1252");
    return p;
}

OrigemIndisponivel::OrigemIndisponivel(FalhaOrigem falha, const QString& local, const QString& motivo)
    : std::runtime_error(motivo.toStdString()), falha_(falha), local_(local), motivo_(motivo) {}

QString MensagemVersaoAnterior(const QString& arquivo) {
    return QStringLiteral("O arquivo %1 foi criado por uma versão anterior do Firebird; converta-o (cópia com gbak "
                          "na versão antiga e restauração na 3.0) e tente novamente.")
        .arg(arquivo);
}

SessaoOrigem::SessaoOrigem(std::unique_ptr<db::Connection>& conexao, const QString& local, const QString& usuario,
                           const QString& senha)
    : conexao_(conexao) {
    // conexao_ refers to the caller's pointer, which must outlive this object. It is emptied
    // first, so a failed attach leaves it null; the destructor does not run when the constructor
    // throws.
    conexao_.reset();
    if (local.trimmed().isEmpty())
        throw OrigemIndisponivel(FalhaOrigem::NaoConfigurado, local, QStringLiteral("local não informado"));
    try {
        conexao_ = db::Connection::attach(ParametrosOrigem(local, usuario, senha));
    } catch (const db::DbError& e) {
        // Error kinds not listed below stay Recusado.
        FalhaOrigem f = FalhaOrigem::Recusado;
        switch (e.kind()) {
        case db::ErrorKind::NotFound: f = FalhaOrigem::NaoEncontrado; break;
        case db::ErrorKind::Damaged: f = FalhaOrigem::NaoEBanco; break;
        case db::ErrorKind::OlderStructure: f = FalhaOrigem::VersaoAnterior; break;
        default: break;
        }
        throw OrigemIndisponivel(f, local, e.message());
    }
}

SessaoOrigem::~SessaoOrigem() { conexao_.reset(); }

}  // namespace importacao
