#pragma once
// The SICAP export: the clerk chooses the autonomous unit, the bimester and
// the year the records carry, and the seven XML files are written to the
// SICAP folder.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_Sicap final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Sicap(QWidget* owner = nullptr);
    ~TFrm_Sicap() override;

    void FormShow();
    void Campo1Change();
    void Botao_PesquisarClick();

    QLabel* Label5 = nullptr;
    QComboBox* Campo1 = nullptr;
    QLineEdit *L_1 = nullptr, *L_2 = nullptr, *L_3 = nullptr, *L_4 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Pesquisar = nullptr, *Botao_Fechar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFrm_Sicap* Frm_Sicap;
