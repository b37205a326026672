#pragma once
// A read-only grid over a client dataset: one line per row, the set's current
// row selected (and the other way round), column titles that report clicks
// (the search tabs order by the clicked column) and a colour per column.
#include <QColor>
#include <QPointer>
#include <QTableView>
#include <map>
#include <vector>

#include "platform/dataset/DataSetModel.h"

namespace ui {

// The grid's model: the dataset's cells with a background colour per column.
class GridModel : public dataset::DataSetModel {
    Q_OBJECT
public:
    using DataSetModel::DataSetModel;
    QColor colorOf(int column) const;
    void setColor(int column, const QColor& c);
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::map<int, QColor> colors_;   // by column; white when not set
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;      // the field's display label when empty
        int width = 0;      // pixels; 0 leaves the default; never narrower than the title
    };

    explicit DBGrid(QWidget* parent = nullptr);
    void setDataSet(dataset::DataSet* ds);
    dataset::DataSet* dataSet() const { return model_->dataSet(); }
    // The columns shown; none = every field of the set.
    void setColumns(const std::vector<Column>& columns);
    int columns() const { return model_->columnCount(); }
    QString columnField(int column) const { return model_->fieldName(column); }
    QString columnTitle(int column) const;
    QColor columnColor(int column) const;
    void setColumnColor(int column, const QColor& c);
    void setAllColumnsColor(const QColor& c);
    GridModel* dataModel() const { return model_; }
    // The width the column's title needs to be read whole.
    int titleWidth(int column) const;

signals:
    void titleClicked(int column, const QString& fieldName);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);   // before the grid itself handles the key
    void dblClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void selectCurrent();
    void fitTitles();
    void userMoved(const QModelIndex& current);

    GridModel* model_;
    bool syncing_ = false;
};

// Widens every visible column of a grid until its title is read whole; a
// wider column stays as it is.
void fitTitles(QTableView& grid);

}  // namespace ui
