#pragma once
// The registry of the SIOPE professional categories; a category that employees carry is not deleted.
#include "registries/ui/RegistroNovoForm.h"

class TFrm_CategoriaCodigo : public RegistroNovoSimples {
    Q_OBJECT
public:
    explicit TFrm_CategoriaCodigo(QWidget* owner);
};
