#pragma once
// The calculation of one employee from a snapshot that need not be saved (the
// employee form's record, pending changes included): the engine's entry for
// the employee on screen. It reads the period's shared data with a few
// statements and returns the change set; it writes nothing and takes no lock.
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "payroll/Calculo.h"
#include "payroll/RepoeDeixados.h"
#include "payroll/VinculosDaPessoa.h"

namespace db {
class Connection;
}

namespace folha {

// What the calculation takes from the program-wide state.
struct ContextoFolha {
    regras::Competencia competencia;  // the period of the snapshot's rows; its SEFIP competence is read here
    bool mesComercial = false;
    int codigoCliente = 0;
    QStringList eventosSistema;   // the twenty system codes
};

// The calculation cannot start; the text is the clerk's.
class CalculoRecusado : public std::runtime_error {
public:
    explicit CalculoRecusado(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// What the calculation read that the record's save takes as it is.
struct LidoParaAGravacao {
    VinculosDaPessoa pessoa;   // his person's bonds
    // A monthly payroll: the run's part in what generations left behind,
    // read for his person before his rows are written (the save looks at
    // the months after this one with it); what of it the calculation
    // brought back into his record, and the rows it took out of it (by
    // event, the instalment), whose records the save writes.
    std::unique_ptr<RepoeDeixados> repoe;
    std::optional<reposicao::Plano> trazido;
    std::map<QString, qint64> retirados;
    // Whether his calculation weighs on the thirteenth's payroll of the year
    // (PesaNoDecimoDoAno): a closed one is reckoned for him once he is
    // saved, as the month's run reckons it. Without a calculation before
    // the save, it is reckoned all the same.
    bool pesaNoDecimo = true;
};

// What of `pl` (what this month's generation left of him, RepoeDeixados::
// planoAntes) stands on his record's rows `lancamentos`: the events already
// as it brings them back, the others as saved; nullopt when a row it changes
// stands otherwise (typed, deleted or moved to another instalment by the
// clerk since it was read), which it then leaves to the month's run.
std::optional<QSet<QString>> TrazidasNaTela(const reposicao::Plano& pl, const std::vector<Lancamento>& lancamentos);

// Throws CalculoRecusado with regras::MensagemCompetenciaSefip() for a period
// above "12" without a valid SEFIP month; database errors pass through.
// `lido`, when given, receives what the save takes.
Alteracoes CalculaUmServidor(db::Connection& conexao, const ContextoFolha& contexto, const Instantaneo& s,
                             const Modo& modo = Modo::Cadastro, LidoParaAGravacao* lido = nullptr);

}  // namespace folha
