#pragma once
// The data module of the registries that number their own keys: the record
// set cdsDados on UM, the search list cdsPesquisa (key and name, in key order)
// and the next code as the highest key plus one, taken when a row is appended
// and again just before it is posted. The audit columns are DIGITADO, stamped
// on insert, and ALTERADO, stamped on every change.
#include "platform/dataset/RegistryModule.h"

struct RegistroNovoDescricao {
    QString nome;                            // "CategoriaTipo"
    QString tabela;                          // "CATEGORIATIPO"
    std::vector<registry::Column> colunas;   // the columns before the audit ones, key first
    std::vector<registry::Column> depoisAuditoria;   // columns the table gained after DIGITADO and ALTERADO
    QString chave;                           // "I_TIPO"
    QString nomeCampo;                       // the column the search lists with the key
    bool nomeMaiusculo = true;               // the search lists the name upper-cased
};

class RegistroNovoModulo : public registry::RegistryModule {
    Q_OBJECT
public:
    RegistroNovoModulo(const RegistroNovoDescricao& d, QObject* owner);

    static registry::ModuleSpec Especificacao(const RegistroNovoDescricao& d);
    // Keeps var pointing at the module while it lives (the dm<Name> globals).
    template <class T>
    void publica(T*& var) {
        var = static_cast<T*>(this);
        connect(this, &QObject::destroyed, [&var] { var = nullptr; });
    }
};
