/*
 * Describes the simple registries as rows of one table and builds a data module from any of them.
 * A row is looked up by its form class, translated into the spec that the RegistryModule base is
 * constructed with, and consulted again when a deletion has to be refused. A module keeps a
 * reference to its row and not a copy, so the row must outlive it; those of this table do, being
 * in a function-local static.
 */
#include "registries/CadastrosSimples.h"

#include <cstring>
#include <stdexcept>

#include "core/udmPrincipal.h"

const std::vector<CadastroSimples>& cadastrosSimples() {
    // form, module, caption, table, key, width, left-filled, first code, name, width, C1's label,
    // grid titles and widths, client area, and what keeps a row from being deleted
    static const std::vector<CadastroSimples> tabela = {
        {"TFrm_Bancos", "Bancos", "Bancos", "BANCOS", "IDBANCO", 5, true, "00001", "BANCO", 100, "Banco", "Código", "Banco", 0, 400, {726, 375}},
        {"TFrm_Vinculos", "Vinculos", "Vínculos", "VINCULO", "IDVINCULO", 1, false, "1", "VINCULO", 30, "Vínculo", "Código", "Vínculo", 100, 550, {726, 375}},
        {"TFrm_Escolaridades", "Escolaridades", "Escolaridades", "ESCOLARIDADE", "IDESCOLARIDADE", 1, false, "1", "ESCOLARIDADE", 25, "Escolaridade", "Código", "Escolaridade", 100, 550, {726, 375}},
        {"TFrm_Secretarias", "Secretarias", "Secretarias", "SECRETARIAS", "IDSECRETARIA", 4, true, "0001", "SECRETARIA", 100, "Secretaria", "", "", 100, 500, {737, 382}, "a secretaria", &cadastros::UsosDeSecretaria},
    };
    return tabela;
}

const CadastroSimples& cadastroSimples(const char* formulario) {
    for (const CadastroSimples& c : cadastrosSimples())
        if (std::strcmp(c.formulario, formulario) == 0) return c;
    throw std::logic_error(std::string("no simple registry ") + formulario);
}

// Static because it runs while the base class is being constructed, before cadastro_ is set.
registry::ModuleSpec CadastroSimplesModulo::Especificacao(const CadastroSimples& c) {
    using dataset::FieldType;
    registry::ModuleSpec s;
    s.name = QString::fromLatin1(c.nome);
    s.table = QString::fromLatin1(c.tabela);
    s.keyField = QString::fromLatin1(c.chave);
    s.nameField = QString::fromLatin1(c.campoNome);
    // For Bancos this gives IDBANCO with 5 characters and BANCO with 100, then the two text
    // columns that each registry gets alike.
    s.columns = {{s.keyField, FieldType::String, c.larguraChave},
                 {s.nameField, FieldType::String, c.larguraNome},
                 {QStringLiteral("DIGITADO"), FieldType::String, 100},
                 {QStringLiteral("ULTIMO"), FieldType::String, 100}};
    s.fillKey = c.preencheChave;
    return s;
}

CadastroSimplesModulo::CadastroSimplesModulo(const CadastroSimples& c, QObject* owner)
    : RegistryModule(Especificacao(c), &ConexaoPrincipal(), owner), cadastro_(c) {}

QString CadastroSimplesModulo::RecusaExclusao() const {
    // A registry without a usos function, such as Bancos, refuses nothing, and no uses are
    // counted.
    if (!cadastro_.usos) return {};
    const QString codigo = keyField().asString();
    return cadastros::RecusaExclusao(QString::fromUtf8(cadastro_.artigoNome), codigo,
                                     cadastros::ContaUsos(*connection(), cadastro_.usos(), codigo));
}
