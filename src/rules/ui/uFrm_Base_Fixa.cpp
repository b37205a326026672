/*
 * Builds the form of the fixed calculation bases: two fields for the base itself and a detail tab
 * for its dated values. The constructor hands a new data module to the registry frame, adds the
 * fields and the tab, and calls FormCreate() once all controls exist. The tab works on the
 * module's cdsFixas set, reached through dm().
 */
#include "rules/ui/uFrm_Base_Fixa.h"

#include <QPushButton>
#include <QTabWidget>

#include "platform/ui/DataControls.h"
#include "registries/ui/CamposDetalhe.h"
#include "rules/udmBase_Fixa.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Bases de Cálculos Fixas");
    s.initialCode = QStringLiteral("0001");
    // "0000" is a code like any other here: no all-zero refusal.
    s.searchPad = 4;
    s.searchColumns = {{QStringLiteral("IDBASE_FIXA"), QStringLiteral("Código"), 100},
                       {QStringLiteral("BASE_FIXA"), QStringLiteral("Base de Cálculo Fixa"), 550}};
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}
}  // namespace

TFrm_Base_Fixa::TFrm_Base_Fixa(QWidget* owner) : RegistryForm(owner, new TdmBase_Fixa(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Base_Fixa"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDBASE_FIXA"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Base de Cálculo Fixa"), QStringLiteral("C1"),
            QStringLiteral("BASE_FIXA"), 577);

    DetailTab& d = addDetailTab(QStringLiteral("Valores Fixos"), &dm().cdsFixas(), 2, QLatin1Char('A'), QLatin1Char('B'));
    d.page->setObjectName(QStringLiteral("TabSheet1"));
    // The fourth tab, after the searches; it stays visible in every state.
    pageControl()->removeTab(pageControl()->indexOf(d.page));
    // removeTab() takes the page off the control without deleting it, so the same page can be
    // added again, this time at the end.
    pageControl()->addTab(d.page, QStringLiteral("Valores Fixos"));
    // This message asks for the base to be registered first, because the fixed values belong to
    // it.
    d.novoRefusal = QStringLiteral(
        "Atenção, primeiro cadastre a Base de Cálculo Fixa para em seguida cadastrar os valores fixos");
    d.uniqueKey = true;
    d.buttons[0]->setToolTip(QStringLiteral("Inclui novo registro"));
    // The control names begin with the two letters given to addDetailTab: A for the key of the
    // value, B for its other fields.
    CampoDetalhe(d, QStringLiteral("Código"), QStringLiteral("A1"), QStringLiteral("IDFIXA"), 100);
    CampoDetalhe(d, QStringLiteral("Valor Fixo"), QStringLiteral("B1"), QStringLiteral("FIXA"), 400);
    // Ten characters hold a full date with its separators, such as 31/12/2024.
    CampoDetalhe(d, QStringLiteral("Data"), QStringLiteral("B2"), QStringLiteral("D_DATA"), 100)->setMaxLength(10);
    CampoDetalhe(d, QStringLiteral("Valor"), QStringLiteral("B3"), QStringLiteral("N_VALOR"), 140);
    GradeDetalhe(d, QStringLiteral("DBGrid3"),
                 {{QStringLiteral("IDFIXA"), QStringLiteral("Código"), 100},
                  {QStringLiteral("FIXA"), QStringLiteral("Valor Fixo"), 350},
                  {QStringLiteral("D_DATA"), QStringLiteral("Data"), 100},
                  {QStringLiteral("N_VALOR"), QStringLiteral("Valor"), 100}});
    FormCreate();
}

// The cast holds because the constructor gives the frame a TdmBase_Fixa and no other module type.
TdmBase_Fixa& TFrm_Base_Fixa::dm() const { return static_cast<TdmBase_Fixa&>(module()); }
