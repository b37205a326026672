/*
 * Builds both family-allowance forms through one shared constructor, which picks module, title and
 * search memory by regime and adds the same controls for either. The two derived classes only
 * choose the regime and set their own object name.
 */
#include "rules/ui/uFrm_SFamilia.h"

namespace {
// The field last picked in each form's composite search; it outlives the form.
QString CampoPesquisaCompostaINSS;
// Separate from the INSS one, so a field picked in one form does not carry over to the other.
QString CampoPesquisaCompostaRPPS;

// Whatever is not INSS gets the RPPS module, and the title and search memory below follow the same
// test; a further regime would have to be added in all three places.
registry::RegistryModule* novoModulo(RegimeSFamilia regime) {
    if (regime == RegimeSFamilia::INSS) return new TdmSFAMILIAINSS(nullptr);
    return new TdmSFAMILIARPPS(nullptr);
}
}  // namespace

TFrm_SFamilia::TFrm_SFamilia(QWidget* owner, RegimeSFamilia regime)
    : TabelaLegalForm(owner, novoModulo(regime),
                      regime == RegimeSFamilia::INSS ? QStringLiteral("Salário Família - INSS")
                                                     : QStringLiteral("Salário Família - RPPS"),
                      regime == RegimeSFamilia::INSS ? &CampoPesquisaCompostaINSS : &CampoPesquisaCompostaRPPS,
                      QSize(726, 420)) {
    adicionaChave();
    // Both modules must offer these column names, as the list does not depend on the regime.
    adicionaFaixas({QStringLiteral("Valor Inicial"), QStringLiteral("Valor Final"), QStringLiteral("Salário Família")},
                   {{{"C1", "N_INICIAL1"}, {"C2", "N_FINAL1"}, {"C3", "N_SF1"}},
                    {{"C4", "N_INICIAL2"}, {"C5", "N_FINAL2"}, {"C6", "N_SF2"}},
                    {{"C7", "N_INICIAL3"}, {"C8", "N_FINAL3"}, {"C9", "N_SF3"}},
                    {{"C10", "N_INICIAL4"}, {"C11", "N_FINAL4"}, {"C12", "N_SF4"}}});
    adicionaCampo(QStringLiteral("Salário Família Vigente"), "C14", "N_SALARIO_VIGENTE");
    adicionaCampo(QStringLiteral("Data"), "C17", "D_DATA");
    conclui();
}

TFrm_SFamilia_INSS::TFrm_SFamilia_INSS(QWidget* owner) : TFrm_SFamilia(owner, RegimeSFamilia::INSS) {
    setObjectName(QStringLiteral("TFrm_SFamilia_INSS"));
}

TFrm_SFamilia_RPPS::TFrm_SFamilia_RPPS(QWidget* owner) : TFrm_SFamilia(owner, RegimeSFamilia::RPPS) {
    setObjectName(QStringLiteral("TFrm_SFamilia_RPPS"));
}
