/*
 * Declares the dialog whose single query serves its own CSV button and the generic exporters
 * alike.
 */
#pragma once
// The employee registry written to the start-up folder's
// Exportar_CSV/Cadastro.csv.
#include <QDialog>
#include <memory>

class QProgressBar;
class QPushButton;

namespace dataset {
class DataSet;
}

class TFrm_GeraCSV_Geral final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_GeraCSV_Geral(QWidget* owner = nullptr);
    ~TFrm_GeraCSV_Geral() override;
    void Botao_CSVClick();

    QPushButton *Botao_CSV = nullptr, *Botao_Fechar = nullptr;
    QProgressBar* Gauge1 = nullptr;
    // Null until the first abreDados, which each time puts a new set here.
    std::unique_ptr<dataset::DataSet> cdsDados;

private:
    dataset::DataSet& abreDados();
};

extern TFrm_GeraCSV_Geral* Frm_GeraCSV_Geral;
