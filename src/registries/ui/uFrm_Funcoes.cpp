/*
 * Builds a registry form with a detail tab under the main record. The spec and a new data module
 * go to the RegistryForm base, the constructor adds the two main edits, and the detail tab is then
 * bound to the module's comissoes set with its own edits and grid. FormCreate() comes last, when
 * the controls and the tab are in place.
 */
#include "registries/ui/uFrm_Funcoes.h"

#include "platform/ui/DataControls.h"
#include "registries/udmFuncoes.h"
#include "registries/ui/CamposDetalhe.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Cargos em Comissão");
    s.initialCode = QStringLiteral("0001");
    // Gives "0000", as wide as the initial code "0001" and the search padding of 4.
    s.zeroCode = QString(4, QLatin1Char('0'));
    s.searchPad = 4;
    s.searchColumns = {{QStringLiteral("IDFUNCAO"), QStringLiteral("Código"), 0},
                       {QStringLiteral("FUNCAO"), QStringLiteral("Cargo em Comissão"), 500}};
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}
}  // namespace

TFrm_Funcoes::TFrm_Funcoes(QWidget* owner) : RegistryForm(owner, new TdmFuncoes(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Funcoes"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDFUNCAO"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Cargo em Comissão"), QStringLiteral("C1"), QStringLiteral("FUNCAO"), 577);

    // The cast holds because this constructor handed a TdmFuncoes to the base.
    auto& dm = static_cast<TdmFuncoes&>(module());
    DetailTab& d = addDetailTab(QStringLiteral("Comissões"), &dm.comissoes(), 2, QLatin1Char('A'), QLatin1Char('B'));
    d.page->setObjectName(QStringLiteral("TabSheet1"));
    // The fourth tab, after the searches.
    pageControl()->removeTab(pageControl()->indexOf(d.page));
    // removeTab() takes the page out of the control without deleting it, so the same widget can be
    // appended again and lands last.
    pageControl()->addTab(d.page, QStringLiteral("Comissões"));
    d.novoRefusal = QStringLiteral("Atenção, primeiro cadastre a função para em seguida cadastrar as comissões");
    // A code the function already has is refused at once, not by the database at the function's save.
    d.uniqueKey = true;
    // The A1 and B1 to B3 names start with the two prefix letters given to addDetailTab() above;
    // keep them in step.
    CampoDetalhe(d, QStringLiteral("Código"), QStringLiteral("A1"), QStringLiteral("IDCOMISSAO"), 100);
    CampoDetalhe(d, QStringLiteral("Comissão"), QStringLiteral("B1"), QStringLiteral("COMISSAO"), 400);
    CampoDetalhe(d, QStringLiteral("Data"), QStringLiteral("B2"), QStringLiteral("D_DATA"), 100);
    CampoDetalhe(d, QStringLiteral("Valor"), QStringLiteral("B3"), QStringLiteral("N_VALOR"), 140);
    GradeDetalhe(d, QStringLiteral("DBGrid3"),
                 {{QStringLiteral("IDCOMISSAO"), QStringLiteral("Código"), 60},
                  {QStringLiteral("COMISSAO"), QStringLiteral("Comissão"), 300},
                  {QStringLiteral("D_DATA"), QStringLiteral("Data"), 100},
                  {QStringLiteral("N_VALOR"), QStringLiteral("Valor"), 120}});
    FormCreate();
}
