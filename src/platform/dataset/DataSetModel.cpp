/*
 * Answers a grid's questions straight from the dataset: cell values are read from it on request,
 * and what the model keeps is the column choice and fieldOf_, a map from model column to field
 * index. Cell lookups go through that map, which resolve() rebuilds inside each model reset. The
 * set's signals drive the rest: rowsReset and closing reset the whole model, while rowChanged and
 * fieldChanged announce just the cells touched.
 */
#include "platform/dataset/DataSetModel.h"

namespace dataset {

DataSetModel::DataSetModel(DataSet* ds, QObject* parent) : QAbstractTableModel(parent) { setDataSet(ds); }

void DataSetModel::setDataSet(DataSet* ds) {
    // The old set may live on after the switch; still connected, it would go on resetting and
    // repainting a model that shows another set.
    if (ds_) disconnect(ds_, nullptr, this, nullptr);
    beginResetModel();
    ds_ = ds;
    resolve();
    endResetModel();
    if (!ds_) return;
    connect(ds_, &DataSet::rowsReset, this, &DataSetModel::reset);
    connect(ds_, &DataSet::stateChanged, this, [this] {
        // Going between browsing and editing needs no reset, which would cost the view its
        // selection; a closed set does, since rowCount() drops to 0.
        if (!ds_->isActive()) reset();
    });
    connect(ds_, &DataSet::rowChanged, this, &DataSetModel::rowValuesChanged);
    connect(ds_, &DataSet::fieldChanged, this, &DataSetModel::currentFieldChanged);
}

void DataSetModel::setColumns(const std::vector<Column>& columns) {
    beginResetModel();
    columns_ = columns;
    resolve();
    endResetModel();
}

// A column whose field is missing keeps its place as -1, so the others do not shift: fields A, B
// under columns A, X, B give 0, -1, 1. It changes columnCount(), hence the begin/end reset around
// each call.
void DataSetModel::resolve() {
    fieldOf_.clear();
    if (!ds_) return;
    if (columns_.empty()) {
        for (int i = 0; i < ds_->fieldCount(); ++i) fieldOf_.push_back(i);
        return;
    }
    for (const Column& c : columns_) {
        const Field* f = ds_->findField(c.field);
        fieldOf_.push_back(f ? f->index() : -1);
    }
}

void DataSetModel::reset() {
    beginResetModel();
    resolve();
    endResetModel();
}

void DataSetModel::rowValuesChanged(int row) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::currentFieldChanged(Field* f) {
    const int row = ds_ ? ds_->recNo() : -1;
    if (row < 0 || row >= rowCount()) return;
    // The loop runs on after a match because two columns may show the same field.
    for (int c = 0; c < int(fieldOf_.size()); ++c)
        if (fieldOf_[size_t(c)] == f->index()) emit dataChanged(index(row, c), index(row, c));
}

int DataSetModel::fieldIndex(int column) const {
    return column >= 0 && size_t(column) < fieldOf_.size() ? fieldOf_[size_t(column)] : -1;
}

QString DataSetModel::fieldName(int column) const {
    if (!columns_.empty()) return column >= 0 && size_t(column) < columns_.size() ? columns_[size_t(column)].field : QString();
    const int fi = fieldIndex(column);
    return fi >= 0 && ds_ ? ds_->field(fi).name() : QString();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !ds_ || !ds_->isActive()) return 0;
    return ds_->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return int(fieldOf_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !ds_) return {};
    const int fi = fieldIndex(index.column());
    // The map can be older than the set's field list, and field() throws past its end.
    if (fi < 0 || fi >= ds_->fieldCount()) return {};
    const Field& f = ds_->field(fi);
    switch (role) {
    case Qt::DisplayRole: return f.displayTextOf(ds_->valueAt(index.row(), fi));
    case Qt::EditRole: return f.asStringOf(ds_->valueAt(index.row(), fi));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment((f.isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default: return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // A title given for the column wins, then the field's label; a column whose field is not found
    // yet falls back to the name it asked for.
    if (!columns_.empty() && section >= 0 && size_t(section) < columns_.size() && !columns_[size_t(section)].title.isEmpty())
        return columns_[size_t(section)].title;
    const int fi = fieldIndex(section);
    if (fi >= 0 && ds_ && fi < ds_->fieldCount()) return ds_->field(fi).displayLabel();
    if (!columns_.empty() && section >= 0 && size_t(section) < columns_.size()) return columns_[size_t(section)].field;
    return {};
}

}  // namespace dataset
