#pragma once
// The transparency portal's script of a payroll period, one form for the
// three models (TFrm_TransparenciaFolha_Centros, _Centros_02 and _Centros_B),
// each configured by its model.
#include <QDialog>

#include "exports/ScriptTransparencia.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TFrm_TransparenciaFolha_Centros final : public QDialog {
    Q_OBJECT
public:
    TFrm_TransparenciaFolha_Centros(QWidget* owner, scripttransparencia::Modelo modelo, const char* className);

    void FormShow();
    void Botao_GerarClick();

    QComboBox* ComboMesAno = nullptr;
    QPushButton *Botao_Gerar = nullptr, *Botao_Fechar = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel *NGeral = nullptr, *NGeral_I = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    scripttransparencia::Modelo modelo_;
};
