#pragma once
// The schooling fix-up: every employee's RAIS schooling code from his
// schooling level, all in one transaction.
#include <QDialog>

class QProgressBar;
class QPushButton;

class TFrm_Escolaridade : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Escolaridade(QWidget* owner);

    void Button1Click();

    QProgressBar* Gauge1;
    QPushButton *Button1, *Button2;
};
