#include "exchange/ui/RegistraFormularios.h"

#include "exchange/ui/uFrm_CadastraConsignados.h"
#include "exchange/ui/uFrm_ContraChequeONLINE.h"
#include "exchange/ui/uFrm_ConsignadosImportarGrupoZavizir.h"
#include "exchange/ui/uFrm_GrupoZavizir.h"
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

void RegistraFormulariosIntercambio() {
    registra("TFrm_ConsignadosImportarGrupoZavizir", Frm_ConsignadosImportarGrupoZavizir);
    registra("TFrm_ConsignadosImportarGrupoZavizirSimples", Frm_ConsignadosImportarGrupoZavizirSimples);
    registra("TFrm_CadastraConsignados", Frm_CadastraConsignados);
    registra("TFrm_GrupoZavizir", Frm_GrupoZavizir);
    registra("TFrm_GrupoZavizirGeral", Frm_GrupoZavizirGeral);
    registra("TFrm_ContraChequeONLINE", Frm_ContraChequeONLINE);
    registra("TFrm_ContraChequeONLINE_Centros", Frm_ContraChequeONLINE_Centros);
    registra("TFrm_HoleriteOrvelaONLINE", Frm_HoleriteOrvelaONLINE);
}
