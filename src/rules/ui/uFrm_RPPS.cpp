/*
 * Assembles the RPPS form from the same parts as the other legal tables: module, title and search
 * memory go to the base class, then key, bands and fields are added before conclui().
 */
#include "rules/ui/uFrm_RPPS.h"

#include "rules/udmRPPS.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;
}  // namespace

TFrm_RPPS::TFrm_RPPS(QWidget* owner)
    : TabelaLegalForm(owner, new TdmRPPS(nullptr), QStringLiteral("R P P S - Regime Próprio de Previdência Social"),
                      &CampoPesquisaComposta, QSize(726, 420)) {
    setObjectName(QStringLiteral("TFrm_RPPS"));
    adicionaChave();
    // Three controls to a band, so band three starts at C7 and band four ends at C12.
    adicionaFaixas({QStringLiteral("Valor Inicial"), QStringLiteral("Valor Final"), QStringLiteral("Aliquota")},
                   {{{"C1", "N_INICIAL1"}, {"C2", "N_FINAL1"}, {"C3", "N_ALIQUOTA1"}},
                    {{"C4", "N_INICIAL2"}, {"C5", "N_FINAL2"}, {"C6", "N_ALIQUOTA2"}},
                    {{"C7", "N_INICIAL3"}, {"C8", "N_FINAL3"}, {"C9", "N_ALIQUOTA3"}},
                    {{"C10", "N_INICIAL4"}, {"C11", "N_FINAL4"}, {"C12", "N_ALIQUOTA4"}}});
    // The control numbers jump from C12 to C14 and then C17, so a name cannot be worked out from a
    // field's position.
    adicionaCampo(QStringLiteral("% Patronal"), "C14", "N_RPPS_PATRONAL");
    adicionaCampo(QStringLiteral("Data"), "C17", "D_DATA");
    conclui();
}
