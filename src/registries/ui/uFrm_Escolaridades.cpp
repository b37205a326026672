/*
 * Fills in the shared registry form for one small table. The spec with title, codes and search
 * columns goes to the RegistryForm base together with a new data module; the constructor then adds
 * the code and name edits and calls FormCreate() last, once they exist.
 */
#include "registries/ui/uFrm_Escolaridades.h"

#include "registries/udmEscolaridade.h"

TFrm_Escolaridades* Frm_Escolaridades = nullptr;

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Escolaridades");
    s.clientSize = QSize(726, 375);
    s.initialCode = QStringLiteral("1");
    s.zeroCode = QString(1, QLatin1Char('0'));
    s.searchPad = 0;
    s.searchColumns = {{QStringLiteral("IDESCOLARIDADE"), QStringLiteral("Código"), 100}, {QStringLiteral("ESCOLARIDADE"), QStringLiteral("Escolaridade"), 550}};
    // The spec carries a pointer, so its target has to outlive this function; file scope gives it
    // that.
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}
}  // namespace

TFrm_Escolaridades::TFrm_Escolaridades(QWidget* owner) : RegistryForm(owner, new TdmEscolaridades(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Escolaridades"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDESCOLARIDADE"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Escolaridade"), QStringLiteral("C1"), QStringLiteral("ESCOLARIDADE"), 577);
    FormCreate();
}
