#pragma once
// What is left of an import from a previous system: it only says so.
#include <QDialog>

class QPushButton;

class TFrm_Pega final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Pega(QWidget* owner = nullptr);
    ~TFrm_Pega() override;
    void PEGAClick();

private:
    QPushButton* PEGA = nullptr;
};

extern TFrm_Pega* Frm_Pega;
