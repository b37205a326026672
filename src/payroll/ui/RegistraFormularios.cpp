#include "payroll/ui/RegistraFormularios.h"

#include "payroll/CalculoDoRegistro.h"
#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "payroll/ui/uFrm_ExcluiFolha.h"
#include "payroll/ui/uFrm_ExcluiRubrica.h"
#include "payroll/ui/uFrm_GeraRubricaComplementar.h"
#include "payroll/ui/uFrm_LancarEvento.h"
#include "payroll/ui/uFrm_PrioridadeEventos.h"
#include "payroll/ui/uFrm_Reajuste.h"
#include "platform/ui/FormCatalog.h"

namespace {

// Each form goes into its own variable, as the menu expects.
template <class Form>
void registra(const char* classe, Form*& variavel) {
    ui::registerForm(QString::fromLatin1(classe), [&variavel](QWidget* owner) -> QDialog* {
        variavel = new Form(owner);
        return variavel;
    });
}

}  // namespace

void RegistraFormulariosFolha() {
    ui::registerForm(QStringLiteral("TFrm_AtualizarFolha"), [](QWidget* owner) -> QDialog* {
        Frm_AtualizarFolha = new TFrm_AtualizarFolha(owner);
        return Frm_AtualizarFolha;
    });
    registra("TFrm_LancarEvento", Frm_LancarEvento);
    registra("TFrm_GeraRubricaComplementar", Frm_GeraRubricaComplementar);
    registra("TFrm_ExcluiFolha", Frm_ExcluiFolha);
    registra("TFrm_ExcluiRubrica", Frm_ExcluiRubrica);
    registra("TFrm_Reajuste", Frm_Reajuste);
    registra("TFrm_ReajusteExclui", Frm_ReajusteExclui);
    registra("TFrm_PrioridadeEventos", Frm_PrioridadeEventos);
    // The employee registry's "Obtêm o Resultado" and its save's calculation.
    folha::RegistraCalculoDoRegistro();
}
