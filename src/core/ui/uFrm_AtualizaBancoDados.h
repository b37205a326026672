#pragma once
#include <QDialog>
#include <optional>

#include "core/schema/SchemaUpdate.h"

class QProgressBar;

namespace ui {
class BitmapButton;
}

// Brings the database the program is connected to up to the structure this
// version uses, with a gauge of the steps done; at the end it lists the steps
// that really failed (a step whose work was already done is no failure).
class TFrm_AtualizaBancoDados : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_AtualizaBancoDados(QWidget* owner = nullptr);

    void BitBtn1Click();   // "Atualizar"
    void BitBtn2Click();   // "Fechar"

    // What the last run did; empty before the first.
    const std::optional<schema::UpdateReport>& ultimoResultado() const { return resultado_; }

    // The summary shown after a run with failures; empty when there were none.
    static QString ResumoFalhas(const schema::UpdateReport& r);

private:
    QProgressBar* Gauge1 = nullptr;
    ui::BitmapButton* BitBtn1 = nullptr;
    ui::BitmapButton* BitBtn2 = nullptr;
    std::optional<schema::UpdateReport> resultado_;
};

extern TFrm_AtualizaBancoDados* Frm_AtualizaBancoDados;
