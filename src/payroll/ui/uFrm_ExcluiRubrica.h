#pragma once
// Deleting one event from the working period's rows of every employee, or of
// those whose salary the calculation posts, or of those whose salary is typed
// in; behind the supervisor password, and offering to recalculate.
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class TFrm_ExcluiRubrica final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_ExcluiRubrica(QWidget* owner = nullptr);
    ~TFrm_ExcluiRubrica() override;
    void Botao_ImprimirClick();
    void SpeedButton1Click();

private:
    QLineEdit *Senha = nullptr, *Campo3 = nullptr, *Campo4 = nullptr;
    QRadioButton *RB_Todos = nullptr, *RB_Automatico = nullptr, *RB_Manual = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Imprimir = nullptr, *Botao_Fechar = nullptr;
};

extern TFrm_ExcluiRubrica* Frm_ExcluiRubrica;
