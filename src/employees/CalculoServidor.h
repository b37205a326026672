#pragma once
// The seam between the employee registry and the single-employee
// calculation. The registry calls it on "Obtêm o Resultado", on every save
// before anything is written, and after a dependant's deletion; the area that
// computes the payroll registers its engine here at start-up. Until one is
// registered the registry stores what it has without calculating.
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class TdmServidores;
namespace db {
class Transaction;
}

namespace servidores {

// What the calculation's area writes beside the record's rows when a save
// lands, in the save's own transaction.
class GravacaoServidor {
public:
    virtual ~GravacaoServidor() = default;
    // Once the record's rows are written, before the commit; a database
    // error refuses the whole save.
    virtual void gravado(db::Transaction& t) = 0;
    // Once the save is committed: what to tell the clerk.
    virtual QStringList avisos() = 0;
};

// "Obtêm o Resultado" could not be taken (a row another station holds):
// the clerk's words; the record stays as it was.
class CalculoNaoObtido : public std::runtime_error {
public:
    explicit CalculoNaoObtido(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

class CalculoServidor {
public:
    virtual ~CalculoServidor() = default;
    // Recomputes the employee's events and totals on the six sets of the
    // module, in memory; writes nothing to the database. Returns the system
    // events left out because the events registry lacks them.
    virtual QStringList calcula(TdmServidores& dm) = 0;
    // In the save's transaction, before the record's rows are written: its
    // part of the save (nullptr: none).
    virtual std::unique_ptr<GravacaoServidor> grava(TdmServidores&, db::Transaction&) { return nullptr; }
    // The record was opened again, or its editing cancelled: what a
    // calculation showed on it is gone from the screen, and the next save
    // writes what the screen holds.
    virtual void esquece(TdmServidores&) {}
};

// nullptr removes the registered one.
void RegistraCalculoServidor(std::shared_ptr<CalculoServidor> calculo);
// The registered calculation; nullptr while none is.
CalculoServidor* CalculoRegistrado();
bool CalculoDisponivel();
// Runs the registered calculation on the module; false (nothing done) while
// none is registered. `ausentes` receives the system events left out.
bool CalculaServidor(TdmServidores& dm, QStringList* ausentes = nullptr);
// The registered calculation's part of a save, in its transaction (nullptr: none).
std::unique_ptr<GravacaoServidor> GravacaoDoCalculo(TdmServidores& dm, db::Transaction& t);

// Tells the registered calculation the record was opened again or cancelled.
void EsqueceCalculo(TdmServidores& dm);

// "Eventos do sistema ausentes do cadastro de eventos, não lançados: 991, 998."
QString MensagemEventosAusentes(const QStringList& codigos);

}  // namespace servidores
