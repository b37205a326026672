#include "payroll/ui/RegistraFormularios.h"

#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosFolha() {
    ui::registerForm(QStringLiteral("TFrm_AtualizarFolha"), [](QWidget* owner) -> QDialog* {
        Frm_AtualizarFolha = new TFrm_AtualizarFolha(owner);
        return Frm_AtualizarFolha;
    });
}
