/*
 * Sets up the bank registry on the shared form: the spec fixes a five-digit code, and the
 * constructor hands over a new data module, adds two edits and then calls FormCreate.
 */
#include "registries/ui/uFrm_Bancos.h"

#include "registries/udmBancos.h"

TFrm_Bancos* Frm_Bancos = nullptr;

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Bancos");
    s.clientSize = QSize(726, 375);
    s.initialCode = QStringLiteral("00001");
    // Gives "00000", the same width as the first code "00001" and the search padding; the three
    // change together.
    s.zeroCode = QString(5, QLatin1Char('0'));
    s.searchPad = 5;
    s.searchColumns = {{QStringLiteral("IDBANCO"), QStringLiteral("Código"), 0}, {QStringLiteral("BANCO"), QStringLiteral("Banco"), 400}};
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}
}  // namespace

TFrm_Bancos::TFrm_Bancos(QWidget* owner) : RegistryForm(owner, new TdmBancos(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Bancos"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDBANCO"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Banco"), QStringLiteral("C1"), QStringLiteral("BANCO"), 577);
    FormCreate();
}
