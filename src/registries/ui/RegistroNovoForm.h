#pragma once
// The registry form of the registries that number their own keys: tabs
// "Cadastro" and "Pesquisa", the key shown in `ddd` and never typed, the
// required fields (names ending in J) checked before a save with the result in
// CamposOk, and a delete refused while rows of another table refer to the record.
// The frame itself is the shared registry form; this adds what these forms
// keep in the program's state and how they look.
#include <optional>

#include "platform/ui/RegistryForm.h"
#include "registries/RegistroNovoModulo.h"

struct RegistroNovoFormDescricao {
    QString titulo;
    QString primeiroCodigo;   // the record opened at creation ("1", "001", "000000001")
    std::vector<ui::DBGrid::Column> colunasPesquisa;
    std::optional<ui::RegistryFormSpec::Reference> referencia;   // rows that keep a record from being deleted
    QSize tamanho{600, 300};
};

class RegistroNovoForm : public ui::RegistryForm {
    Q_OBJECT
public:
    // The form owns the module.
    RegistroNovoForm(QWidget* owner, RegistroNovoModulo* modulo, const RegistroNovoFormDescricao& d);

    // A labelled upper-case edit on a column, on the next row of "Cadastro"; its label is Rotulo<n>, n counting the edits.
    ui::DBEdit* Campo(const QString& rotulo, const QString& nome, const QString& coluna, int largura);

protected:
    bool& camposOk() override;
    // "&Novo" is refused up front when the key has no code left.
    bool allowsNovo() override;

private:
    int rotulos_ = 0;
};

// A form of the pattern with a single field, C1J (the registries whose rows are a code and a name).
class RegistroNovoSimples : public RegistroNovoForm {
    Q_OBJECT
public:
    RegistroNovoSimples(QWidget* owner, RegistroNovoModulo* modulo, const RegistroNovoFormDescricao& d,
                        const QString& rotulo, const QString& coluna);
};
