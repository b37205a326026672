#include "registries/ui/CamposDetalhe.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/ui/DataControls.h"

ui::DBEdit* CampoDetalhe(ui::RegistryForm::DetailTab& d, const QString& labelText, const QString& editName,
                         const QString& fieldName, int width) {
    const int row = d.layout->rowCount();
    auto* l = new QLabel(labelText, d.page);
    l->setObjectName(QStringLiteral("Label") + editName);
    auto* e = new ui::DBEdit(d.page);
    e->setObjectName(editName);
    e->setDataField(d.set, fieldName);
    e->setUpperCase(true);
    if (width > 0) e->setFixedWidth(width);
    d.layout->addWidget(l, row, 0);
    d.layout->addWidget(e, row, 1, Qt::AlignLeft);
    return e;
}

ui::DBGrid* GradeDetalhe(ui::RegistryForm::DetailTab& d, const QString& name, const std::vector<ui::DBGrid::Column>& columns) {
    auto* g = new ui::DBGrid(d.page);
    g->setObjectName(name);
    g->setDataSet(d.set);
    g->setColumns(columns);
    d.layout->addWidget(g, d.layout->rowCount(), 0, 1, 2);
    return g;
}
