#pragma once
// The online payslip forms: the whole unit (TFrm_ContraChequeONLINE), the
// unit's chosen cost centres (TFrm_ContraChequeONLINE_Centros) and the hosted
// service (TFrm_HoleriteOrvelaONLINE). One frame, configured by the variant.
#include <QDialog>
#include <array>
#include <optional>

#include "exchange/ContrachequeOnline.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TFrm_ContraChequeOnlineBase : public QDialog {
    Q_OBJECT
public:
    TFrm_ContraChequeOnlineBase(contrachequeonline::Variante v, QWidget* owner);

    void FormShow();
    void Campo1Change();
    void Botao_GerarClick();
    void BitBtn1Click();

    QComboBox *ComboMesAno = nullptr, *Campo1 = nullptr;
    QLineEdit *L_00 = nullptr, *L_0 = nullptr, *L_1 = nullptr, *L_2 = nullptr;
    QLabel *Label5 = nullptr, *NGeral = nullptr, *NGeral_I = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Gerar = nullptr, *BitBtn1 = nullptr, *Botao_Fechar = nullptr;
    // The cost-centre slots (Centros only): code, name, search and clear.
    std::array<QLineEdit*, contrachequeonline::kSlotsCentros> CCentro{}, DCentro{};
    std::array<QToolButton*, contrachequeonline::kSlotsCentros> Pesquisa{}, Limpa{};

protected:
    void showEvent(QShowEvent* event) override;

private:
    void procuraCentro(int slot);
    void limpaCentro(int slot);
    // The selection of the form's unit, period and slots; empty with the
    // refusal already shown.
    std::optional<contrachequeonline::Selecao> selecao();
    void contadores(int total, int atual);

    contrachequeonline::Variante variante_;
    bool mostrado_ = false;
};

class TFrm_ContraChequeONLINE final : public TFrm_ContraChequeOnlineBase {
    Q_OBJECT
public:
    explicit TFrm_ContraChequeONLINE(QWidget* owner = nullptr);
    ~TFrm_ContraChequeONLINE() override;
};

class TFrm_ContraChequeONLINE_Centros final : public TFrm_ContraChequeOnlineBase {
    Q_OBJECT
public:
    explicit TFrm_ContraChequeONLINE_Centros(QWidget* owner = nullptr);
    ~TFrm_ContraChequeONLINE_Centros() override;
};

class TFrm_HoleriteOrvelaONLINE final : public TFrm_ContraChequeOnlineBase {
    Q_OBJECT
public:
    explicit TFrm_HoleriteOrvelaONLINE(QWidget* owner = nullptr);
    ~TFrm_HoleriteOrvelaONLINE() override;
};

extern TFrm_ContraChequeONLINE* Frm_ContraChequeONLINE;
extern TFrm_ContraChequeONLINE_Centros* Frm_ContraChequeONLINE_Centros;
extern TFrm_HoleriteOrvelaONLINE* Frm_HoleriteOrvelaONLINE;
