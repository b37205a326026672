#pragma once
// A table model over a client dataset, for grids: one row per row of the set
// in its current order, one column per chosen field, cells in the field's
// display format. It follows the set's changes; it never moves its cursor.
#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

#include "platform/dataset/DataSet.h"

namespace dataset {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;      // the field's display label when empty
    };

    explicit DataSetModel(DataSet* ds = nullptr, QObject* parent = nullptr);

    void setDataSet(DataSet* ds);
    DataSet* dataSet() const { return ds_; }
    // The columns shown, in order; none = every field of the set.
    void setColumns(const std::vector<Column>& columns);
    int fieldIndex(int column) const;         // -1 when the set has no such field (yet)
    QString fieldName(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void reset();
    void rowValuesChanged(int row);
    void currentFieldChanged(Field* f);
    void resolve();

    QPointer<DataSet> ds_;
    std::vector<Column> columns_;
    std::vector<int> fieldOf_;
};

}  // namespace dataset
