/*
 * Turns a short description of a registry into a working form on top of the shared registry frame.
 * The description is converted to the frame's spec before the base constructor runs; after that
 * the audit edits are restyled and fields are added through Campo. A concrete form adds its fields
 * first and calls FormCreate last, as the single-field form does here.
 */
#include "registries/ui/RegistroNovoForm.h"

#include <QApplication>

#include "core/uGlobal.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RecordSave.h"

namespace {

ui::RegistryFormSpec especificacao(const RegistroNovoFormDescricao& d) {
    ui::RegistryFormSpec s;
    s.titulo = d.titulo;
    s.clientSize = d.tamanho;
    s.initialCode = d.primeiroCodigo;
    s.searchColumns = d.colunasPesquisa;
    s.reference = d.referencia;
    return s;
}

}  // namespace

RegistroNovoForm::RegistroNovoForm(QWidget* owner, RegistroNovoModulo* modulo, const RegistroNovoFormDescricao& d)
    : RegistryForm(owner, modulo, especificacao(d)) {
    // The audit lines read as text on the window, not as fields to fill.
    for (const char* nome : {"DBEdit1", "DBEdit2"}) {
        auto* e = findChild<ui::DBEdit*>(QString::fromLatin1(nome));
        // A form without one of these edits is skipped, so the name is no precondition.
        if (!e) continue;
        e->setFrame(false);
        e->setUpperCase(true);
        ui::setControlColor(e, QApplication::palette().color(QPalette::Button));
    }
}

ui::DBEdit* RegistroNovoForm::Campo(const QString& rotulo, const QString& nome, const QString& coluna, int largura) {
    // The counter rises before it is used, so the first edit is labelled by Rotulo1.
    return addEdit(QStringLiteral("Rotulo%1").arg(++rotulos_), rotulo, nome, coluna, largura);
}

// The flag belongs to the program's global state, so forms of this kind share one value.
bool& RegistroNovoForm::camposOk() { return Global().CamposOk; }

bool RegistroNovoForm::allowsNovo() {
    if (module().nextCode()) return true;
    ui::inform(this, registry::noNextCodeMessage());
    return false;
}

RegistroNovoSimples::RegistroNovoSimples(QWidget* owner, RegistroNovoModulo* modulo, const RegistroNovoFormDescricao& d,
                                         const QString& rotulo, const QString& coluna)
    : RegistroNovoForm(owner, modulo, d) {
    Campo(rotulo, QStringLiteral("C1J"), coluna, 500);
    FormCreate();
}
