#pragma once
// Posting one event to the working period's employees of a range of
// locations, whatever their situation; the rows get the new-row defaults.
#include "payroll/ui/uFrm_LancarEvento.h"

class QMenu;
class QAction;

class TFrm_GeraRubricaComplementar final : public TFrm_LancamentoEvento {
    Q_OBJECT
public:
    explicit TFrm_GeraRubricaComplementar(QWidget* owner = nullptr);
    ~TFrm_GeraRubricaComplementar() override;
    void Limpatudo1Click();
    void ProcuraLocacao(bool final);

protected:
    bool confereDepois() override;
    procedimentos::ResultadoLancamento executa(procedimentos::Lancamento& l) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QLineEdit *Campo15 = nullptr, *Campo16 = nullptr, *Campo17 = nullptr, *Campo18 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Limpatudo1 = nullptr;
};

extern TFrm_GeraRubricaComplementar* Frm_GeraRubricaComplementar;
