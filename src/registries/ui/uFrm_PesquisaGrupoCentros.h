#pragma once
// The search of the groups-of-cost-centres registry: borderless and coloured,
// ordered by the group's name as it opens, so the clerk types a name at once.
#include <QDialog>

#include "platform/dataset/DataSet.h"

namespace ui { class SearchPanel; }

class TFrm_PesquisaGrupoCentros : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_PesquisaGrupoCentros(QWidget* owner);
    dataset::DataSet& cdsDados() { return *cdsDados_; }
    ui::SearchPanel* search() const { return search_; }
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    dataset::DataSet* cdsDados_;
    ui::SearchPanel* search_;
};

extern TFrm_PesquisaGrupoCentros* Frm_PesquisaGrupoCentros;
