/*
 * Ties a label, a line edit and a grid into one search: a title click sets the index of the grid's
 * data set, each change of the text then seeks by that index, and Enter or a double click chooses
 * the current row. The widgets' signals and the edit's filtered keys reach titleClick, search and
 * choose through runGuarded. The data set is fetched from the grid on every use, and its index
 * names are the only record of the column being searched. clearing_ mutes the text handler while
 * reset or a failed search empties the edit.
 */
#include "platform/ui/RecordSave.h"
#include "platform/ui/SearchPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "platform/dataset/RegistryModule.h"
#include "platform/text/ZeroFill.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"

namespace ui {

QString incompatibleSearchMessage() {
    return QStringLiteral("Tipo de Informação incompatível com campo selecionado");
}

SearchPanel::SearchPanel(QLabel* label, QLineEdit* edit, DBGrid* grid, QWidget* form)
    : QObject(form), label_(label), edit_(edit), grid_(grid), form_(form), editObject_(edit) {
    makeUpperCase(edit);
    setControlColor(edit, silver());
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!clearing_ && editHandlers) runGuarded(form_, [&] { search(t); });
    });
    connect(grid, &DBGrid::titleClicked, this, [this](int column, const QString&) {
        runGuarded(form_, [&] { titleClick(column); });
    });
    connect(grid, &DBGrid::dblClick, this, [this] { runGuarded(form_, [&] { choose(); }); });
    connect(grid, &DBGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) runGuarded(form_, [&] { choose(); });
    });
}

void SearchPanel::reset() {
    label_->setText(QStringLiteral("Valor"));
    // clear() emits textChanged at once when the edit held text, so without the flag a reset would
    // run a search.
    clearing_ = true;
    edit_->clear();
    clearing_ = false;
    if (hideUntilTitle) {
        label_->hide();
        edit_->hide();
    }
    grid_->setAllColumnsColor(silver());
}

void SearchPanel::titleClick(int column) {
    label_->show();
    edit_->show();
    dataset::DataSet* ds = grid_->dataSet();
    // The index is set before the edit is cleared below, because that clear can start a search
    // that reads it.
    if (ds && ds->isActive()) ds->setIndexFieldNames(grid_->columnField(column));
    label_->setText(QStringLiteral("Informe ") + grid_->columnTitle(column));
    grid_->setAllColumnsColor(silver());
    grid_->setColumnColor(column, white());
    edit_->clear();   // when it held text, the search runs with the empty text
    edit_->setFocus();
}

void SearchPanel::search(const QString& text) {
    dataset::DataSet* ds = grid_->dataSet();
    try {
        // Both throws land in the handler below, so a closed set and a missing index give the user
        // the same message as a value the column cannot take.
        if (!ds || !ds->isActive()) throw dataset::DataSetError(dataset::ErrorKind::NotActive, {});
        const QString index = ds->indexFieldNames();
        if (index.isEmpty()) throw dataset::DataSetError(dataset::ErrorKind::NoIndex, {});
        QString value = text;
        // Only the key column is padded, whatever the case of the index name: with padWidth 5,
        // typing 12 seeks 00012.
        if (padWidth > 0 && index.toUpper() == keyField.toUpper()) value = codes::zeroFill(text, padWidth);
        if (value.isEmpty()) ds->first();
        else ds->findNearest(value);
    } catch (const std::exception&) {
        inform(form_, incompatibleSearchMessage());
        clearing_ = true;
        edit_->clear();
        clearing_ = false;
    }
}

void SearchPanel::choose() {
    dataset::DataSet* ds = grid_->dataSet();
    if (!ds || !ds->isActive()) return;
    // The row is copied before the callback runs, so onChoose can already read it from
    // registry::chosenRow().
    if (fillsChosenRow) registry::copyChosenRow(*ds, registry::chosenRow());
    if (onChoose) onChoose();
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event) {
    // Check the event type first: while the form is torn down the edit still
    // gets events, and reading the guarded pointer then casts a half-destroyed object.
    if (event->type() == QEvent::KeyPress && watched == editObject_ && editHandlers) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runGuarded(form_, [&] { choose(); });
        } else if (key == Qt::Key_Down && edit_->hasFocus()) {
            // Down is consumed here once the grid has the focus, while Enter still goes on to the
            // edit after choose().
            grid_->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
