/*
 * Lays out the IRRF form by handing the base class its data module and search memory, then
 * declaring key, bands and single fields as pairs of control name and column. conclui() ends the
 * build after the last field.
 */
#include "rules/ui/uFrm_IRRF.h"

#include "rules/udmIRRF.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;
}  // namespace

TFrm_IRRF::TFrm_IRRF(QWidget* owner)
    : TabelaLegalForm(owner, new TdmIRRF(nullptr), QStringLiteral("I R R F - Imposto de Renda Retido na Fonte"),
                      &CampoPesquisaComposta, QSize(800, 460)) {
    setObjectName(QStringLiteral("TFrm_IRRF"));
    adicionaChave();
    // Each row follows the order of the four captions. Bands one to four start at C1, C5, C9 and
    // C13; a fifth in that step would start at C17, which the dependant's deduction holds, so it
    // starts at C19.
    adicionaFaixas({QStringLiteral("Valor Inicial"), QStringLiteral("Valor Final"), QStringLiteral("Aliquota"),
                    QStringLiteral("Parcela a Deduzir")},
                   {{{"C1", "N_INICIAL1"}, {"C2", "N_FINAL1"}, {"C3", "N_ALIQUOTA1"}, {"C4", "N_ADEDUZIR1"}},
                    {{"C5", "N_INICIAL2"}, {"C6", "N_FINAL2"}, {"C7", "N_ALIQUOTA2"}, {"C8", "N_ADEDUZIR2"}},
                    {{"C9", "N_INICIAL3"}, {"C10", "N_FINAL3"}, {"C11", "N_ALIQUOTA3"}, {"C12", "N_ADEDUZIR3"}},
                    {{"C13", "N_INICIAL4"}, {"C14", "N_FINAL4"}, {"C15", "N_ALIQUOTA4"}, {"C16", "N_ADEDUZIR4"}},
                    {{"C19", "N_INICIAL5"}, {"C20", "N_FINAL5"}, {"C21", "N_ALIQUOTA5"}, {"C22", "N_ADEDUZIR5"}}});
    adicionaCampo(QStringLiteral("Dedução por Dependente"), "C17", "N_DEDUCAODEPENDENTE");
    adicionaCampo(QStringLiteral("Data"), "C18", "D_DATA");
    conclui();
}
