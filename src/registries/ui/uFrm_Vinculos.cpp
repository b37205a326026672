/*
 * Configures the generic RegistryForm for Vínculos, with its data module and one edit each for
 * code and name.
 */
#include "registries/ui/uFrm_Vinculos.h"

#include "registries/udmVinculos.h"

TFrm_Vinculos* Frm_Vinculos = nullptr;

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Vínculos");
    s.clientSize = QSize(726, 375);
    s.initialCode = QStringLiteral("1");
    // Codes here are one character wide, so the zero code is "0" and the search pad below is 0: a
    // typed code is sought unpadded.
    s.zeroCode = QString(1, QLatin1Char('0'));
    s.searchPad = 0;
    s.searchColumns = {{QStringLiteral("IDVINCULO"), QStringLiteral("Código"), 100}, {QStringLiteral("VINCULO"), QStringLiteral("Vínculo"), 550}};
    // The form gets a pointer, so the string has to be at file level.
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}
}  // namespace

TFrm_Vinculos::TFrm_Vinculos(QWidget* owner) : RegistryForm(owner, new TdmVinculos(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Vinculos"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDVINCULO"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Vínculo"), QStringLiteral("C1"), QStringLiteral("VINCULO"), 577);
    // Comes last, once both edits have been added.
    FormCreate();
}
