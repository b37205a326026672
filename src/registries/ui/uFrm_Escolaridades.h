#pragma once
// The registry form of Escolaridades.
#include "platform/ui/RegistryForm.h"

class TFrm_Escolaridades : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Escolaridades(QWidget* owner);
};

extern TFrm_Escolaridades* Frm_Escolaridades;
