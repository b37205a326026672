#pragma once
// Brings the career plan of one month's period rows in line with their jobs;
// the form takes the month and shows the run's progress and outcome.
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_IncluiPCCS : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_IncluiPCCS(QWidget* owner);

    void EMesExit();
    void Button1Click();   // "Atualizar"

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* EMes = nullptr;
    QLineEdit* EAno = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QProgressBar* Gauge1 = nullptr;
};
