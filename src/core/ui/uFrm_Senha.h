#pragma once
#include <QDialog>
#include <optional>

#include "core/Acesso.h"

class QComboBox;
class QLineEdit;

namespace ui {
class BitmapButton;
}

// The login: identifies the user and fixes the working period for the run.
// Accepted: the user's globals and the period are set; rejected: the clerk
// gave up and the program ends.
class TFrm_Senha : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Senha(QWidget* owner = nullptr);

    // Looks up the code typed (completed with "0" first) and shows its name and CPF.
    void Campo1Exit();
    void Botao_EntrarClick();
    void Botao_CancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormShow();

    QLineEdit* Campo1 = nullptr;
    QLineEdit* CampoE4 = nullptr;
    QLineEdit* Campo2 = nullptr;
    QComboBox* Campo3 = nullptr;
    ui::BitmapButton* Botao_Entrar = nullptr;
    ui::BitmapButton* Botao_Cancelar = nullptr;
    QLineEdit* CampoE5 = nullptr;
    // The user looked up, with the stored password; kept out of any widget.
    std::optional<acesso::Usuario> usuario_;
};

extern TFrm_Senha* Frm_Senha;
