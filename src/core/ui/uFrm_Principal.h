#pragma once
#include <QMainWindow>

class QLabel;

// The program's only non-modal window; every function opens as a modal form over it.
class TFrm_Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrm_Principal(QWidget* parent = nullptr);
    // The program cannot work without its database: when the connection
    // failed, the clerk has been told why and the program ends.
    bool ConexaoFalhou() const { return conexaoFalhou_; }

private:
    void FormCreate();

    QLabel* LabelEmpresa = nullptr;
    QLabel* LabelEmpresa2 = nullptr;
    QLabel* LabelAno2 = nullptr;
    bool conexaoFalhou_ = false;
};

extern TFrm_Principal* Frm_Principal;
