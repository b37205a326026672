/*
 * Builds the base class's specification from a registry's short description, slipping the audit
 * columns between its two column lists so that columns gained later stay last. The constructor
 * passes it on with the main connection and then adjusts the key field, which exists only once the
 * base class is built.
 */
#include "registries/RegistroNovoModulo.h"

#include "core/udmPrincipal.h"

registry::ModuleSpec RegistroNovoModulo::Especificacao(const RegistroNovoDescricao& d) {
    registry::ModuleSpec s;
    s.name = d.nome;
    s.table = d.tabela;
    s.columns = d.colunas;
    for (const char* a : {"DIGITADO", "ALTERADO"})
        s.columns.push_back({QString::fromLatin1(a), dataset::FieldType::String, 100});
    s.columns.insert(s.columns.end(), d.depoisAuditoria.begin(), d.depoisAuditoria.end());
    s.keyField = d.chave;
    s.nameField = d.nomeCampo;
    s.upperNameInSearch = d.nomeMaiusculo;
    s.lastChangeColumn = QStringLiteral("ALTERADO");
    s.numberedKey = true;
    s.compositeSearch = false;
    return s;
}

// Key 7 is thus edited as "007", while a text key such as IDLOTE skips the format.
RegistroNovoModulo::RegistroNovoModulo(const RegistroNovoDescricao& d, QObject* owner)
    : RegistryModule(Especificacao(d), &ConexaoPrincipal(), owner) {
    // An integer key shows at least three digits, also while the new row is being typed.
    if (keyField().type() == dataset::FieldType::Integer) keyField().setEditFormat(QStringLiteral("000"));
}
