#pragma once
// The data module of the IRRF table: five bands of the tax base, each with its
// rate and the amount deducted from the tax, and the deduction per dependant.
#include "platform/dataset/RegistryModule.h"

class TdmIRRF : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmIRRF(QObject* owner);
    static registry::ModuleSpec Especificacao();
    dataset::DataSet& cdsIRRF() { return record(); }
};
