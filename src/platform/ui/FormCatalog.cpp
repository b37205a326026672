#include "platform/ui/FormCatalog.h"

#include <QHash>

namespace ui {
namespace {
QHash<QString, FormFactory>& catalog() {
    static QHash<QString, FormFactory> c;
    return c;
}
}  // namespace

void registerForm(const QString& className, FormFactory factory) { catalog().insert(className, std::move(factory)); }

void unregisterForm(const QString& className) { catalog().remove(className); }

bool formAvailable(const QString& className) { return catalog().contains(className); }

QDialog* createForm(const QString& className, QWidget* owner) {
    const auto it = catalog().constFind(className);
    return it == catalog().constEnd() ? nullptr : (*it)(owner);
}

QStringList registeredForms() {
    QStringList l = catalog().keys();
    l.sort();
    return l;
}

void clearFormCatalog() { catalog().clear(); }

}  // namespace ui
