#pragma once
// The registry form of Vínculos.
#include "platform/ui/RegistryForm.h"

class TFrm_Vinculos : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Vinculos(QWidget* owner);
};

extern TFrm_Vinculos* Frm_Vinculos;
