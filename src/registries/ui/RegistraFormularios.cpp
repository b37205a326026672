/*
 * Fills the form catalog with the registries' forms, each under its class name, so that other
 * areas can open them by text alone without including their headers. The fixed forms are listed
 * one by one; the lookups come from the table returned by procuras(), so a new entry there needs
 * no line here. Each lookup's factory copies the class-name pointer, not the text, so that text
 * must last as long as the catalog.
 */
#include "registries/ui/RegistraFormularios.h"

#include "platform/ui/FormCatalog.h"
#include "registries/ui/CadastroSimplesForm.h"
#include "registries/ui/uFrm_Cargos.h"
#include "registries/ui/uFrm_CategoriaCodigo.h"
#include "registries/ui/uFrm_CategoriaTipo.h"
#include "registries/ui/uFrm_Centros.h"
#include "registries/ui/uFrm_Convenios.h"
#include "registries/ui/uFrm_Excel2.h"
#include "registries/ui/uFrm_Excel3.h"
#include "registries/ui/uFrm_Excel4.h"
#include "registries/ui/uFrm_Funcoes.h"
#include "registries/ui/uFrm_GrupoCentros.h"
#include "registries/ui/uFrm_Locacoes.h"
#include "registries/ui/uFrm_LotesHolerites.h"
#include "registries/ui/uFrm_Orgaos.h"
#include "registries/ui/uFrm_PCCS.h"
#include "registries/ui/uFrm_Procura.h"
#include "registries/ui/uFrm_SIOPE_LocalExercicio.h"
#include "registries/ui/uFrm_TipoComprovante.h"

// Has to run before a form is opened by name. The text given must match the class name letter for
// letter, since it is the key callers use.
void RegistraFormulariosCadastros() {
    // These first four are one class, CadastroSimplesForm, under four names; the name selects the
    // row that supplies the table and titles, so another code-and-name registry needs a row there,
    // an alias and a line here.
    ui::registerForm<TFrm_Bancos>("TFrm_Bancos");
    ui::registerForm<TFrm_Vinculos>("TFrm_Vinculos");
    ui::registerForm<TFrm_Escolaridades>("TFrm_Escolaridades");
    ui::registerForm<TFrm_Secretarias>("TFrm_Secretarias");
    // From here on the forms have headers of their own.
    ui::registerForm<TFrm_Cargos>("TFrm_Cargos");
    ui::registerForm<TFrm_Centros>("TFrm_Centros");
    ui::registerForm<TFrm_Locacoes>("TFrm_Locacoes");
    ui::registerForm<TFrm_Funcoes>("TFrm_Funcoes");
    ui::registerForm<TFrm_PCCS>("TFrm_PCCS");
    ui::registerForm<TFrm_Orgaos>("TFrm_Orgaos");
    ui::registerForm<TFrm_GrupoCentros>("TFrm_GrupoCentros");
    ui::registerForm<TFrm_Convenios>("TFrm_Convenios");
    ui::registerForm<TFrm_SIOPE_LocalExercicio>("TFrm_SIOPE_LocalExercicio");
    ui::registerForm<TFrm_CategoriaTipo>("TFrm_CategoriaTipo");
    ui::registerForm<TFrm_CategoriaCodigo>("TFrm_CategoriaCodigo");
    ui::registerForm<TFrm_TipoComprovante>("TFrm_TipoComprovante");
    ui::registerForm<TFrm_LotesHolerites>("TFrm_LotesHolerites");
    ui::registerForm<TFrm_Excel2>("TFrm_Excel2");
    ui::registerForm<TFrm_Excel3>("TFrm_Excel3");
    ui::registerForm<TFrm_Excel4>("TFrm_Excel4");
    // Every lookup, by its class name: forms of every area (the users registry,
    // the payroll procedures, the report dialogs) open them through the catalog,
    // and a lookup missing there would leave its button doing nothing.
    for (const ProcuraDescricao& p : procuras())
        ui::registerForm(QString::fromLatin1(p.classe),
                         [classe = p.classe](QWidget* owner) -> QDialog* { return new TFrm_Procura(owner, classe); });
}
