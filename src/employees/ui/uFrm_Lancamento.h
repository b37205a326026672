#pragma once
// The posting dialog of the employee form: quantity, value and instalments of
// the event being posted and, for overtime, the base and hourly values that
// turn a number of hours into a value. "&Lançar" hands the numbers to the
// program-wide posting values; closing it otherwise posts nothing.
#include <QDialog>

#include "employees/Lancamentos.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFrm_Lancamento : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Lancamento(QWidget* owner);
    ~TFrm_Lancamento() override;

    // The overtime group shown with its values (captioned for 50 % or 100 %), or hidden.
    void mostraHoraExtra(const lancamento::HoraExtra& h, lancamento::Tipo tipo);
    void escondeHoraExtra();
    void prazos(int prazo, int total);

    void E_QuantidadeExit();
    void BitBtn1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool confere(QLineEdit* e, const QString& rotulo, int casas, int digitos);

    QLineEdit* E_Quantidade = nullptr;
    QLineEdit* E_Valor = nullptr;
    QLineEdit* E_Prazo = nullptr;
    QLineEdit* E_Prazo_Total = nullptr;
    QLineEdit* E_HoraSimples = nullptr;
    QLineEdit* E_HoraCalculada = nullptr;
    QLineEdit* E_BaseCalculo = nullptr;
    QLabel* EL_HoraCalculada = nullptr;
    QWidget* grupoHoraExtra_ = nullptr;
    QPushButton* BitBtn1 = nullptr;
};
