#pragma once
// Bulk employee properties: the filter block chooses the employees, the
// ticked boxes the properties and their values; the run itself is
// propriedades::executa, the form only gathers and reports.
#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_Propriedades : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Propriedades(QWidget* owner);

    void Botao_ProcessarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* codigo(const char* nome) const;
    std::vector<QCheckBox*> caixas_;
    std::vector<QComboBox*> campos_;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* Botao_Processar = nullptr;
    QPushButton* Botao_Fechar = nullptr;
};
