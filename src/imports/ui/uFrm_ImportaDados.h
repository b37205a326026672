#pragma once
// "Importa Dados": the migration from an older database of this system
// (FOLHAAntiga.FDB in the start-up folder).
#include "imports/ui/PlanoMigracaoUi.h"

class TFrm_ImportaDados final : public importacao_ui::FormularioMigracao {
    Q_OBJECT
public:
    explicit TFrm_ImportaDados(QWidget* owner = nullptr);
    ~TFrm_ImportaDados() override;

protected:
    void Executa() override;
};

extern TFrm_ImportaDados* Frm_ImportaDados;
