#pragma once
// The data module of the registry of secretariats: table SECRETARIAS, key IDSECRETARIA (4 characters), name SECRETARIA.
#include "platform/dataset/RegistryModule.h"

class TdmSecretarias : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmSecretarias(QObject* owner);
    static registry::ModuleSpec Especificacao();
};

extern TdmSecretarias* dmSecretarias;
