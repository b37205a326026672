#pragma once
// The registry form of Secretarias.
#include "platform/ui/RegistryForm.h"

class TFrm_Secretarias : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Secretarias(QWidget* owner);
};

extern TFrm_Secretarias* Frm_Secretarias;
