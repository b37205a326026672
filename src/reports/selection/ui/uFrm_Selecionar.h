#pragma once
// "Selecione opções": the dialog through which the month reports of the menu
// run. The period, the grouping and nine filters set by lookups; the run is
// the GUI-free Executa of Selecionar.h, previewed here.
#include <QDialog>
#include <QList>

#include <memory>

#include "reports/selection/Selecionar.h"
#include "reports/selection/ui/ControlesSelecao.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QToolButton;
struct TGlobal;

class TFrm_Selecionar : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Selecionar(QWidget* owner = nullptr);

    void Botao_VisualizarClick();
    // The filter rows as the edits show them.
    selecao::CamposFiltro campos() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void EMesExit();

    QListWidget* ListBox1 = nullptr;
    QLineEdit* EMes = nullptr;
    QLineEdit* EAno = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RBNao = nullptr;
    QRadioButton* RBLocacao = nullptr;
    QRadioButton* RBCentro = nullptr;
    QPushButton* Botao_Visualizar = nullptr;
    QPushButton* Botao_Fechar = nullptr;
    std::unique_ptr<selecao::LinhasFiltro> filtros_;
    bool mostrado_ = false;
};
