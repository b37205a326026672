#include "imports/ui/RegistraFormularios.h"

#include "imports/ui/uFrm_SICAP_Importar_Mensal.h"
#include "imports/ui/uFrm_SICAP_Importar_Servidores.h"
#include "platform/ui/FormCatalog.h"

void RegistraFormulariosImportacao() {
    ui::registerFormInto(QStringLiteral("TFrm_SICAP_Importar_Servidores"), Frm_SICAP_Importar_Servidores);
    ui::registerFormInto(QStringLiteral("TFrm_SICAP_Importar_Mensal"), Frm_SICAP_Importar_Mensal);
}
