/*
 * Registers a factory for two dialogs under their class names; the users form also publishes
 * itself in the global pointer Frm_Usuarios.
 */
#include "core/ui/FormulariosNucleo.h"

#include "core/ui/uFrm_AtualizaBancoDados.h"
#include "core/ui/uFrm_Usuarios.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosNucleo() {
    ui::registerForm(QStringLiteral("TFrm_AtualizaBancoDados"),
                     [](QWidget* owner) -> QDialog* { return new TFrm_AtualizaBancoDados(owner); });
    ui::registerForm(QStringLiteral("TFrm_Usuarios"), [](QWidget* owner) -> QDialog* {
        auto* f = new TFrm_Usuarios(owner);
        Frm_Usuarios = f;
        // The comparison keeps the late destruction of an older form from clearing the pointer of
        // a newer one.
        QObject::connect(f, &QObject::destroyed, [f] {
            if (Frm_Usuarios == f) Frm_Usuarios = nullptr;
        });
        return f;
    });
}
