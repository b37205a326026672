/*
 * Keeps one process-wide table from class name to a dialog factory or a report opener; registering
 * sets one and leaves the other empty, which is how the lookups tell the kinds apart.
 */
#include "platform/ui/FormCatalog.h"

#include <QHash>

namespace ui {
namespace {
struct Entry {
    FormFactory factory;
    ReportOpener opener;
};
QHash<QString, Entry>& catalog() {
    // Built on first use, so a registration during static initialization finds it ready.
    static QHash<QString, Entry> c;
    return c;
}
}  // namespace

void registerForm(const QString& className, FormFactory factory) {
    // Replaces an entry of the same name, even a report's.
    catalog().insert(className, Entry{std::move(factory), {}});
}

void registerReport(const QString& className, ReportOpener opener) {
    catalog().insert(className, Entry{{}, std::move(opener)});
}

bool isReport(const QString& className) {
    const auto it = catalog().constFind(className);
    return it != catalog().constEnd() && it->opener;
}

bool openReport(const QString& className, QWidget* owner, const ReportRequest& request) {
    const auto it = catalog().constFind(className);
    if (it == catalog().constEnd() || !it->opener) return false;
    const ReportOpener opener = it->opener;   // the catalogue may change while it runs
    opener(owner, request);
    return true;
}

void unregisterForm(const QString& className) { catalog().remove(className); }

bool formAvailable(const QString& className) { return catalog().contains(className); }

QDialog* createForm(const QString& className, QWidget* owner) {
    const auto it = catalog().constFind(className);
    // A report is in the table without a factory, so it yields nullptr although formAvailable is
    // true for it.
    return it == catalog().constEnd() || !it->factory ? nullptr : it->factory(owner);
}

QStringList registeredForms() {
    QStringList l = catalog().keys();
    l.sort();
    return l;
}

void clearFormCatalog() { catalog().clear(); }

}  // namespace ui
