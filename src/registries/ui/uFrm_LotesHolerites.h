#pragma once
// The registry of the payslip lots. Each lot has a month, a year, a transmission
// date, a description and a payslip type, chosen in the list of types, through
// the type lookup ("&1") or in the types registry itself ("&2").
#include "registries/ui/RegistroNovoForm.h"

class QPushButton;
class TdmLotesHolerites;

class TFrm_LotesHolerites : public RegistroNovoForm {
    Q_OBJECT
public:
    explicit TFrm_LotesHolerites(QWidget* owner);

    void SpeedButton5Click();   // the type lookup
    void SpeedButton6Click();   // the types registry

protected:
    void afterStateRoutine() override;

private:
    TdmLotesHolerites* dm_;
};
