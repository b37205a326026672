#pragma once
// "Ano": the working year, shown only; "&Visualizar" asks for the start month
// and previews the year's events. The run is the GUI-free ExecutaAno of
// AnoSecretaria.h, previewed here.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrm_Ano : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Ano(QWidget* owner = nullptr);

    void Botao_VisualizarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();

    QLineEdit* EAno = nullptr;
    QPushButton* Botao_Visualizar = nullptr;
    QPushButton* Botao_Fechar = nullptr;
    bool mostrado_ = false;
};
