#include "payroll/GanchosDaFolha.h"

#include "core/schema/SchemaUpdate.h"
#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "payroll/CalculoDoRegistro.h"
#include "payroll/FolhasDeOutroModo.h"
#include "platform/db/Database.h"
#include "rules/Periodos.h"

namespace folha {

void RegistraRecusaDeFechamento() {
    // The main connection's payrolls, as the clerk closes them on "Parâmetros".
    regras::DefineRecusaDeFechamento([](const QString& mes, const QString& ano) {
        // Whom a payroll holds otherwise is read from what the update adds.
        if (schema::lacksLastSteps(ConexaoPrincipal())) return schema::outdatedDatabaseMessage();
        db::Transaction t(ConexaoPrincipal(), {.readOnly = true});
        const QString recusa = RecusaDeFechamentoDaFolha(t, mes, ano, Global().MesComercial);
        t.commit();
        return recusa;
    });
}

void RegistraGanchosDaFolha() {
    RegistraRecusaDeFechamento();
    RegistraCalculoDoRegistro();
}

}  // namespace folha
