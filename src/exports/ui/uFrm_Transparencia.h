#pragma once
// The two transparency files: TFrm_GeraCSV_Transparencia writes the month's
// net pay of the active employees, TFrm_TransparenciaFolha the year's pay
// figures of the employees marked for transparency and shows them in its grid.
#include <QDialog>
#include <memory>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace dataset {
class DataSet;
}
namespace ui {
class DBGrid;
}

class TFrm_GeraCSV_Transparencia final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_GeraCSV_Transparencia(QWidget* owner = nullptr);
    ~TFrm_GeraCSV_Transparencia() override;
    void FormShow();
    void BCSVClick();

    QComboBox *LSelecao = nullptr, *LAno = nullptr;
    QPushButton *BCSV = nullptr, *Botao_Fechar = nullptr;
    QProgressBar* Gauge1 = nullptr;
    std::unique_ptr<dataset::DataSet> cdsDados;

protected:
    void showEvent(QShowEvent* event) override;
};

class TFrm_TransparenciaFolha final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_TransparenciaFolha(QWidget* owner = nullptr);
    ~TFrm_TransparenciaFolha() override;
    void FormShow();
    void BCSVClick();

    QComboBox* LAno = nullptr;
    QPushButton *BCSV = nullptr, *Botao_Fechar = nullptr;
    QProgressBar* Gauge1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    std::unique_ptr<dataset::DataSet> cdsDados;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFrm_GeraCSV_Transparencia* Frm_GeraCSV_Transparencia;
extern TFrm_TransparenciaFolha* Frm_TransparenciaFolha;
