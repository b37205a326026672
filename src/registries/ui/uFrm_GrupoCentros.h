#pragma once
// The groups of cost centres: a borderless coloured form of its own, with the
// group on top and its member centres in a grid. Its buttons are pictures on
// two bars, shown or hidden by the state of the group; a group is found with
// the group search, members are picked with the cost-centre lookup and reach
// the database only with the group's save, in the same transaction.
#include <QDialog>

#include "platform/dataset/DataSet.h"

class QLabel;
class QPushButton;

namespace ui {
class BitmapButton;
class DBEdit;
class DBGrid;
class RecordGridFrame;
}  // namespace ui

class TFrm_GrupoCentros : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_GrupoCentros(QWidget* owner);

    dataset::DataSet& cdsUsuarios() const { return *cdsUsuarios_; }
    dataset::DataSet& cdsCentros() const { return *cdsCentros_; }

    void Botao_FecharClick();
    void Botao_NovoClick();
    void Botao_AlterarClick();
    void Botao_CancelarClick();
    void Botao_SalvarClick();
    void Botao_ExcluirClick();
    void Botao_PesquisarClick();
    void Botao_Novo2Click();
    void Botao_Excluir2Click();
    void Botao_AtivaDesativaClick();

private:
    void FormCreate();
    void cdsUsuariosAfterInsert();
    void abreGrupo(const QString& codigo);
    void mensagem(const QString& texto);

    dataset::DataSet* cdsUsuarios_ = nullptr;
    dataset::DataSet* cdsCentros_ = nullptr;
    dataset::DataSet* cdsBusca_ = nullptr;
    QLabel* Titulo = nullptr;
    ui::DBEdit* K1J = nullptr;
    ui::DBEdit* C1J = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QPushButton* Botao_Fechar = nullptr;
    QPushButton* Botao_Pesquisar = nullptr;
    QPushButton* Botao_Alterar = nullptr;
    QPushButton* Botao_Salvar = nullptr;
    QPushButton* Botao_Cancelar = nullptr;
    QPushButton* Botao_Excluir = nullptr;
    QPushButton* Botao_Novo = nullptr;
    ui::BitmapButton* Botao_Novo2 = nullptr;
    ui::BitmapButton* Botao_Excluir2 = nullptr;
    QPushButton* Botao_AtivaDesativa = nullptr;
    ui::RecordGridFrame* frame_ = nullptr;
};
