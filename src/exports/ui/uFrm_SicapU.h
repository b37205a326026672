#pragma once
// The SICAP export of one cost centre's employees, in the older layouts of
// the employee and pay-detail files. The centre's autonomous unit fills the
// records' unit elements.
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TFrm_SicapU final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_SicapU(QWidget* owner = nullptr);
    ~TFrm_SicapU() override;

    void FormShow();
    void InicioExit();
    void SpeedButton1Click();
    void Botao_PesquisarClick();

    QLineEdit *Inicio = nullptr, *Centro1 = nullptr, *L_1 = nullptr, *L_2 = nullptr, *L_3 = nullptr, *L_4 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Pesquisar = nullptr, *Botao_Fechar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraCentro();
};

extern TFrm_SicapU* Frm_SicapU;
