#pragma once
// The registry form of commission posts ("Cargos em Comissão") with the tab
// of the post's dated values, edited only while the post itself is.
#include "platform/ui/RegistryForm.h"

class TFrm_Funcoes : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Funcoes(QWidget* owner);
};
