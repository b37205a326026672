#pragma once
// The registry of the SIOPE category types; a type that employees carry is not deleted.
#include "registries/ui/RegistroNovoForm.h"

class TFrm_CategoriaTipo : public RegistroNovoSimples {
    Q_OBJECT
public:
    explicit TFrm_CategoriaTipo(QWidget* owner);
};
