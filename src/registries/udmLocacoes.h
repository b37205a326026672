#pragma once
// The data module of the locations registry: table LOCACOES, key IDLOCACAO
// (4 characters), the location's secretariat and its three cost centres, each
// code left-filled and named from its own table.
#include "platform/dataset/RegistryModule.h"

class TdmLocacoes : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmLocacoes(QObject* owner);
    static registry::ModuleSpec Especificacao();
    // Why the location shown may not be deleted (period rows still name it);
    // empty when nothing does.
    QString RecusaExclusao() const;
};

extern TdmLocacoes* dmLocacoes;
