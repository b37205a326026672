#pragma once
// The data module of the SIOPE category types: table CATEGORIATIPO, integer key I_TIPO
// shown with three digits.
#include "registries/RegistroNovoModulo.h"

class TdmCategoriaTipo : public RegistroNovoModulo {
    Q_OBJECT
public:
    explicit TdmCategoriaTipo(QObject* owner);
};
