#pragma once
// The databases the import procedures read from: the previous payroll system's,
// an older database of this system, another system's or a customer's. They are
// attached only while a run lasts and closed when it ends, so no file stays
// locked for nothing.
#include <QString>
#include <memory>
#include <stdexcept>

#include "platform/db/Database.h"

namespace importacao {

// "server:path" (or "server/port:path") is opened on that server, which may be
// an older engine serving an older file; anything else is a file of this
// workstation, opened by the embedded engine.
db::ConnectParams ParametrosOrigem(const QString& local, const QString& usuario, const QString& senha);

enum class FalhaOrigem {
    NaoConfigurado,   // no location given
    NaoEncontrado,    // no such file (or the server has none)
    NaoEBanco,        // a file the engine cannot read: damaged or not a database
    VersaoAnterior,   // a file an older engine wrote
    Recusado,         // the server or the engine refused the attachment
};

class OrigemIndisponivel : public std::runtime_error {
public:
    OrigemIndisponivel(FalhaOrigem falha, const QString& local, const QString& motivo);
    FalhaOrigem falha() const { return falha_; }
    QString local() const { return local_; }
    QString motivo() const { return motivo_; }   // the engine's own words, or why nothing was tried
private:
    FalhaOrigem falha_;
    QString local_;
    QString motivo_;
};

// What a clerk reads about a file an older engine wrote; `arquivo` as the
// clerk knows it (a path, or the file name the procedure looks for).
QString MensagemVersaoAnterior(const QString& arquivo);

// Attaches `conexao` (one of TdmPrincipal's extra connections) to `local` for
// as long as the object lives, then closes it, on every path out of a run.
// Throws OrigemIndisponivel before anything is read.
class SessaoOrigem {
public:
    SessaoOrigem(std::unique_ptr<db::Connection>& conexao, const QString& local, const QString& usuario,
                 const QString& senha);
    ~SessaoOrigem();
    SessaoOrigem(const SessaoOrigem&) = delete;
    SessaoOrigem& operator=(const SessaoOrigem&) = delete;

    db::Connection& conexao() { return *conexao_; }

private:
    std::unique_ptr<db::Connection>& conexao_;
};

}  // namespace importacao
