#pragma once
// The registries whose rows are a code the clerk types and a name (banks,
// bonds, schooling levels, secretariats): each is one row of a table, served by
// one data module and one form. A registry of this shape is added as a row.
#include <QSize>
#include <vector>

#include "platform/dataset/RegistryModule.h"
#include "registries/EmUso.h"

class CadastroSimplesModulo;

struct CadastroSimples {
    const char* formulario;           // the form's class, which the menu opens: "TFrm_Bancos"
    const char* nome;                 // "Bancos": cdsBancos
    const char* titulo;               // the window caption
    const char* tabela;
    const char* chave;
    int larguraChave;
    bool preencheChave;               // the key, and the search on it, left-filled with "0" to its width
    const char* codigoInicial;        // the record opened at creation
    const char* campoNome;
    int larguraNome;
    const char* rotuloNome;           // the label of C1 (K1's is "Código")
    const char* tituloChave;          // both grids' column titles; "": the column's name shows
    const char* tituloNome;
    int colunaChave;                  // both grids' column widths; 0: the standard width
    int colunaNome;
    QSize tamanho;                    // the window's client area
    // A row that other rows still name is not deleted: its name with the
    // article ("a secretaria") and the kinds of rows that name it; null: none.
    const char* artigoNome = nullptr;
    const std::vector<cadastros::TipoDeUso>& (*usos)() = nullptr;
};

const std::vector<CadastroSimples>& cadastrosSimples();
// The row of a form class; throws std::logic_error for a class the table lacks.
const CadastroSimples& cadastroSimples(const char* formulario);

class CadastroSimplesModulo : public registry::RegistryModule {
    Q_OBJECT
public:
    CadastroSimplesModulo(const CadastroSimples& c, QObject* owner);
    static registry::ModuleSpec Especificacao(const CadastroSimples& c);
    // Why the row shown may not be deleted (other rows still name it); empty
    // when nothing does or the registry keeps no such rows.
    QString RecusaExclusao() const;

private:
    const CadastroSimples& cadastro_;
};
