#pragma once
// The registry form of the organisation: one row, its address and codes on
// "Cadastro", the responsible persons and the signatory on their own tabs, and
// the logo, which must be a JPEG picture that decodes: every report header
// decodes it as one.
#include <QByteArray>
#include <QPixmap>

#include "platform/ui/RegistryForm.h"
#include "registries/udmOrgaos.h"

class QPushButton;
namespace ui {
class DBImage;
}

// Asks for a JPEG file and stores its bytes in the field. The reports decode
// these pictures as JPEG, so a file that cannot be read or is no JPEG leaves
// the field as it was and says so, naming what was kept ("a foto").
void EscolheImagemJPEG(QWidget* form, dataset::Field& campo, const QString& oQueFica);
// The picture shown when there is none: Limpa.JPG of the start-up folder, or nothing.
QPixmap ImagemVazia();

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
