#pragma once
// The data module of the fixed calculation bases: table BASE_FIXA, key
// IDBASE_FIXA (4 characters, "0000" allowed), with the base's dated values
// (FIXAS) nested in each record; they reach the database only with the base's
// own save, in the same apply.
#include "platform/dataset/RegistryModule.h"

class TdmBase_Fixa : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmBase_Fixa(QObject* owner);
    static registry::ModuleSpec Especificacao();
    dataset::DataSet& cdsBase_Fixa() { return record(); }
    dataset::DataSet& cdsFixas() { return *cdsFixas_; }

private:
    dataset::DataSet* cdsFixas_ = nullptr;
};
