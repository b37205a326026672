#include "imports/ui/RegistraFormularios.h"

#include "imports/ui/ImportacaoLegado.h"
#include "imports/ui/uFrm_AjustaContaCorrente.h"
#include "imports/ui/uFrm_Excel5.h"
#include "imports/ui/uFrm_ImportaDados.h"
#include "imports/ui/uFrm_ImportaOrcamentoSistemaNovo.h"
#include "imports/ui/uFrm_Migrando_2.h"
#include "imports/ui/uFrm_Pega.h"
#include "imports/ui/uFrm_SICAP_Importar_Mensal.h"
#include "imports/ui/uFrm_SICAP_Importar_Servidores.h"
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

void RegistraFormulariosImportacao() {
    registra("TFrm_ImportaDados", Frm_ImportaDados);
    registra("TFrm_ImportaOrcamentoSistemaNovo", Frm_ImportaOrcamentoSistemaNovo);
    registra("TFrm_Migrando_2", Frm_Migrando_2);
    registra("TFrm_Excel5", Frm_Excel5);
    registra("TFrm_AjustaContaCorrente", Frm_AjustaContaCorrente);
    registra("TFrm_Pega", Frm_Pega);
    registra("TFrm_SICAP_Importar_Servidores", Frm_SICAP_Importar_Servidores);
    registra("TFrm_SICAP_Importar_Mensal", Frm_SICAP_Importar_Mensal);
    RegistraImportacoesDasAbas();
}
