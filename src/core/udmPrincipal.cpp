/*
 * Opens the program's own database and hands it to the other modules. The values in Global() must
 * be filled first: they choose between online, network server and local embedded file. The
 * resulting parameters are kept, so a reopening does not read that state again. Failures travel as
 * db::DbError, and MensagemFalhaConexao turns them into the clerk's text.
 */
#include "core/udmPrincipal.h"

#include <QDir>

#include "core/uGlobal.h"

// Starts null, and nothing here assigns or deletes it; ConexaoPrincipal tests it before use.
TdmPrincipal* dmPrincipal = nullptr;

LocalBanco LocalizacaoBanco(bool modoOnLine, bool modoRede, const QString& bancoOnLine,
                            const QString& servidorRede, const QString& separadorServidor,
                            const QString& pastaSistema) {
    const QString arquivo =
        QDir::toNativeSeparators(QDir(pastaSistema).filePath(QStringLiteral("TESSEL.FDB")));
    if (modoOnLine) return {ModoConexao::OnLine, bancoOnLine, false};
    // The server opens the same folder path as the workstation's start-up folder.
    if (modoRede) return {ModoConexao::Rede, servidorRede + separadorServidor + arquivo, false};
    // Only this case asks for the embedded engine. In network mode, server "srv", separator ":"
    // and folder C:\folha give "srv:C:\folha\TESSEL.FDB".
    return {ModoConexao::Local, arquivo, true};
}

void TdmPrincipal::AbreConexaoPrincipal() {
    TGlobal& g = Global();
    g.PastaSistema = QDir::currentPath();
    // Dropped before anything below can throw, so after a failed opening Conectado() is false.
    OrvelaConnection.reset();
    const LocalBanco l = LocalizacaoBanco(g.ModoOnLine, g.ModoRede, g.BancoOnLine, g.ServidorRede,
                                          g.SeparadorServidor, g.PastaSistema);
    // Stored before the check and the attach, so modo() names the attempted mode even when they
    // throw.
    modo_ = l.modo;
    // Without a server the location is ":" and a path, which the client library
    // would take for a file of this workstation and report as not found.
    if (l.modo == ModoConexao::Rede && g.ServidorRede.trimmed().isEmpty())
        throw db::DbError(db::ErrorKind::Connection,
                          QStringLiteral("Atenção, o modo rede está ativado, mas o servidor do banco de dados não "
                                         "está definido no arquivo clientes.ini: informe o nome do servidor na chave "
                                         "ipnome da seção dados_cliente."));
    parametros_ = {};
    parametros_.database = l.database;
    parametros_.embedded = l.embutido;
    parametros_.user = g.UsuarioBanco;
    parametros_.password = g.SenhaBanco;
    parametros_.charset = QStringLiteral("WIN1252");
    parametros_.lockTimeoutSeconds = g.TempoEsperaBloqueio;
    OrvelaConnection = db::Connection::attach(parametros_);
}

void TdmPrincipal::ReabreConexaoPrincipal() {
    // Closed explicitly first: the assignment alone would attach the new connection while the old
    // one was still open. References obtained from Conexao() earlier are no longer valid after
    // this.
    OrvelaConnection.reset();
    OrvelaConnection = db::Connection::attach(parametros_);
}

db::Connection& TdmPrincipal::Conexao() {
    if (!OrvelaConnection)
        throw db::DbError(db::ErrorKind::Connection, QStringLiteral("Sem conexão com o banco de dados."));
    return *OrvelaConnection;
}

db::Connection& ConexaoPrincipal() {
    if (!dmPrincipal)
        throw db::DbError(db::ErrorKind::Connection, QStringLiteral("Sem conexão com o banco de dados."));
    return dmPrincipal->Conexao();
}

QString MensagemFalhaConexao(const db::DbError& e, ModoConexao modo) {
    // Online mode gives this one text whatever the error kind.
    if (modo == ModoConexao::OnLine)
        return QStringLiteral("Atenção, procedimento abortado, internet desligada ou problema no seu servidor web");
    switch (e.kind()) {
    case db::ErrorKind::InUse:
        return QStringLiteral("Atenção, o banco de dados está em uso por outro programa neste computador.\r"
                              "Feche-o e abra o sistema novamente.");
    case db::ErrorKind::NotFound:
        return QStringLiteral("Atenção, banco de dados não encontrado:\r") + e.message();
    case db::ErrorKind::Damaged:
    case db::ErrorKind::OlderStructure:
        return QStringLiteral("O arquivo TESSEL.FDB está danificado ou não é um banco de dados que o sistema "
                              "consiga abrir.\rDetalhe: ") +
               e.message();
    // The remaining kinds show their own message, which is how the missing-server text of
    // AbreConexaoPrincipal reaches the clerk.
    default:
        return e.message();
    }
}
