// The forms the program registers at start-up, reached as the menu and the
// other forms reach them: by class name, through the catalog. Walking the menu
// model, every item whose form is in this build opens it as a window named
// after that class; a registered form no menu item opens must be one that
// another form opens.
#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <QTest>
#include <memory>

#include "core/MenuPrincipal.h"
#include "core/ui/FormulariosNucleo.h"
#include "employees/ui/RegistraFormularios.h"
#include "platform/ui/FormCatalog.h"
#include "registries/CadastrosFixture.h"
#include "registries/ui/RegistraFormularios.h"
#include "registries/ui/uFrm_Procura.h"
#include "rules/ui/RegistraFormularios.h"

namespace test_FormulariosRegistrados {

namespace {

// Registered for other forms to open, not for the menu: every lookup, which
// the registries, the procedures and the report dialogs open by class name,
// and the copy dialog the employee form opens.
QStringList abertosPorFormularios() {
    QStringList l{QStringLiteral("TFrm_ClonaDados")};
    for (const ProcuraDescricao& p : procuras()) l << QString::fromLatin1(p.classe);
    return l;
}

class FormulariosRegistrados : public CadastrosFixture {
protected:
    void SetUp() override {
        CadastrosFixture::SetUp();
        // As the program does before it makes the main window, and nothing else.
        ui::clearFormCatalog();
        RegistraFormulariosNucleo();
        RegistraFormulariosCadastros();
        RegistraFormulariosRegras();
        RegistraFormulariosServidores();
    }
    void TearDown() override {
        ui::clearFormCatalog();
        CadastrosFixture::TearDown();
    }
};

TEST_F(FormulariosRegistrados, EveryFormTheMenuOrAnotherFormOpensIsRegisteredAndOpensByItsName) {
    QStringList formularios;
    for (const menu::Item& item : menu::Itens())
        if (menu::AbreFormulario(item) && ui::formAvailable(item.formulario) && !formularios.contains(item.formulario))
            formularios << item.formulario;
    EXPECT_FALSE(formularios.isEmpty()) << "no menu item finds its form";
    for (const QString& nome : abertosPorFormularios()) {
        EXPECT_TRUE(ui::formAvailable(nome)) << nome.toStdString();
        if (!formularios.contains(nome)) formularios << nome;
    }
    for (const QString& nome : ui::registeredForms())
        EXPECT_TRUE(formularios.contains(nome)) << nome.toStdString() << " is registered under a name nothing opens";

    for (const QString& nome : formularios) {
        SCOPED_TRACE(nome.toStdString());
        std::unique_ptr<QDialog> f(ui::createForm(nome, nullptr));
        ASSERT_NE(f, nullptr);
        // Its class name, or its component name (the class name without the T).
        EXPECT_TRUE(f->objectName() == nome || u'T' + f->objectName() == nome) << f->objectName().toStdString();
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        f->close();
    }
}

}  // namespace

}  // namespace test_FormulariosRegistrados
