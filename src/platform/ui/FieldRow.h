#pragma once
// How forms built in code make their data-aware fields: an edit bound to one
// column, typed in upper case like every registry, at its width and no longer
// than the column holds; and the usual row of a caption beside its edit.
#include <QString>

class QGridLayout;
class QWidget;

namespace dataset {
class DataSet;
}

namespace ui {

class DBEdit;

// width 0: the layout's.
DBEdit* dataEdit(QWidget* parent, const QString& editName, dataset::DataSet* ds, const QString& field, int width);

// A caption in column 0 and its edit in column 1 of row, the edit left-aligned.
DBEdit* addFieldRow(QGridLayout* grid, int row, QWidget* parent, dataset::DataSet* ds, const QString& labelName,
                    const QString& labelText, const QString& editName, const QString& field, int width);

}  // namespace ui
