#pragma once
// The payroll run form: shows the working period with its source and SEFIP
// periods, refuses a closed period or one that does not fit the mode, and
// runs the generation and the calculation off the interface thread, on an
// attachment of its own, while the gauge and the times keep repainting.
#include <QDialog>
#include <QTime>
#include <atomic>

#include "payroll/ExecucaoFolha.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_AtualizarFolha : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_AtualizarFolha(QWidget* owner = nullptr);
    ~TFrm_AtualizarFolha() override;

    // The preparation of the opening (and its automatic run); a later
    // activation does nothing.
    void FormActivate();
    void Botao_AtualizaClick();
    void Botao_FecharClick();
    void BCalculoClick();
    void BGeraMensalClick();
    void BGeraDecimoClick();
    void BGeraComplementarClick();

    bool executando() const { return executando_; }
    // What the last engine run reported; empty before the first.
    const folha::RelatorioFolha& ultimoRelatorio() const { return relatorio_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void executa(folha::Processamento tipo);
    bool confirmaInterrupcao();

    QLabel* L_Inicio = nullptr;
    QLabel* L_Fim = nullptr;
    QLabel* L_Resultado = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* L_FolhaFechada = nullptr;
    QLineEdit *MMes = nullptr, *AAno = nullptr, *IMes = nullptr, *IAno = nullptr, *SMes = nullptr, *SAno = nullptr;
    QPushButton* Botao_Atualiza = nullptr;
    QPushButton* Botao_Fechar = nullptr;
    QPushButton* BCalculo = nullptr;
    QPushButton* BGeraMensal = nullptr;
    QPushButton* BGeraComplementar = nullptr;
    QPushButton* BGeraDecimo = nullptr;

    bool preparado_ = false;
    bool executando_ = false;
    bool captionPosta_ = false;
    std::atomic<bool> parar_{false};
    folha::RelatorioFolha relatorio_;
};

extern TFrm_AtualizarFolha* Frm_AtualizarFolha;
