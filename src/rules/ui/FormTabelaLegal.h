#pragma once
// The registry form of a dated legal table: the key "Sequência", the band grid
// under its column titles, the table's other amounts and its date, on the
// registry frame. These forms refuse a row without a date instead of the
// all-zero code, so "0000" is a key like any other.
#include <utility>
#include <vector>

#include "platform/ui/RegistryForm.h"

namespace ui {
class DBEdit;
}

class TabelaLegalForm : public ui::RegistryForm {
    Q_OBJECT
public:
    // One control of the band grid: its name and its column.
    using Celula = std::pair<const char*, const char*>;

protected:
    TabelaLegalForm(QWidget* owner, registry::RegistryModule* module, const QString& titulo,
                    QString* campoPesquisaComposta, QSize tamanho);

    // In creation order, which is also the order the Tab key follows.
    void adicionaChave();
    void adicionaFaixas(const QStringList& titulos, const std::vector<std::vector<Celula>>& linhas);
    // A field under the grid; somenteLeitura keeps it silver and out of the tab order in every mode.
    ui::DBEdit* adicionaCampo(const QString& rotulo, const char* controle, const char* coluna,
                              bool somenteLeitura = false);
    // Opens the form's first row and sets the tab order: the fields as created, then the buttons.
    void conclui();

    bool checksBeforeSave() override;

private:
    ui::DBEdit* novoEdit(const char* controle, const char* coluna);
    QLabel* novoRotulo(const QString& texto);
    int linha_ = 0;
    int rotulos_ = 0;
    std::vector<QWidget*> ordem_;
};
