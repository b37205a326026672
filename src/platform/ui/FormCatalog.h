#pragma once
// Which forms exist in this build, by class name (e.g. "TFrm_Bancos"). The
// main menu and the toolbar enable an item only when its form is here; each
// area registers its forms once at start-up.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

using FormFactory = std::function<QDialog*(QWidget* owner)>;

void registerForm(const QString& className, FormFactory factory);
void unregisterForm(const QString& className);   // tests
bool formAvailable(const QString& className);
// A new instance, or nullptr when the class is not registered.
QDialog* createForm(const QString& className, QWidget* owner);
QStringList registeredForms();
void clearFormCatalog();   // tests

}  // namespace ui
