#pragma once
// The registry form of locations: the clerk sees and edits only the
// secretariat (required); the three cost centres stay on the tab, hidden.
#include "platform/ui/RegistryForm.h"

class TFrm_Locacoes : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Locacoes(QWidget* owner);
    // The lookups of the secretariat ("&1") and of the three centres ("&3", "&4", "&5").
    void SpeedButton4Click();
    void ProcuraCentro(const QString& campo);
    // The first empty required edit: focused, named in the message, and the save refused.
    bool CamposObrigatoriosOk();

protected:
    bool checksBeforeSave() override;
    QString deleteRefusal() override;
};
