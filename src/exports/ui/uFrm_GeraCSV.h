#pragma once
// The SIOPE file of a bimester, written to the start-up folder's
// Exportar_SIOPE.
#include <QDialog>
#include <memory>

class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace dataset {
class DataSet;
}

class TFrm_GeraCSV final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_GeraCSV(QWidget* owner = nullptr);
    ~TFrm_GeraCSV() override;

    void BCSVClick();

    QComboBox *LSelecao = nullptr, *LAno = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton *BCSV = nullptr, *Botao_Fechar = nullptr;
    QProgressBar* Gauge1 = nullptr;
    // The bimester's rows, for the generic exporters.
    std::unique_ptr<dataset::DataSet> cdsDados;
};

extern TFrm_GeraCSV* Frm_GeraCSV;
