#pragma once
// The data module of the SIOPE professional categories: table CATEGORIACODIGO,
// integer key I_CODIGO shown with three digits.
#include "registries/RegistroNovoModulo.h"

class TdmCategoriaCodigo : public RegistroNovoModulo {
    Q_OBJECT
public:
    explicit TdmCategoriaCodigo(QObject* owner);
};
