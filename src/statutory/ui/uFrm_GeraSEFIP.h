#pragma once
// The SEFIP forms: the clerk chooses the collection indicators and dates, the
// file modality and which employees go into the return (bond, range of
// locations, autonomous unit, group of cost centres), and writes SEFIP.RE in
// the start-up folder. TFrm_GerarSEFIP writes the monthly return;
// TFrm_GerarSEFIP_Novo, its twin, the thirteenth salary's.
#include <QDialog>

#include "platform/ui/NamedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace sefip {
struct Pedido;
}
namespace report {
class Rows;
}

class TFrm_SEFIP : public QDialog {
    Q_OBJECT
public:
    TFrm_SEFIP(QWidget* owner, const char* className);
    ~TFrm_SEFIP() override;

    bool decimo() const { return decimo_; }

    // The handlers, by the names the form's controls call them.
    void Campo1Exit();
    void Campo2Exit();
    void Data_FGTSExit();
    void Data_PrevidenciaExit();
    void InicioExit();
    void FimExit();
    void GCentroExit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void PercentualSEFIP1Click();
    void Botao_GerarClick();

    // What a click of Botao_Gerar would send now.
    sefip::Pedido pedido() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aviso(const QString& texto);
    void dataExit(QLineEdit* edit);
    void codigoExit(QLineEdit* edit, QLineEdit* nome, bool grupo);
    void escolhe(QLineEdit* edit, QLineEdit* nome, bool grupo);
    void mostraSelecao(const report::Rows& rows);

    bool decimo_;

public:
    QLineEdit* MES_ANO;
    QComboBox *Campo1, *Campo2, *Campo3;
    QLabel *L_DataFGTS, *L_DataPrevidencia;
    QLineEdit *Data_FGTS, *Data_Previdencia;
    QRadioButton *R0, *R1, *R2, *R3, *R4, *R5, *R6;
    QLineEdit *Inicio, *Locacao1, *Fim, *Locacao2, *GCentro, *GCentro2;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QComboBox* ComboUnidadeA;
    QPushButton *Botao_Gerar, *Botao_Fechar;
    QTableWidget* DBGrid1;
    QMenu* PopupMenu1;
    QAction* PercentualSEFIP1;
};

using TFrm_GerarSEFIP = ui::Named<TFrm_SEFIP, "TFrm_GerarSEFIP">;

// The open form, empty while none is.
extern TFrm_SEFIP* Frm_GerarSEFIP;
