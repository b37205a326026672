#pragma once
// Jobs, cost centres, locations and employees rebuilt from the staging table,
// behind the supervisor password, after the clerk has read the plan.
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_Excel5 final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Excel5(QWidget* owner = nullptr);
    ~TFrm_Excel5() override;
    void Botao_GerarClick();

private:
    QLineEdit* Senha = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Gerar = nullptr, *Botao_Fechar = nullptr;
};

extern TFrm_Excel5* Frm_Excel5;
