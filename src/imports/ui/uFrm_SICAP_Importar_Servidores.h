#pragma once
// The initial load of the staff from the employee sheet
// (Importar_Servidores/funcionarios.csv), behind the supervisor password: the
// sheet is checked whole, the wipe and the load confirmed, then written in one
// transaction; the grids show the employees, classes and references written.
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace dataset {
class DataSet;
}
namespace ui {
class DBGrid;
}

class TFrm_SICAP_Importar_Servidores final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_SICAP_Importar_Servidores(QWidget* owner = nullptr);
    ~TFrm_SICAP_Importar_Servidores() override;
    void Botao_GerarClick();

private:
    void mostraGravados();

    QLineEdit* Senha = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* Campo = nullptr;
    QPushButton *Botao_Gerar = nullptr, *Botao_Fechar = nullptr;
    ui::DBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr;
    std::unique_ptr<dataset::DataSet> cdsDados, cdsClasses, cdsReferencias;
};

extern TFrm_SICAP_Importar_Servidores* Frm_SICAP_Importar_Servidores;
