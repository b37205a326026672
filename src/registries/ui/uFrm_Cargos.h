#pragma once
// The registry form of jobs: code, name, CBO and weekly workload. The career
// plan group is kept hidden: this form never sets a job's plan.
#include "platform/ui/RegistryForm.h"

class TFrm_Cargos : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Cargos(QWidget* owner);

protected:
    bool checksBeforeSave() override;
};
