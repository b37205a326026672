#pragma once
// The dialog shared by the three SIOPE loads: the supervisor's password, a
// gauge and the button that replaces the table's rows with the reference
// file's. Each load is this dialog given its table.
#include <QDialog>

#include "registries/CargaSIOPE.h"

class QLineEdit;
class QProgressBar;

namespace ui {
class BitmapButton;
}

class FormCargaSIOPE : public QDialog {
    Q_OBJECT
public:
    FormCargaSIOPE(siope::Tabela tabela, QWidget* owner);

    void Botao_GerarClick();
    const siope::DefinicaoCarga& definicao() const { return definicao_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void habilitaBotoes(bool habilita);

    const siope::DefinicaoCarga& definicao_;
    QLineEdit* Senha = nullptr;
    QProgressBar* Gauge1 = nullptr;
    ui::BitmapButton* Botao_Gerar = nullptr;
    ui::BitmapButton* Botao_Fechar = nullptr;
};
