#pragma once
// The registry form of Bancos.
#include "platform/ui/RegistryForm.h"

class TFrm_Bancos : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Bancos(QWidget* owner);
};

extern TFrm_Bancos* Frm_Bancos;
