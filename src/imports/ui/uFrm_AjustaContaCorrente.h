#pragma once
// Every employee's agency and account brought to full width at once.
#include <QDialog>

class QPushButton;

class TFrm_AjustaContaCorrente final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_AjustaContaCorrente(QWidget* owner = nullptr);
    ~TFrm_AjustaContaCorrente() override;
    void Botao_AjustaClick();

private:
    QPushButton *Botao_Ajusta = nullptr, *Botao_Fechar = nullptr;
};

extern TFrm_AjustaContaCorrente* Frm_AjustaContaCorrente;
