#pragma once
// The form of the registries whose rows are a code and a name: the registry
// frame opened on one row of the table of those registries, with the key in K1
// and the name in C1. Each registry keeps its class name, which is also the
// form's object name.
#include "platform/ui/NamedForm.h"
#include "platform/ui/RegistryForm.h"

struct CadastroSimples;

class CadastroSimplesForm : public ui::RegistryForm {
    Q_OBJECT
public:
    // The form of the table's row for that class ("TFrm_Bancos").
    CadastroSimplesForm(QWidget* owner, const char* formulario);

protected:
    QString deleteRefusal() override;

private:
    CadastroSimplesForm(QWidget* owner, const CadastroSimples& c);
};

using TFrm_Bancos = ui::Named<CadastroSimplesForm, "TFrm_Bancos">;
using TFrm_Vinculos = ui::Named<CadastroSimplesForm, "TFrm_Vinculos">;
using TFrm_Escolaridades = ui::Named<CadastroSimplesForm, "TFrm_Escolaridades">;
using TFrm_Secretarias = ui::Named<CadastroSimplesForm, "TFrm_Secretarias">;
