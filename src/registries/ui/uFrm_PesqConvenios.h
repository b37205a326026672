#pragma once
// The bank-agreement dialog of the bank-file forms: no close box, a double
// click chooses (Enter does not), the search edit is always there.
#include <QDialog>

#include "platform/dataset/DataSet.h"

namespace ui { class SearchPanel; }

class TFrm_PesqConvenios : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_PesqConvenios(QWidget* owner);
    dataset::DataSet& cdsDados() { return *cdsDados_; }
    // What the caller does before showing it: reopen the set, no choice yet.
    void Prepara();
    void DBGrid1DblClick();
    ui::SearchPanel* search() const { return search_; }

private:
    dataset::DataSet* cdsDados_;
    ui::SearchPanel* search_;
};
