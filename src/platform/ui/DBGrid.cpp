/*
 * Shows a dataset as rows and keeps the selected row and the set's current record in step both
 * ways. A record change or a model reset leads to selectCurrent(), which moves the selection with
 * syncing_ raised; a move in the view leads to userMoved(), which moves the set unless syncing_
 * says the grid itself did it. Colours sit in the model by column position, and titles are fitted
 * again whenever the columns or the set change.
 */
#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"

namespace ui {

QColor GridModel::colorOf(int column) const {
    const auto it = colors_.find(column);
    return it == colors_.end() ? white() : it->second;
}

// The colour belongs to the position, not to the field, so it stays at that position when the
// columns are replaced. An empty grid has no last row to name in the signal; rows that come later
// read the colour through data().
void GridModel::setColor(int column, const QColor& c) {
    colors_[column] = c;
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::BackgroundRole});
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole && index.isValid()) return colorOf(index.column());
    return DataSetModel::data(index, role);
}

// A title cut by a column the clerk narrowed is still read whole under the mouse.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal)
        return DataSetModel::headerData(section, orientation, Qt::DisplayRole);
    return DataSetModel::headerData(section, orientation, role);
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(nullptr, this)) {
    // Must come before selectionModel() is used below: setting a model gives the view a new
    // selection model, and a connection to the earlier one would be lost.
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    QPalette hp = horizontalHeader()->palette();
    hp.setColor(QPalette::Button, silver());
    hp.setColor(QPalette::Window, silver());
    horizontalHeader()->setPalette(hp);
    // The chosen row stays marked when the grid loses the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit titleClicked(column, model_->fieldName(column)); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit dblClick(); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { userMoved(current); });
    // A reset drops the view's selection, so the set's row is selected again. Connected after
    // setModel(), this runs once the view has handled the reset itself.
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::selectCurrent);
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::fitTitles);
}

void DBGrid::setDataSet(dataset::DataSet* ds) {
    // The model still knows the old set here; once it is replaced, nothing would be left to
    // disconnect from.
    if (model_->dataSet()) disconnect(model_->dataSet(), nullptr, this, nullptr);
    model_->setDataSet(ds);
    fitTitles();
    if (ds) connect(ds, &dataset::DataSet::recordChanged, this, &DBGrid::selectCurrent);
    selectCurrent();
}

void DBGrid::setColumns(const std::vector<Column>& columns) {
    std::vector<dataset::DataSetModel::Column> cols;
    for (const Column& c : columns) cols.push_back({c.field, c.title});
    model_->setColumns(cols);
    // One model column was added per entry in the same order, so the index in the list is the
    // column number.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0) setColumnWidth(int(i), columns[i].width);
    fitTitles();
}

int DBGrid::titleWidth(int column) const { return horizontalHeader()->sectionSizeHint(column); }

// The widths were set for a narrower screen font: a column is widened until
// its title is read whole ("PRIORIDADE", not "RIORIDAD"); a wider one stays.
void DBGrid::fitTitles() { ui::fitTitles(*this); }

void fitTitles(QTableView& grid) {
    if (!grid.model()) return;
    const QHeaderView* h = grid.horizontalHeader();
    // A column 50 pixels wide whose title needs 80 becomes 80; one of 120 is left alone. Hidden
    // columns are skipped.
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c) && grid.columnWidth(c) < h->sectionSizeHint(c))
            grid.setColumnWidth(c, h->sectionSizeHint(c));
}

QString DBGrid::columnTitle(int column) const {
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QColor DBGrid::columnColor(int column) const { return model_->colorOf(column); }

void DBGrid::setColumnColor(int column, const QColor& c) {
    model_->setColor(column, c);
}

void DBGrid::setAllColumnsColor(const QColor& c) {
    for (int i = 0; i < model_->columnCount(); ++i) setColumnColor(i, c);
}

void DBGrid::selectCurrent() {
    const dataset::DataSet* ds = model_->dataSet();
    // Moving the selection fires currentRowChanged, which calls userMoved(); the flag keeps that
    // from being taken for a move by the clerk. The clerk's column is kept, and with no current
    // cell its column is -1, which becomes 0.
    syncing_ = true;
    if (ds && ds->isActive() && ds->recNo() >= 0 && ds->recNo() < model_->rowCount())
        selectionModel()->setCurrentIndex(model_->index(ds->recNo(), std::max(0, currentIndex().column())),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clear();
    syncing_ = false;
}

void DBGrid::userMoved(const QModelIndex& current) {
    dataset::DataSet* ds = model_->dataSet();
    // A row that already equals recNo() needs no move, which also ends the round trip when the set
    // reports its change back.
    if (syncing_ || !ds || !ds->isActive() || !current.isValid() || current.row() == ds->recNo()) return;
    try {
        ds->setRecNo(current.row());
    } catch (const std::exception& e) {
        // The view has already moved to the new row, so a refused move puts the selection back on
        // the set's own record.
        reportEntryError(this, e);
        selectCurrent();
    }
}

void DBGrid::keyPressEvent(QKeyEvent* e) {
    emit keyDown(e->key(), e->modifiers());
    QTableView::keyPressEvent(e);
}

}  // namespace ui
