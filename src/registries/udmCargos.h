#pragma once
// The data module of the jobs registry: table CARGOS, key IDCARGO (4
// characters), the CBO typed through its mask and the career plan's name
// joined from PCCS.
#include "platform/dataset/RegistryModule.h"

class TdmCargos : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmCargos(QObject* owner);
    static registry::ModuleSpec Especificacao();
};

extern TdmCargos* dmCargos;

// True when the CBO holds at least one digit; any digit will do, however incomplete the code.
bool CBOInformado(const QString& cbo);
