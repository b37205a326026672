#pragma once
// The data module of the registry of banks: table BANCOS, key IDBANCO (5 characters), name BANCO.
#include "platform/dataset/RegistryModule.h"

class TdmBancos : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmBancos(QObject* owner);
    static registry::ModuleSpec Especificacao();
};

extern TdmBancos* dmBancos;
