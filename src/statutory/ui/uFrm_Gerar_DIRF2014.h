#pragma once
// The DIRF form: one button writes DIRF2019.TXT in the start-up folder for
// every employee flagged for the return. A new form at each opening.
#include <QDialog>

class QProgressBar;
class QPushButton;

class TFrm_Gerar_DIRF2014 : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Gerar_DIRF2014(QWidget* owner);

    void Botao_AtualizaClick();
    void Botao_FecharClick();

    QProgressBar* Gauge1;
    QPushButton *Botao_Atualiza, *Botao_Fechar;
};
