#pragma once
// Resets the events' priorities by code, and can first rebuild the registry
// from the system events; behind the supervisor password.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TFrm_PrioridadeEventos final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_PrioridadeEventos(QWidget* owner = nullptr);
    ~TFrm_PrioridadeEventos() override;
    void Botao_AtualizaClick();
    void Botao_FecharClick();

private:
    void mostraEventos();

    QLineEdit* Senha = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Atualiza = nullptr, *Botao_Fechar = nullptr;
};

extern TFrm_PrioridadeEventos* Frm_PrioridadeEventos;
