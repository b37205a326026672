/*
 * Configures the generic RegistryForm for Secretarias: a spec for the whole form, a data module,
 * and one edit each for code and name.
 */
#include "registries/ui/uFrm_Secretarias.h"

#include "registries/udmSecretarias.h"

TFrm_Secretarias* Frm_Secretarias = nullptr;

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Secretarias");
    s.clientSize = QSize(737, 382);
    s.initialCode = QStringLiteral("0001");
    // Gives "0000", as wide as the initial code and the search pad; change the three together.
    s.zeroCode = QString(4, QLatin1Char('0'));
    s.searchPad = 4;
    s.searchColumns = {{QStringLiteral("IDSECRETARIA"), QString(), 100}, {QStringLiteral("SECRETARIA"), QString(), 500}};
    // The form gets a pointer, so the string has to be at file level.
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}
}  // namespace

TFrm_Secretarias::TFrm_Secretarias(QWidget* owner) : RegistryForm(owner, new TdmSecretarias(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Secretarias"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDSECRETARIA"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Secretaria"), QStringLiteral("C1"), QStringLiteral("SECRETARIA"), 577);
    // Comes last, once both edits have been added.
    FormCreate();
}
