/*
 * Builds a lookup window from a LookupSpec. The constructor sets up the dataset, the grid and the
 * search panel but leaves the query closed; showing the window resets the search and opens the
 * query. A choice made in the search panel goes to the spec's returns callback and then accepts
 * the dialog.
 */
#include "platform/ui/LookupDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/FormOpener.h"
#include "platform/ui/SearchPanel.h"

namespace ui {

LookupDialog::LookupDialog(QWidget* owner, db::Connection* conn, LookupSpec spec)
    : QDialog(owner), spec_(std::move(spec)) {
    setWindowTitle(spec_.caption);
    setFixedSize(spec_.clientSize);
    set_ = new dataset::DataSet(conn, this);
    set_->setObjectName(QStringLiteral("cdsPesquisa"));
    set_->setSql(spec_.sql);
    // Only text fields pass on their size; for the other types it is 0, whatever the spec says.
    for (const registry::Column& c : spec_.fields)
        set_->addField(c.name, c.type, c.type == dataset::FieldType::String ? c.size : 0, c.scale);
    if (set_->fieldCount() > 0) set_->field(0).setRequired(true);

    auto* v = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Valor"), this);
    label->setObjectName(QStringLiteral("LProcura"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Procura"));
    edit->setFont(bold);
    edit->setFixedWidth(580);
    auto* grid = new DBGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSet(set_);
    grid->setColumns(spec_.columns);
    v->addWidget(label);
    v->addWidget(edit);
    v->addWidget(grid, 1);
    search_ = new SearchPanel(label, edit, grid, this);
    search_->keyField = spec_.keyField;
    search_->padWidth = spec_.pad;
    search_->editHandlers = spec_.searchEditHandlers;
    // The row is read from registry::chosenRow(), so it must be filled in before this runs.
    // accept() comes last: if returns throws, the dialog is not accepted.
    search_->onChoose = [this] {
        if (spec_.returns) spec_.returns(registry::chosenRow());
        accept();
    };
}

void LookupDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    runGuarded(this, [&] {
        search_->reset();
        // Closed before beforeOpen runs, so that the parameters are set on a closed dataset and
        // the open that follows uses them.
        set_->close();
        if (spec_.beforeOpen) spec_.beforeOpen(*set_);
        set_->open();
    });
}

void LookupDialog::DBGrid1DblClick() { search_->choose(); }

}  // namespace ui
