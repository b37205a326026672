#pragma once
// The data module of the organisation: table ORGAO, one row keyed by the
// organisation's masked CNPJ (kept as typed, never zero-filled), with its
// address, statutory-return codes, responsible persons, signatory and logo.
#include "platform/dataset/RegistryModule.h"

class TdmOrgaos : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmOrgaos(QObject* owner);
    static registry::ModuleSpec Especificacao();
    // Rows in ORGAO, whatever their key.
    qint64 Quantidade() const;
};
