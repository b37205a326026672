#pragma once
// The data module of the SIOPE places where a function is exercised: table
// SIOPE_LOCALEXERCICIO, text key CODIGO left-filled with "0" to 8 characters.
#include "registries/RegistroNovoModulo.h"

class TdmSIOPE_LocalExercicio : public RegistroNovoModulo {
    Q_OBJECT
public:
    explicit TdmSIOPE_LocalExercicio(QObject* owner);
};
