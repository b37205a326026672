#pragma once
// The data module of the payroll events: table EVENTOS, key IDEVENTO (3
// characters), with the event's four calculation links nested in each record:
// the events added to its base (EVENTOS_BASE), the events taken off it
// (EVENTOS_DESCONTO), the fixed bases added to it (EVENTOS_BASEFIXA) and its
// dated percentages (EVENTOS_PERCENTUAL). The links reach the database only
// with the event's own save, in the same transaction; deleting the event
// deletes its links in that transaction too (the tables carry no foreign key).
#include <QString>
#include <stdexcept>

#include "platform/dataset/RegistryModule.h"

class TdmEventos : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmEventos(QObject* owner);
    static registry::ModuleSpec Especificacao();

    dataset::DataSet& cdsEventos() { return record(); }
    dataset::DataSet& cdsBase() { return *cdsBase_; }
    dataset::DataSet& cdsDesconto() { return *cdsDesconto_; }
    dataset::DataSet& cdsBaseFixa() { return *cdsBaseFixa_; }
    dataset::DataSet& cdsPercentual() { return *cdsPercentual_; }

private:
    dataset::DataSet* cdsBase_ = nullptr;
    dataset::DataSet* cdsDesconto_ = nullptr;
    dataset::DataSet* cdsBaseFixa_ = nullptr;
    dataset::DataSet* cdsPercentual_ = nullptr;
};

extern TdmEventos* dmEventos;

// Whether the code is one of the twenty events the calculation computes by code.
bool EventoDoSistema(const QString& codigo);

// Thrown by a link list's post when the linked event or fixed base (or the
// percentage's code) is already in the event's list.
class LigacaoRepetida : public dataset::DataSetError {
public:
    LigacaoRepetida()
        : dataset::DataSetError(dataset::ErrorKind::NotAllowed, QStringLiteral("link already listed for the event")) {}
};
