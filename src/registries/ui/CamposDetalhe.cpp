/*
 * Places controls on a detail tab, taking the next free row from the layout's row count at the
 * moment of the call, so the order of calls is the order on screen.
 */
#include "registries/ui/CamposDetalhe.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/ui/DataControls.h"
#include "platform/ui/FieldRow.h"

ui::DBEdit* CampoDetalhe(ui::RegistryForm::DetailTab& d, const QString& labelText, const QString& editName,
                         const QString& fieldName, int width) {
    return ui::addFieldRow(d.layout, d.layout->rowCount(), d.page, d.set, QStringLiteral("Label") + editName, labelText,
                           editName, fieldName, width);
}

ui::DBGrid* GradeDetalhe(ui::RegistryForm::DetailTab& d, const QString& name, const std::vector<ui::DBGrid::Column>& columns) {
    auto* g = new ui::DBGrid(d.page);
    g->setObjectName(name);
    g->setDataSet(d.set);
    g->setColumns(columns);
    // The grid spans two columns, label and edit, and belongs below the edits added before it.
    d.layout->addWidget(g, d.layout->rowCount(), 0, 1, 2);
    return g;
}
