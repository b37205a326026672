#pragma once
// The program's database connections. OrvelaConnection is the program's own
// database; the other two are opened only by the import procedures.
#include <QString>
#include <memory>

#include "platform/db/Database.h"

enum class ModoConexao { Local, Rede, OnLine };

struct LocalBanco {
    ModoConexao modo = ModoConexao::Local;
    QString database;   // what the client library is given
    bool embutido = true;
};

// Where the main connection goes, from the start-up values: online is tested
// first, so a file that sets both switches connects online.
LocalBanco LocalizacaoBanco(bool modoOnLine, bool modoRede, const QString& bancoOnLine,
                            const QString& servidorRede, const QString& separadorServidor,
                            const QString& pastaSistema);

class TdmPrincipal {
public:
    TdmPrincipal() = default;

    std::unique_ptr<db::Connection> OrvelaConnection;
    std::unique_ptr<db::Connection> ConectaAntigo;
    std::unique_ptr<db::Connection> ConectaVandelar;

    // Opens OrvelaConnection in the mode the start-up values select; sets
    // PastaSistema to the current directory first. Throws db::DbError.
    void AbreConexaoPrincipal();
    // Closes and opens it again with the same parameters (the schema update needs it).
    void ReabreConexaoPrincipal();
    bool Conectado() const { return OrvelaConnection != nullptr; }
    db::Connection& Conexao();   // throws db::DbError(Connection) when not open

    ModoConexao modo() const { return modo_; }

private:
    db::ConnectParams parametros_;
    ModoConexao modo_ = ModoConexao::Local;
};

extern TdmPrincipal* dmPrincipal;

// The program's own database, for every module and form: throws
// db::DbError(Connection) when there is no main data module or it is not
// connected, so a form opened too early says so instead of crashing.
db::Connection& ConexaoPrincipal();

// The message a clerk sees when the main connection cannot be opened.
QString MensagemFalhaConexao(const db::DbError& e, ModoConexao modo);
