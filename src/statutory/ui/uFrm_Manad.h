#pragma once
// The MANAD spreadsheet form: one button writes the working period's file
// under Exportar_MANAD in the start-up folder.
#include <QDialog>

class QProgressBar;
class QPushButton;

class TFrm_Manad : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Manad(QWidget* owner);

    void Botao_CSVClick();

    QProgressBar* Gauge1;
    QPushButton *Botao_CSV, *Botao_Fechar;
};
