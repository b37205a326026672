#include "statutory/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"
#include "statutory/ui/uFrm_Escolaridade.h"
#include "statutory/ui/uFrm_GerarRAIS_204.h"
#include "statutory/ui/uFrm_Gerar_DIRF2014.h"
#include "statutory/ui/uFrm_Manad.h"
#include "statutory/ui/uFrm_Manad_Top.h"

void RegistraFormulariosTransmissoes() {
    ui::registerForm(QStringLiteral("TFrm_Gerar_DIRF2014"), [](QWidget* owner) -> QDialog* { return new TFrm_Gerar_DIRF2014(owner); });
    ui::registerForm(QStringLiteral("TFrm_GerarRais_2014"), [](QWidget* owner) -> QDialog* { return new TFrm_GerarRais_2014(owner); });
    ui::registerForm(QStringLiteral("TFrm_Escolaridade"), [](QWidget* owner) -> QDialog* { return new TFrm_Escolaridade(owner); });
    ui::registerForm(QStringLiteral("TFrm_Manad"), [](QWidget* owner) -> QDialog* { return new TFrm_Manad(owner); });
    ui::registerForm(QStringLiteral("TFrm_Manad_Top"), [](QWidget* owner) -> QDialog* { return new TFrm_Manad_Top(owner); });
}
