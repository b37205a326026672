#pragma once
// The MANAD spreadsheet form: one button writes the working period's file
// under Exportar_MANAD in the start-up folder.
#include <QDialog>
#include <memory>

class QProgressBar;
class QPushButton;

namespace dataset {
class DataSet;
}

class TFrm_Manad : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Manad(QWidget* owner);
    ~TFrm_Manad() override;

    void Botao_CSVClick();

    QProgressBar* Gauge1;
    QPushButton *Botao_CSV, *Botao_Fechar;
    // The period's rows, for the generic exporters.
    std::unique_ptr<dataset::DataSet> cdsDados;
};
