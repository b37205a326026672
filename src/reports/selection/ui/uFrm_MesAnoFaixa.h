#pragma once
// The month/year dialog with a range of codes: the cost-centre range
// (TFrm_MesAnoCentro), the location range (TFrm_MesAnoLocacao) and the bond
// range (TFrm_MesAnoVinculo). Each is the month/year dialog's period list and
// fields plus two code fields with their lookups and name boxes; the run is
// the GUI-free ExecutaFaixa of MesAnoFaixa.h, previewed here.
#include "platform/ui/NamedForm.h"
#include "reports/selection/MesAnoFaixa.h"
#include "reports/selection/ui/uFrm_MesAno.h"

class QToolButton;

class TFrm_MesAnoFaixa : public TFrm_MesAno {
    Q_OBJECT
public:
    // className: one of the three dialogs above.
    TFrm_MesAnoFaixa(QWidget* owner, const char* className);

    void Botao_VisualizarClick() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Desenho;
    static const Desenho& DesenhoDe(const char* className);
    void SpeedButtonClick(bool primeiro);
    void CodigoExit(bool primeiro);
    // Fills both codes and reads their names afresh; false (with the dialog's
    // refusal shown) when either names nothing.
    bool ConfereFaixa();
    selecao::Resultado Executa();

    const Desenho& desenho_;
    QLineEdit* Inicio = nullptr;
    QLineEdit* Fim = nullptr;
    QLineEdit* Nome1 = nullptr;   // Centro1 / Locacao1
    QLineEdit* Nome2 = nullptr;   // Centro2 / Locacao2
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
};

using TFrm_MesAnoCentro = ui::Named<TFrm_MesAnoFaixa, "TFrm_MesAnoCentro">;
using TFrm_MesAnoLocacao = ui::Named<TFrm_MesAnoFaixa, "TFrm_MesAnoLocacao">;
using TFrm_MesAnoVinculo = ui::Named<TFrm_MesAnoFaixa, "TFrm_MesAnoVinculo">;
