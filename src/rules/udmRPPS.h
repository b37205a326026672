#pragma once
// The data module of the RPPS table: four bands of the contribution base with
// the employee's rate, and the employer's rate.
#include "platform/dataset/RegistryModule.h"

class TdmRPPS : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmRPPS(QObject* owner);
    static registry::ModuleSpec Especificacao();
    dataset::DataSet& cdsRPPS() { return record(); }
};
