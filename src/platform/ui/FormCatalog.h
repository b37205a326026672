#pragma once
// Which forms exist in this build, by class name (e.g. "TFrm_Bancos"). The
// main menu and the toolbar enable an item only when its form is here; each
// area registers its forms once at start-up. An entry is either a dialog
// factory or a report opener (a report form is never shown itself: its opener
// builds the report and previews it).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

using FormFactory = std::function<QDialog*(QWidget* owner)>;

// What an opener is asked to print: the data set parameters by name, as text,
// and the header's period line.
struct ReportRequest {
    QHash<QString, QString> parameters;
    QString headerLine;
};
using ReportOpener = std::function<void(QWidget* owner, const ReportRequest& request)>;

void registerForm(const QString& className, FormFactory factory);
// A form by its class; and one whose every new instance goes into its own global variable, as the
// main menu and the forms that call each other expect.
template <class Form>
void registerForm(const char* className) {
    registerForm(QString::fromLatin1(className), [](QWidget* owner) -> QDialog* { return new Form(owner); });
}
template <class Form>
void registerForm(const char* className, Form*& variable) {
    registerForm(QString::fromLatin1(className), [&variable](QWidget* owner) -> QDialog* {
        variable = new Form(owner);
        return variable;
    });
}
void registerReport(const QString& className, ReportOpener opener);
bool isReport(const QString& className);
// Runs the report's opener; false when no report of that name is registered.
bool openReport(const QString& className, QWidget* owner, const ReportRequest& request = {});
void unregisterForm(const QString& className);   // tests
bool formAvailable(const QString& className);
// A new instance, or nullptr when the class is not registered (or is a report).
QDialog* createForm(const QString& className, QWidget* owner);
QStringList registeredForms();
void clearFormCatalog();   // tests

}  // namespace ui
