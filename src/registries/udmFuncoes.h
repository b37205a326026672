#pragma once
// The data module of the commission posts: table FUNCOES, key IDFUNCAO (4
// characters), with the post's dated values (COMISSOES) nested in each record;
// they reach the database only with the post's own save.
#include "platform/dataset/RegistryModule.h"

class TdmFuncoes : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmFuncoes(QObject* owner);
    static registry::ModuleSpec Especificacao();
    dataset::DataSet& comissoes() { return *cdsComissoes; }

private:
    dataset::DataSet* cdsComissoes = nullptr;
};
