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

namespace {
template <class Form>
void registra(const char* className) {
    ui::registerForm(QString::fromLatin1(className), [](QWidget* owner) -> QDialog* { return new Form(owner); });
}
}  // namespace

void RegistraFormulariosCadastros() {
    registra<TFrm_Bancos>("TFrm_Bancos");
    registra<TFrm_Vinculos>("TFrm_Vinculos");
    registra<TFrm_Escolaridades>("TFrm_Escolaridades");
    registra<TFrm_Secretarias>("TFrm_Secretarias");
    registra<TFrm_Cargos>("TFrm_Cargos");
    registra<TFrm_Centros>("TFrm_Centros");
    registra<TFrm_Locacoes>("TFrm_Locacoes");
    registra<TFrm_Funcoes>("TFrm_Funcoes");
    registra<TFrm_PCCS>("TFrm_PCCS");
    registra<TFrm_Orgaos>("TFrm_Orgaos");
    registra<TFrm_GrupoCentros>("TFrm_GrupoCentros");
    registra<TFrm_Convenios>("TFrm_Convenios");
    registra<TFrm_SIOPE_LocalExercicio>("TFrm_SIOPE_LocalExercicio");
    registra<TFrm_CategoriaTipo>("TFrm_CategoriaTipo");
    registra<TFrm_CategoriaCodigo>("TFrm_CategoriaCodigo");
    registra<TFrm_TipoComprovante>("TFrm_TipoComprovante");
    registra<TFrm_LotesHolerites>("TFrm_LotesHolerites");
    registra<TFrm_Excel2>("TFrm_Excel2");
    registra<TFrm_Excel3>("TFrm_Excel3");
    registra<TFrm_Excel4>("TFrm_Excel4");
    // Opened by forms of other areas (the users registry picks its cost centres with it,
    // the salaries of one secretariat ask for the secretariat).
    registra<TFrm_ProcuraCentros>("TFrm_ProcuraCentros");
    registra<TFrm_ProcuraSecretarias>("TFrm_ProcuraSecretarias");
}
