#pragma once
// "Importa Orçamento - Sistema Novo": a new organisation from another payroll
// system's database (the [importacao] BancoOutroSistema setting), or only the
// emptying ("Zerar dados sem importar").
#include "imports/ui/PlanoMigracaoUi.h"

class TFrm_ImportaOrcamentoSistemaNovo final : public importacao_ui::FormularioMigracao {
    Q_OBJECT
public:
    explicit TFrm_ImportaOrcamentoSistemaNovo(QWidget* owner = nullptr);
    ~TFrm_ImportaOrcamentoSistemaNovo() override;

protected:
    void Executa() override;
};

extern TFrm_ImportaOrcamentoSistemaNovo* Frm_ImportaOrcamentoSistemaNovo;
