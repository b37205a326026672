#pragma once
// A lookup dialog: the rows of one registry table in a read-only grid, the
// simple search on the clicked column, and a choice (double click or Enter)
// that copies the row into the chosen row, hands it to the dialog's return
// values and closes. It writes nothing to the database and never clears the
// return values: a caller empties its code first and reads an empty code as
// no choice.
#include <QDialog>
#include <functional>
#include <vector>

#include "platform/dataset/RegistryModule.h"
#include "platform/ui/DBGrid.h"

namespace ui {

class SearchPanel;

struct LookupSpec {
    QString caption;                  // "B A N C O S"
    QSize clientSize{613, 330};
    QString sql;                      // the query of the grid
    std::vector<registry::Column> fields;   // persistent fields, in the query's order (the first is required)
    std::vector<DBGrid::Column> columns;
    QString keyField;
    int pad = 0;                      // the key search is left-filled to it; 0: as typed
    std::function<void(const registry::ChosenRow&)> returns;
    // Sets the query's parameters before each opening (a lookup that depends on its caller).
    std::function<void(dataset::DataSet&)> beforeOpen;
    bool searchEditHandlers = true;   // false: the search edit shows but seeks nothing
};

class LookupDialog : public QDialog {
    Q_OBJECT
public:
    LookupDialog(QWidget* owner, db::Connection* conn, LookupSpec spec);
    dataset::DataSet& cdsPesquisa() { return *set_; }
    SearchPanel* search() const { return search_; }
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    LookupSpec spec_;
    dataset::DataSet* set_;
    SearchPanel* search_;
};

}  // namespace ui
