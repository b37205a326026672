/*
 * Builds edits bound to a dataset column, alone or as a captioned grid row that takes its edit
 * from the same function.
 */
#include "platform/ui/FieldRow.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/dataset/DataSet.h"
#include "platform/ui/DataControls.h"

namespace ui {

DBEdit* dataEdit(QWidget* parent, const QString& editName, dataset::DataSet* ds, const QString& field, int width) {
    auto* e = new DBEdit(parent);
    e->setObjectName(editName);
    e->setDataField(ds, field);
    e->setUpperCase(true);
    // Only a text field with a positive size limits typing: size 40 stops at 40 characters, while
    // size 0 or an unknown field sets no limit here. ds must not be null.
    if (const dataset::Field* f = ds->findField(field); f && f->isText() && f->size() > 0) e->setMaxLength(f->size());
    if (width > 0) e->setFixedWidth(width);
    return e;
}

DBEdit* addFieldRow(QGridLayout* grid, int row, QWidget* parent, dataset::DataSet* ds, const QString& labelName,
                    const QString& labelText, const QString& editName, const QString& field, int width) {
    auto* l = new QLabel(labelText, parent);
    l->setObjectName(labelName);
    DBEdit* e = dataEdit(parent, editName, ds, field, width);
    l->setBuddy(e);   // a refusal names the field by this caption
    grid->addWidget(l, row, 0);
    grid->addWidget(e, row, 1, Qt::AlignLeft);
    return e;
}

}  // namespace ui
