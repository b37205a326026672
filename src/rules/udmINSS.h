#pragma once
// The data module of the INSS table: four salary bands with the employee's
// rate, the employer's, RAT and FAP, and the largest employee contribution
// (N_INSS_TETO) kept up to date from the top band.
#include "platform/dataset/RegistryModule.h"
#include "platform/text/Decimal.h"

class TdmINSS : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmINSS(QObject* owner);
    static registry::ModuleSpec Especificacao();
    dataset::DataSet& cdsINSS() { return record(); }
};

// The largest contribution: the ceiling (N_FINAL4) times the top band's rate
// (N_ALIQUOTA4, percent), to the cent half away from zero; 0 unless both are
// above zero. Exact: no binary fraction decides the cent.
Decimal TetoINSS(const Decimal& final4, const Decimal& aliquota4);
