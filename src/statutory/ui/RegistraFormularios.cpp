/*
 * Fills the form catalogue with the dialogs of the statutory returns, each under a class-name
 * string paired with a small factory that builds that dialog for a given owner. No dialog exists
 * until its factory is called.
 */
#include "statutory/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"
#include "statutory/ui/uFrm_Escolaridade.h"
#include "statutory/ui/uFrm_GeraSEFIP.h"
#include "statutory/ui/uFrm_GerarRAIS_204.h"
#include "statutory/ui/uFrm_GerarSEFIP_Novo.h"
#include "statutory/ui/uFrm_Gerar_DIRF2014.h"
#include "statutory/ui/uFrm_Manad.h"
#include "statutory/ui/uFrm_Manad_Top.h"

void RegistraFormulariosTransmissoes() {
    // The string is the key a form is registered under and must stay distinct from the others
    // here; the factory hands the new dialog back as a plain QDialog pointer.
    ui::registerForm(QStringLiteral("TFrm_GerarSEFIP"), [](QWidget* owner) -> QDialog* { return new TFrm_GerarSEFIP(owner); });
    ui::registerForm(QStringLiteral("TFrm_GerarSEFIP_Novo"),
                     [](QWidget* owner) -> QDialog* { return new TFrm_GerarSEFIP_Novo(owner); });
    ui::registerForm(QStringLiteral("TFrm_Gerar_DIRF2014"), [](QWidget* owner) -> QDialog* { return new TFrm_Gerar_DIRF2014(owner); });
    ui::registerForm(QStringLiteral("TFrm_GerarRais_2014"), [](QWidget* owner) -> QDialog* { return new TFrm_GerarRais_2014(owner); });
    ui::registerForm(QStringLiteral("TFrm_Escolaridade"), [](QWidget* owner) -> QDialog* { return new TFrm_Escolaridade(owner); });
    ui::registerForm(QStringLiteral("TFrm_Manad"), [](QWidget* owner) -> QDialog* { return new TFrm_Manad(owner); });
    ui::registerForm(QStringLiteral("TFrm_Manad_Top"), [](QWidget* owner) -> QDialog* { return new TFrm_Manad_Top(owner); });
}
