#pragma once
// Choosing from a lookup into the record being edited. A lookup tells its
// choice only through the program-wide state, so the caller says how to clear
// that state before the lookup opens and how to read the code afterwards.
#include <QString>
#include <functional>

#include "platform/ui/FormOpener.h"

namespace dataset {
class DataSet;
}

namespace ui {

// Opens the lookup registered in the form catalog under className, modally,
// and frees it; returns the code read by chosen, empty when the clerk closed
// the lookup without choosing (or no such form is registered).
QString chooseFromLookup(const QString& className, QWidget* owner, const std::function<void()>& clear,
                         const std::function<QString()>& chosen);

// The same for a lookup the caller creates into its variable; prepare (when
// given) runs on the new lookup before it is shown.
template <class Form>
QString chooseFromLookup(Form*& var, QWidget* owner, const std::function<void()>& clear,
                         const std::function<QString()>& chosen, const std::function<void(Form&)>& prepare = {}) {
    createShowFree<Form>(var, owner, [&](Form& f) {
        if (clear) clear();
        if (prepare) prepare(f);
    });
    return chosen();
}

// The same for a lookup of class Form made for this one choice.
template <class Form>
QString chooseFromLookup(QWidget* owner, const std::function<void()>& clear, const std::function<QString()>& chosen) {
    Form* lookup = nullptr;
    return chooseFromLookup<Form>(lookup, owner, clear, chosen);
}

// Appends a detail row holding code in field and posts it. False, with the
// row cancelled, when the post refuses it (a required field empty, a key
// already in the list); any other error is passed on.
bool appendDetailCode(dataset::DataSet& detail, const QString& field, const QString& code);

}  // namespace ui
