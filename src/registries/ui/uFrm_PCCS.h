#pragma once
// The registry form of career plans: the plan, its SIOPE page, its classes
// (year bands) and each class's dated values, the details edited only while
// the plan itself is and saved with it.
#include "platform/ui/RegistryForm.h"

class TFrm_PCCS : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_PCCS(QWidget* owner);
    // The SIOPE lookups ("&a", "&c") and the registry shortcuts ("&b", "&d").
    void SpeedButton22Click();
    void SpeedButton23Click();
    void AbreCadastro(const QString& classe);
};
