#pragma once
// "Mês/Ano": one payroll period of the working year, then the report kind the
// main menu asked for. The run is the GUI-free ExecutaMesAno of MesAno.h,
// previewed here.
#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace selecao {
struct Resultado;
}

class TFrm_MesAno : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_MesAno(QWidget* owner = nullptr);

    virtual void Botao_VisualizarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // A preview run: both buttons off, the run's message shown or its
    // documents previewed, and the buttons on again whatever happened.
    void Visualiza(const std::function<selecao::Resultado()>& execucao);

    QListWidget* ListBox1 = nullptr;
    QLineEdit* EMes = nullptr;
    QLineEdit* EAno = nullptr;
    QPushButton* Botao_Visualizar = nullptr;
    QPushButton* Botao_Fechar = nullptr;

private:
    void FormShow();
    void EMesExit();
    bool mostrado_ = false;
};
