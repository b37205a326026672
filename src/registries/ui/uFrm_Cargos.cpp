/*
 * Builds the jobs registry on the shared form, with four-digit codes, and adds its own condition
 * to the save. The constructor adds the visible edits, then a hidden career-plan group and the
 * import tab, and calls FormCreate once everything is in place. The save check reads the dataset,
 * and uses the control names given in the constructor to send the focus back.
 */
#include "registries/ui/uFrm_Cargos.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RecordSave.h"
#include "registries/udmCargos.h"
#include "registries/ui/AbaImportacao.h"

namespace {
// The field last picked in the composite search; it outlives the form.
QString CampoPesquisaComposta;

ui::RegistryFormSpec especificacao() {
    ui::RegistryFormSpec s;
    s.titulo = QStringLiteral("Cargos");
    s.clientSize = QSize(707, 378);
    s.initialCode = QStringLiteral("0001");
    // Gives "0000", as wide as the first code "0001" and the search padding of 4.
    s.zeroCode = QString(4, QLatin1Char('0'));
    s.searchPad = 4;
    s.searchColumns = {{QStringLiteral("IDCARGO"), QStringLiteral("Código"), 0},
                       {QStringLiteral("CARGO"), QStringLiteral("Cargo"), 500},
                       {QStringLiteral("CBO"), QString(), 60}};
    s.campoPesquisaComposta = &CampoPesquisaComposta;
    return s;
}
}  // namespace

TFrm_Cargos::TFrm_Cargos(QWidget* owner) : RegistryForm(owner, new TdmCargos(nullptr), especificacao()) {
    setObjectName(QStringLiteral("TFrm_Cargos"));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QStringLiteral("IDCARGO"), 100);
    addEdit(QStringLiteral("Label2"), QStringLiteral("Cargo"), QStringLiteral("C1"), QStringLiteral("CARGO"), 577);
    addEdit(QStringLiteral("Label3"), QStringLiteral("CBO"), QStringLiteral("C2"), QStringLiteral("CBO"), 100);
    addEdit(QStringLiteral("Label4"), QStringLiteral("Carga Horaria Semanal"), QStringLiteral("C3"),
            QStringLiteral("N_CARGA_HORARIA"), 124);
    // The career-plan group: present, never shown.
    auto* plano = addEdit(QStringLiteral("Label67"), QStringLiteral("Cód.PCCS"), QStringLiteral("C67"),
                          QStringLiteral("IDPCCS"), 60);
    // The plan's name is display only: read-only, out of the focus chain and grey.
    auto* nome = addEdit(QStringLiteral("Label13"), QStringLiteral("PCCS - Plano de Cargos, Carreira e Salários"),
                         QStringLiteral("DBEdit13"), QStringLiteral("PCCS"), 400);
    nome->setReadOnly(true);
    nome->setFocusPolicy(Qt::NoFocus);
    ui::setControlColor(nome, ui::silver());
    auto* busca = new QPushButton(QStringLiteral("&9"), plano->parentWidget());
    busca->setObjectName(QStringLiteral("SpeedButton11"));
    busca->setToolTip(QStringLiteral("Pesquisa"));
    // The two labels were created inside addEdit, so they are reached by object name; a lookup
    // that finds nothing gives null, which the loop skips.
    for (QWidget* w : std::initializer_list<QWidget*>{plano, nome, busca, findChild<QLabel*>(QStringLiteral("Label67")),
                                                      findChild<QLabel*>(QStringLiteral("Label13"))})
        if (w) w->hide();
    AdicionaAbaImportacao(this);
    FormCreate();
}

bool TFrm_Cargos::checksBeforeSave() {
    // The value tested is the field's, not the text on the screen. Returning false refuses the
    // save, after the message and with the focus on C2, the CBO edit.
    if (CBOInformado(dados().fieldByName(QStringLiteral("CBO")).asString())) return true;
    ui::inform(this, QStringLiteral("Atenção, informe CBO!"));
    if (QWidget* c = findChild<QWidget*>(QStringLiteral("C2"))) c->setFocus();
    return false;
}
