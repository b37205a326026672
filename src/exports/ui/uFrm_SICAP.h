#pragma once
// The SICAP export: the clerk chooses the autonomous unit, the bimester and
// the year the records carry, and the seven XML files are written to the
// SICAP folder.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_Sicap final : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Sicap(QWidget* owner = nullptr);
    ~TFrm_Sicap() override;

    void FormShow();
    void Campo1Change();
    void Botao_PesquisarClick();

    QLabel* Label5 = nullptr;
    QComboBox* Campo1 = nullptr;
    QLineEdit *L_1 = nullptr, *L_2 = nullptr, *L_3 = nullptr, *L_4 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Pesquisar = nullptr, *Botao_Fechar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFrm_Sicap* Frm_Sicap;

namespace sicap {
struct Entrada;
}
// Reads, builds and writes the files of a checked input, the gauge one step a
// file; a refusal or a failed write shows its message and keeps the older
// files, a success shows `sucesso`.
void GravaSicap(QWidget* dono, const sicap::Entrada& e, QProgressBar* gauge, const QString& sucesso);
