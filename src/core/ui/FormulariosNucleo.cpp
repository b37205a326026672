#include "core/ui/FormulariosNucleo.h"

#include "core/ui/uFrm_AtualizaBancoDados.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosNucleo() {
    ui::registerForm(QStringLiteral("TFrm_AtualizaBancoDados"),
                     [](QWidget* owner) -> QDialog* { return new TFrm_AtualizaBancoDados(owner); });
}
