#pragma once
// The copy dialog of "Clonar dados de Servidor Antigo": shows the source
// employee's registry row, period row and dependants, and "Clonar" copies
// them into the new employee of the open employee form.
#include <QDialog>
#include <memory>

class QProgressBar;
class QPushButton;
namespace clonagem {
class Origem;
}
namespace ui {
class DBGrid;
}

class TFrm_ClonaDados : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_ClonaDados(QWidget* owner);
    ~TFrm_ClonaDados() override;

    // Reads the source employee um with his row of the period mes/ano.
    void Abre(const QString& um, const QString& mes, const QString& ano);

    void BotaoClonaClick();
    void BotaoFecharClick();

private:
    std::unique_ptr<clonagem::Origem> origem_;
    ui::DBGrid* grades_[3] = {};
    QPushButton* BotaoClona = nullptr;
    QPushButton* BotaoFechar = nullptr;
    QProgressBar* Gauge1 = nullptr;
};

extern TFrm_ClonaDados* Frm_ClonaDados;
