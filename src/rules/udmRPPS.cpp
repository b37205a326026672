/*
 * Builds the RPPS module entirely from the legal-table specification and preparation, adding no
 * fields or handlers of its own.
 */
#include "rules/udmRPPS.h"

#include "core/udmPrincipal.h"
#include "rules/TabelaLegal.h"

registry::ModuleSpec TdmRPPS::Especificacao() {
    return regras::especificacaoTabelaLegal(QStringLiteral("RPPS"), regras::TabelaDatada::RPPS);
}

TdmRPPS::TdmRPPS(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    regras::preparaTabelaLegal(*this);
}
