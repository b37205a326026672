#pragma once
// The initial load of a month's payslips from a sheet of payslip lines the
// clerk chooses, behind the supervisor password; "Zerar valores mensais"
// first empties the working period's postings and the events nothing else
// uses, after a confirmation.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TFrm_SICAP_Importar_Mensal final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_SICAP_Importar_Mensal(QWidget* owner = nullptr);
    ~TFrm_SICAP_Importar_Mensal() override;
    void SpeedButton1Click();
    void Botao_GerarClick();

private:
    QCheckBox* Zerar_Valores_Mensais = nullptr;
    QLineEdit* Senha = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Arquivo = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Gerar = nullptr, *Botao_Fechar = nullptr;
    QString ultimoArquivo_;   // the dialog's last choice, kept when a later one is cancelled
};

extern TFrm_SICAP_Importar_Mensal* Frm_SICAP_Importar_Mensal;
