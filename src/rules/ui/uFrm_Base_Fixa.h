#pragma once
// The registry form of the fixed calculation bases ("Bases de Cálculos
// Fixas") with the tab of the base's dated values, changed only while the
// base itself is inserted or edited.
#include "platform/ui/RegistryForm.h"

class TdmBase_Fixa;

class TFrm_Base_Fixa : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Base_Fixa(QWidget* owner);
    TdmBase_Fixa& dm() const;
};
