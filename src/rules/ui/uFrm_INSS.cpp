/*
 * Builds the INSS form wholly in its constructor. The base class receives the data module, the
 * title, the search memory and the window size; the key, the band grid and the single fields are
 * then added in screen order, and conclui() comes once all of them exist.
 */
#include "rules/ui/uFrm_INSS.h"

#include "rules/udmINSS.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;
}  // namespace

TFrm_INSS::TFrm_INSS(QWidget* owner)
    : TabelaLegalForm(owner, new TdmINSS(nullptr), QStringLiteral("INSS - Instituto Nacional do Seguro Social"),
                      &CampoPesquisaComposta, QSize(726, 460)) {
    setObjectName(QStringLiteral("TFrm_INSS"));
    adicionaChave();
    adicionaFaixas({QStringLiteral("Valor Inicial"), QStringLiteral("Valor Final"), QStringLiteral("Aliquota")},
                   {{{"C1", "N_INICIAL1"}, {"C2", "N_FINAL1"}, {"C3", "N_ALIQUOTA1"}},
                    {{"C4", "N_INICIAL2"}, {"C5", "N_FINAL2"}, {"C6", "N_ALIQUOTA2"}},
                    {{"C7", "N_INICIAL3"}, {"C8", "N_FINAL3"}, {"C9", "N_ALIQUOTA3"}},
                    {{"C10", "N_INICIAL4"}, {"C11", "N_FINAL4"}, {"C12", "N_ALIQUOTA4"}}});
    // Branco1 stands where the numbering would have C13, and the extra true goes only to this
    // field, whose amount is derived and not typed.
    adicionaCampo(QStringLiteral("Teto do INSS"), "Branco1", "N_INSS_TETO", true);
    adicionaCampo(QStringLiteral("% Patronal"), "C14", "N_INSS_PATRONAL");
    adicionaCampo(QStringLiteral("% RAT"), "C15", "N_INSS_RAT");
    adicionaCampo(QStringLiteral("% FAP"), "C16", "N_INSS_FAP");
    adicionaCampo(QStringLiteral("Data"), "C17", "D_DATA");
    conclui();
}
