#pragma once
// The groups of employees: the group registry (TFrm_GrupoS, codes numbered
// by the data module) and, from its "&Servidores", the members of the group
// on screen (TFrm_GrupoSServidores), picked with the employee lookup.
#include <QDialog>

#include "employees/udmGrupoS.h"
#include "registries/ui/RegistroNovoForm.h"

class QLabel;
class QPushButton;
namespace ui {
class BitmapButton;
class DBEdit;
class DBGrid;
class RecordGridFrame;
}  // namespace ui

class TFrm_GrupoS : public RegistroNovoForm {
    Q_OBJECT
public:
    explicit TFrm_GrupoS(QWidget* owner);
    TdmGrupoS& dm() const { return static_cast<TdmGrupoS&>(module()); }

    void BitBtn5Click();   // "&Servidores"

protected:
    // The members go with their group, so only a group that has some asks first.
    bool confirmDelete() override;
};

class TFrm_GrupoSServidores : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_GrupoSServidores(QWidget* owner);
    TdmGrupoSServidores& dm() const { return *dm_; }

    void Botao_NovoClick();
    void Botao_SalvarClick();
    void Botao_AlterarClick();
    void Botao_CancelarClick();
    void Botao_ExcluirClick();
    void Botao_AtivaDesativaClick();
    void SpeedButton17Click();
    void DBGrid1TitleClick(int coluna, const QString& campo);

private:
    void releLista();
    TdmGrupoSServidores* dm_ = nullptr;
    QLabel* Titulo = nullptr;
    ui::DBEdit* K3 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::BitmapButton* Botao_Novo = nullptr;
    ui::BitmapButton* Botao_Salvar = nullptr;
    ui::BitmapButton* Botao_Alterar = nullptr;
    ui::BitmapButton* Botao_Cancelar = nullptr;
    ui::BitmapButton* Botao_Excluir = nullptr;
    ui::BitmapButton* Botao_Fechar = nullptr;
    QPushButton* Botao_AtivaDesativa = nullptr;
    ui::RecordGridFrame* frame_ = nullptr;
};
