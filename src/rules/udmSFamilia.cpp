/*
 * Serves two family-allowance tables with one class: the regime picks the table specification and
 * the object name, and the two derived classes only fix that regime.
 */
#include "rules/udmSFamilia.h"

#include "core/udmPrincipal.h"
#include "rules/TabelaLegal.h"

// Static because the constructor calls it to initialise the base class, before regime_ exists.
registry::ModuleSpec TdmSFamilia::Especificacao(RegimeSFamilia regime) {
    return regime == RegimeSFamilia::INSS
               ? regras::especificacaoTabelaLegal(QStringLiteral("SFINSS"), regras::TabelaDatada::SFamiliaINSS)
               : regras::especificacaoTabelaLegal(QStringLiteral("SFRPPS"), regras::TabelaDatada::SFamiliaRPPS);
}

TdmSFamilia::TdmSFamilia(RegimeSFamilia regime, QObject* owner)
    : RegistryModule(Especificacao(regime), &ConexaoPrincipal(), owner), regime_(regime) {
    regras::preparaTabelaLegal(*this);
    setObjectName(regime == RegimeSFamilia::INSS ? QStringLiteral("dmSFAMILIAINSS") : QStringLiteral("dmSFAMILIARPPS"));
}

TdmSFAMILIAINSS::TdmSFAMILIAINSS(QObject* owner) : TdmSFamilia(RegimeSFamilia::INSS, owner) {}

TdmSFAMILIARPPS::TdmSFAMILIARPPS(QObject* owner) : TdmSFamilia(RegimeSFamilia::RPPS, owner) {}
