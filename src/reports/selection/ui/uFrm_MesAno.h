#pragma once
// "Mês/Ano": one payroll period of the working year, then the report kind the
// main menu asked for. The run is the GUI-free ExecutaMesAno of MesAno.h,
// previewed here.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class TFrm_MesAno : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_MesAno(QWidget* owner = nullptr);

    void Botao_VisualizarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void EMesExit();

    QListWidget* ListBox1 = nullptr;
    QLineEdit* EMes = nullptr;
    QLineEdit* EAno = nullptr;
    QPushButton* Botao_Visualizar = nullptr;
    QPushButton* Botao_Fechar = nullptr;
    bool mostrado_ = false;
};
