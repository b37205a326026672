#pragma once
// The registry of the payslip types; a type that payslip lots use is not deleted.
#include "registries/ui/RegistroNovoForm.h"

class TFrm_TipoComprovante : public RegistroNovoSimples {
    Q_OBJECT
public:
    explicit TFrm_TipoComprovante(QWidget* owner);
};
