#pragma once
// The registry form of the payroll periods ("Parâmetros"). It opens on the
// working period; a period code above "12" is saved only with the SEFIP
// month and year that stand for it.
#include "platform/ui/RegistryForm.h"

class TdmParametros;

class TFrm_Parametros : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Parametros(QWidget* owner);
    TdmParametros& dm() const;

protected:
    bool checksBeforeSave() override;
    bool fechamentoAceito(dataset::DataSet& ds);
    QString deleteRefusal() override;
};
