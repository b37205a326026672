#pragma once
// The registry form of the organisation: one row, its address and codes on
// "Cadastro", the responsible persons and the signatory on their own tabs, and
// the logo, which must be a JPEG picture that decodes: every report header
// decodes it as one.
#include <QByteArray>

#include "platform/ui/RegistryForm.h"

class QPushButton;
namespace ui {
class DBImage;
}

// Whether the bytes are a JPEG picture that decodes.
bool LogoJPEGValido(const QByteArray& bytes);

class TFrm_Orgaos : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Orgaos(QWidget* owner);
    void TabSheet1Show();
    void Botao_Ver_FOTOClick();
    void Botao_Inserir_FotoClick();

protected:
    bool allowsNovo() override;

private:
    ui::DBImage* Image1 = nullptr;
    QPushButton* Botao_Inserir_Foto = nullptr;
    QPushButton* Botao_WebCam = nullptr;
};
