#pragma once
// The data module of the registry of bonds: table VINCULO, key IDVINCULO (1 characters), name VINCULO.
#include "platform/dataset/RegistryModule.h"

class TdmVinculos : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmVinculos(QObject* owner);
    static registry::ModuleSpec Especificacao();
};

extern TdmVinculos* dmVinculos;
