#pragma once
// "Holerite ON-LINE - Bradesco": the clerk chooses a payslip batch, narrows
// the employees marked for the payslip with the nine filters, lists them and
// writes the batch's payslips as Bradesco's online payslip file.
#include <QDialog>
#include <memory>

#include "bank/HoleriteOnline.h"
#include "platform/text/TextFile.h"
#include "platform/ui/NamedForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace selecao {
class LinhasFiltro;
}

class TFrm_HoleriteONLINE : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_HoleriteONLINE(QWidget* owner = nullptr);
    ~TFrm_HoleriteONLINE() override;

    void SpeedButton5Click();
    void Botao_AtivarClick();
    void Botao_GerarClick();
    void DiaExit();
    void MesExit();
    void AnoExit();

    // Fills the batch edits as the lookup's answer would (tests and the lookup).
    void escolheLote(const holerite::Lote& lote);
    // The filter rows, for tests that set a code as a lookup would.
    selecao::LinhasFiltro& filtros() { return *filtros_; }
    const std::vector<holerite::Servidor>& servidores() const { return servidores_; }
    // Where the file is written; tests put in one that fails.
    textfile::FileSink* destino = &textfile::systemSink();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    holerite::Lote lote() const;
    void lista();
    void aviso(const QString& texto);

    std::unique_ptr<selecao::LinhasFiltro> filtros_;
    std::vector<holerite::Servidor> servidores_;

public:
    QLineEdit *Dia, *Mes, *Ano;
    QComboBox *TipoRemessa, *OperacaoComprovante;
    QLineEdit *NumeroLote, *DescricaoLote, *ComprovanteLote, *LoteMes, *LoteAno, *TransmissaoLote;
    QToolButton* SpeedButton5;
    QPushButton *Botao_Ativar, *Botao_Gerar, *Botao_Fechar;
    QTableWidget* DBGrid1;
};
