/*
 * Runs a catalog form as a modal picker whose result is read through the caller's callback, and
 * adds a code to a detail dataset as a posted row.
 */
#include "platform/ui/LookupChoice.h"

#include <QDialog>

#include "platform/dataset/DataSet.h"
#include "platform/ui/FormCatalog.h"

namespace ui {

QString chooseFromLookup(const QString& className, QWidget* owner, const std::function<void()>& clear,
                         const std::function<QString()>& chosen) {
    if (clear) clear();
    QDialog* lookup = createForm(className, owner);
    if (!lookup) return {};
    // Frees the form on every way out, also when showModal throws; on the normal path chosen()
    // runs first, while the lookup still exists.
    struct Free {
        QDialog*& f;
        ~Free() { freeForm(f); }
    } free{lookup};
    showModal(lookup);
    return chosen();
}

bool appendDetailCode(dataset::DataSet& detail, const QString& field, const QString& code) {
    detail.append();
    try {
        detail.fieldByName(field).setAsString(code);
        detail.post();
    } catch (const dataset::DataSetError&) {
        detail.cancel();
        return false;
    }
    return true;
}

}  // namespace ui
