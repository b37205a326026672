/*
 * Builds the IRRF module entirely from the legal-table specification and preparation, adding no
 * fields or handlers of its own.
 */
#include "rules/udmIRRF.h"

#include "core/udmPrincipal.h"
#include "rules/TabelaLegal.h"

registry::ModuleSpec TdmIRRF::Especificacao() {
    return regras::especificacaoTabelaLegal(QStringLiteral("IRRF"), regras::TabelaDatada::IRRF);
}

TdmIRRF::TdmIRRF(QObject* owner) : RegistryModule(Especificacao(), &ConexaoPrincipal(), owner) {
    regras::preparaTabelaLegal(*this);
}
