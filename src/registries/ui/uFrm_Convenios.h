#pragma once
// The bank agreements: a single page with the fields beside a grid of every
// agreement (incremental search on the clicked column), no tabs and no data
// module. The code is numbered by the form; editable fields show white.
//
// Whoever opens it may close and reopen its `cdsDados` and click its hidden
// button `AtivaDesativaBotoes` (the state routine) before showing it.
#include <QDialog>

#include "platform/dataset/DataSet.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DBGrid;
class RecordGridFrame;
class SearchPanel;
}

class TFrm_Convenios : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Convenios(QWidget* owner);

    dataset::DataSet& cdsDados() const { return *cdsDados_; }
    ui::SearchPanel* search() const { return search_; }

    // Handlers of the buttons (each button calls its own).
    void AtivaDesativaBotoesClick();
    void Botao_IncluirClick();
    void Botao_AlterarClick();
    void Botao_CancelarClick();
    void Botao_SalvarClick();
    void Botao_ExcluirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mensagem(const QString& texto);
    void focaIncluir();
    QWidget* controle(const QString& nome) const;

    dataset::DataSet* cdsDados_ = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QLabel* LProcura = nullptr;
    QLineEdit* PROCURA = nullptr;
    ui::SearchPanel* search_ = nullptr;
    QPushButton* Botao_Incluir = nullptr;
    QPushButton* Botao_Salvar = nullptr;
    QPushButton* Botao_Alterar = nullptr;
    QPushButton* Botao_Cancelar = nullptr;
    QPushButton* Botao_Excluir = nullptr;
    QPushButton* Botao_Fechar = nullptr;
    QPushButton* AtivaDesativaBotoes = nullptr;
    ui::RecordGridFrame* frame_ = nullptr;
};
