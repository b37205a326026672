#pragma once
// The data module of the registry of schooling levels: table ESCOLARIDADE, key IDESCOLARIDADE (1 characters), name ESCOLARIDADE.
#include "platform/dataset/RegistryModule.h"

class TdmEscolaridades : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmEscolaridades(QObject* owner);
    static registry::ModuleSpec Especificacao();
};

extern TdmEscolaridades* dmEscolaridades;
