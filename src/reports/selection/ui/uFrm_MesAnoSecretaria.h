#pragma once
// "Mês/Ano" with a range of secretariats: the payroll period and the first and
// last secretariat, each typed or chosen in the lookup with its name beside
// it. The run is the GUI-free ExecutaMesAnoSecretaria of AnoSecretaria.h,
// previewed here.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TFrm_MesAnoSecretaria : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_MesAnoSecretaria(QWidget* owner = nullptr);

    void Botao_VisualizarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void EMesExit();
    void CodigoExit(QLineEdit* codigo, QLineEdit* nome);
    void Procura(QLineEdit* codigo, QLineEdit* nome);

    QListWidget* ListBox1 = nullptr;
    QLineEdit* EMes = nullptr;
    QLineEdit* EAno = nullptr;
    QLineEdit* Inicio = nullptr;
    QLineEdit* Fim = nullptr;
    QLineEdit* Secretaria1 = nullptr;
    QLineEdit* Secretaria2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* Botao_Visualizar = nullptr;
    QPushButton* Botao_Fechar = nullptr;
    bool mostrado_ = false;
};
