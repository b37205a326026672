/*
 * Ties the class names of the export forms to functions that make them, so that a form can be
 * opened by its name. The class TFrm_TransparenciaFolha_Centros stands behind three of the names
 * and is told apart by its Modelo.
 */
#include "exports/ui/RegistraFormularios.h"

#include "exports/ui/uFrm_GeraCSV.h"
#include "exports/ui/uFrm_GeraCSV_Geral.h"
#include "exports/ui/uFrm_SICAP.h"
#include "exports/ui/uFrm_SicapU.h"
#include "exports/ui/uFrm_Transparencia.h"
#include "exports/ui/uFrm_TransparenciaFolha_Centros.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosExportacoes() {
    // The owner becomes the dialog's Qt parent and deletes it; with a null owner the caller must
    // do so.
    ui::registerForm(QStringLiteral("TFrm_Sicap"), [](QWidget* owner) -> QDialog* { return new TFrm_Sicap(owner); });
    ui::registerForm(QStringLiteral("TFrm_GeraCSV"), [](QWidget* owner) -> QDialog* { return new TFrm_GeraCSV(owner); });
    ui::registerForm(QStringLiteral("TFrm_GeraCSV_Transparencia"),
                     [](QWidget* owner) -> QDialog* { return new TFrm_GeraCSV_Transparencia(owner); });
    ui::registerForm(QStringLiteral("TFrm_TransparenciaFolha"),
                     [](QWidget* owner) -> QDialog* { return new TFrm_TransparenciaFolha(owner); });
    using scripttransparencia::Modelo;
    // The name is handed to the constructor too, since the class alone does not say which of its
    // three registrations was opened.
    ui::registerForm(QStringLiteral("TFrm_TransparenciaFolha_Centros"), [](QWidget* owner) -> QDialog* {
        return new TFrm_TransparenciaFolha_Centros(owner, Modelo::LocacaoI, "TFrm_TransparenciaFolha_Centros");
    });
    ui::registerForm(QStringLiteral("TFrm_TransparenciaFolha_Centros_02"), [](QWidget* owner) -> QDialog* {
        return new TFrm_TransparenciaFolha_Centros(owner, Modelo::SecretariaI, "TFrm_TransparenciaFolha_Centros_02");
    });
    // Modelo::II is the third variant; the two above take LocacaoI and SecretariaI.
    ui::registerForm(QStringLiteral("TFrm_TransparenciaFolha_Centros_B"), [](QWidget* owner) -> QDialog* {
        return new TFrm_TransparenciaFolha_Centros(owner, Modelo::II, "TFrm_TransparenciaFolha_Centros_B");
    });
    ui::registerForm(QStringLiteral("TFrm_GeraCSV_Geral"), [](QWidget* owner) -> QDialog* { return new TFrm_GeraCSV_Geral(owner); });
    ui::registerForm(QStringLiteral("TFrm_SicapU"), [](QWidget* owner) -> QDialog* { return new TFrm_SicapU(owner); });
}
