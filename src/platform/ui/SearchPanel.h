#pragma once
// The simple search that the registry forms and the lookup dialogs share: a
// grid over a read-only set, a title click that orders the set by that column
// and shows the search edit, an incremental nearest-match search on every
// change of the edit (the key padded with "0" to its width where the form
// pads it), and Enter or a double click that chooses the current row.
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/dataset/DataSet.h"

namespace ui {

class DBGrid;

// "Tipo de Informação incompatível com campo selecionado"
QString incompatibleSearchMessage();

class SearchPanel : public QObject {
    Q_OBJECT
public:
    // label: LProcura; edit: Procura; grid: DBGrid1 over set.
    SearchPanel(QLabel* label, QLineEdit* edit, DBGrid* grid, QWidget* form);

    QString keyField;          // the set's key column
    int padWidth = 0;          // the key search is left-filled to it; 0: as typed
    bool hideUntilTitle = true;
    bool fillsChosenRow = true;       // the choice copies the row into the chosen row first
    bool editHandlers = true;         // false: typing in the edit seeks nothing and its keys choose nothing
    std::function<void()> onChoose;   // the form's choice of the current row

    // LProcura "Valor", Procura empty, both hidden (when hideUntilTitle), columns silver.
    void reset();
    void titleClick(int column);
    void search(const QString& text);
    void choose();

    QLabel* label() const { return label_; }
    QLineEdit* edit() const { return edit_; }
    DBGrid* grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLabel> label_;
    QPointer<QLineEdit> edit_;
    QPointer<DBGrid> grid_;
    QWidget* form_;
    const QObject* editObject_;   // identity only, never dereferenced
    bool clearing_ = false;
};

}  // namespace ui
