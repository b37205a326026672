/*
 * Both dialogs rest on one base class that owns the fields, the buttons and the first-show logic,
 * while each final class adds only its own run and, for the adjustment, the starting percentage.
 */
#pragma once
// The salary adjustment of the career plan (TFrm_Reajuste) and its undoing
// by date (TFrm_ReajusteExclui): one plan, or every plan when none is chosen.
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

class TFrm_ReajusteBase : public QDialog {
    Q_OBJECT
public:
    ~TFrm_ReajusteBase() override;
    void L_DataExit();
    void SpeedButton6Click();
    void SpeedButton13Click();
    // Called through the base's connection to Botao_Imprimir, so a new derived form need not
    // connect the button itself.
    virtual void Botao_ImprimirClick() = 0;

protected:
    TFrm_ReajusteBase(QWidget* owner, const QString& nome, const QString& titulo, bool percentual);
    void showEvent(QShowEvent* e) override;
    virtual void FormShow();

    // L_Percentual is null in a form built with percentual false; code in the base must not use it
    // unchecked.
    QLineEdit *L_Percentual = nullptr, *L_Data = nullptr, *CPCCS = nullptr, *DPCCS = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton *Botao_Imprimir = nullptr, *Botao_Fechar = nullptr;

private:
    // Set by the first showEvent; later ones then skip FormShow.
    bool mostrado_ = false;
};

class TFrm_Reajuste final : public TFrm_ReajusteBase {
    Q_OBJECT
public:
    explicit TFrm_Reajuste(QWidget* owner = nullptr);
    ~TFrm_Reajuste() override;
    void Botao_ImprimirClick() override;

protected:
    void FormShow() override;
};

class TFrm_ReajusteExclui final : public TFrm_ReajusteBase {
    Q_OBJECT
public:
    explicit TFrm_ReajusteExclui(QWidget* owner = nullptr);
    ~TFrm_ReajusteExclui() override;
    void Botao_ImprimirClick() override;
};

extern TFrm_Reajuste* Frm_Reajuste;
extern TFrm_ReajusteExclui* Frm_ReajusteExclui;
