/*
 * A small dialog with one action, started by its button and shown on a progress bar.
 */
#pragma once
// Registers the sixty consigned events of the six lenders.
#include <QDialog>

class QProgressBar;
class QPushButton;

class TFrm_CadastraConsignados final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_CadastraConsignados(QWidget* owner = nullptr);
    ~TFrm_CadastraConsignados() override;
    void Botao_CadastrarClick();

private:
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Cadastrar = nullptr, *Botao_Fechar = nullptr;
};

// Null until assigned; the destructor resets it if it still points to the dying dialog.
extern TFrm_CadastraConsignados* Frm_CadastraConsignados;
