/*
 * Turns one row of the simple registries' table into a working form: the row supplies the title,
 * size, search columns and module, and the constructor adds the two edits. The public constructor
 * only finds the row by class name and delegates to the private one.
 */
#include "registries/ui/CadastroSimplesForm.h"

#include <map>

#include "registries/CadastrosSimples.h"

namespace {

// The field last picked in each registry's composite search; it outlives the form.
QString* campoPesquisaComposta(const CadastroSimples& c) {
    static std::map<QString, QString> campos;
    // Inserting into a std::map does not move its other entries, so the pointer stays valid as
    // more registries are opened. The first use creates an empty string.
    return &campos[QString::fromLatin1(c.formulario)];
}

ui::RegistryFormSpec especificacao(const CadastroSimples& c) {
    ui::RegistryFormSpec s;
    s.titulo = QString::fromUtf8(c.titulo);
    s.clientSize = c.tamanho;
    s.initialCode = QString::fromLatin1(c.codigoInicial);
    s.zeroCode = registry::zeroCode(c.larguraChave);
    // A padding of 0 means none: a 4-character key is searched padded to 4 when the registry fills
    // its key, otherwise as typed.
    s.searchPad = c.preencheChave ? c.larguraChave : 0;
    s.searchColumns = {{QString::fromLatin1(c.chave), QString::fromUtf8(c.tituloChave), c.colunaChave},
                       {QString::fromLatin1(c.campoNome), QString::fromUtf8(c.tituloNome), c.colunaNome}};
    s.campoPesquisaComposta = campoPesquisaComposta(c);
    return s;
}

}  // namespace

CadastroSimplesForm::CadastroSimplesForm(QWidget* owner, const char* formulario)
    : CadastroSimplesForm(owner, cadastroSimples(formulario)) {}

CadastroSimplesForm::CadastroSimplesForm(QWidget* owner, const CadastroSimples& c)
    : RegistryForm(owner, new CadastroSimplesModulo(c, nullptr), especificacao(c)) {
    setObjectName(QString::fromLatin1(c.formulario));
    addEdit(QStringLiteral("Label1"), QStringLiteral("Código"), QStringLiteral("K1"), QString::fromLatin1(c.chave), 100);
    addEdit(QStringLiteral("Label2"), QString::fromUtf8(c.rotuloNome), QStringLiteral("C1"),
            QString::fromLatin1(c.campoNome), 577);
    FormCreate();
}

// The cast holds because the private constructor creates the module with exactly this type.
QString CadastroSimplesForm::deleteRefusal() { return static_cast<CadastroSimplesModulo&>(module()).RecusaExclusao(); }
