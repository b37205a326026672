#pragma once
// A customer's financial rows of another system brought in as postings of
// 10/2015, behind the supervisor password, after the clerk has read the plan.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_Migrando_2 final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Migrando_2(QWidget* owner = nullptr);
    ~TFrm_Migrando_2() override;
    void BitBtn1Click();

private:
    QLineEdit* Senha = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* LImporta = nullptr;
    QPushButton *BitBtn1 = nullptr, *Botao_Fechar = nullptr;
};

extern TFrm_Migrando_2* Frm_Migrando_2;
