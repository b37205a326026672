#pragma once
// The registry of the SIOPE places where a function is exercised. Employees carry
// these codes too, but nothing keeps a place from being deleted.
#include "registries/ui/RegistroNovoForm.h"

class TFrm_SIOPE_LocalExercicio : public RegistroNovoSimples {
    Q_OBJECT
public:
    explicit TFrm_SIOPE_LocalExercicio(QWidget* owner);
};
