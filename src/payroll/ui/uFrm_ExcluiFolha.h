#pragma once
// Deleting the working period's payroll (its events, then its period rows),
// so that it can be generated again; behind the guard code.
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_ExcluiFolha final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_ExcluiFolha(QWidget* owner = nullptr);
    ~TFrm_ExcluiFolha() override;
    void Botao_ImprimirClick();

private:
    QLineEdit* Senha = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Imprimir = nullptr, *Botao_Fechar = nullptr;
};

extern TFrm_ExcluiFolha* Frm_ExcluiFolha;
