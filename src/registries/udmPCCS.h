#pragma once
// The data module of the career plans: table PCCS, key IDPCCS (4
// characters), with the plan's classes (CLASSES) nested in each record and
// each class's dated values (REFERENCIAS) nested in the class; all of it
// reaches the database only with the plan's own save. The SIOPE category type
// and category are shown by name.
#include "platform/dataset/RegistryModule.h"

class TdmPCCS : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmPCCS(QObject* owner);
    static registry::ModuleSpec Especificacao();
    dataset::DataSet& classes() { return *cdsClasses; }
    dataset::DataSet& referencias() { return *cdsReferencias; }

private:
    dataset::DataSet* cdsClasses = nullptr;
    dataset::DataSet* cdsReferencias = nullptr;
};
