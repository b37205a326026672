#pragma once
// "Clonar dados de Servidor Antigo": a new employee on the registry form is
// filled from an existing one, field by field by name, into the form's own
// sets (employee, period row of the working period, dependants), with the
// data module's field handlers running as for typed input. Nothing reaches
// the database here: the form's save that follows writes the whole employee
// in one transaction, or nothing.
//
// Not copied: the registration number and the period (the new row's own), the
// audit texts DIGITADO and ULTIMO (they keep the stamps of the clerk who makes
// the copy), and the registry's later columns ORIGEM_PENSAO and TRANSPARENCIA.
// A source without a period row leaves the new period row as it was made.
#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Connection;
}
namespace dataset {
class DataSet;
}
class TdmServidores;

namespace clonagem {

// The source employee as the dialog shows it: his registry row (with the
// period in MES and ANO), his period row of that period and his dependants.
class Origem {
public:
    Origem(db::Connection* conn, const QString& idServidor, const QString& mes, const QString& ano);
    ~Origem();
    dataset::DataSet& servidor() const { return *servidor_; }
    dataset::DataSet& mensal() const { return *mensal_; }
    dataset::DataSet& dependentes() const { return *dependentes_; }
    QString mes() const { return mes_; }
    QString ano() const { return ano_; }

private:
    std::unique_ptr<dataset::DataSet> servidor_, mensal_, dependentes_;
    QString mes_, ano_;
};

// What could not be copied, named for the clerk.
struct Resultado {
    QStringList camposServidor;
    bool semMensal = false;          // the source has no row in the period
    QStringList camposMensal;
    QStringList dependentes;         // "number - name" of each dependant refused
    QStringList camposDependentes;   // "number: field" of each field refused
};

// Copies the source into the employee the module holds (being inserted).
Resultado Clona(const Origem& origem, TdmServidores& destino);

// The three messages, in the order they are shown.
QString MensagemServidores(const Resultado& r);
QString MensagemMensal(const Resultado& r, const QString& mes, const QString& ano);
QString MensagemDependentes(const Resultado& r);

}  // namespace clonagem
