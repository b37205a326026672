#include "rules/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"

namespace {
template <class Form>
[[maybe_unused]] void registra(const char* className) {
    ui::registerForm(QString::fromLatin1(className), [](QWidget* owner) -> QDialog* { return new Form(owner); });
}
}  // namespace

void RegistraFormulariosRegras() {
}
