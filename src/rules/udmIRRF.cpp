#include "rules/udmIRRF.h"

#include "core/AmbienteCadastros.h"
#include "core/udmPrincipal.h"
#include "rules/TabelaLegal.h"

TdmIRRF* dmIRRF = nullptr;

registry::ModuleSpec TdmIRRF::Especificacao() {
    return regras::especificacaoTabelaLegal(QStringLiteral("IRRF"), regras::TabelaDatada::IRRF);
}

TdmIRRF::TdmIRRF(QObject* owner) : RegistryModule(Especificacao(), &dmPrincipal->Conexao(), owner) {
    InstalaAmbienteCadastros();
    regras::preparaTabelaLegal(*this);
    dmIRRF = this;
    connect(this, &QObject::destroyed, [] { dmIRRF = nullptr; });
}
