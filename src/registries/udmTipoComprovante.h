#pragma once
// The data module of the payslip types: table TIPOCOMPROVANTE, text key IDTIPO
// left-filled with "0" to 3 characters.
#include "registries/RegistroNovoModulo.h"

class TdmTipoComprovante : public RegistroNovoModulo {
    Q_OBJECT
public:
    explicit TdmTipoComprovante(QObject* owner);
};
