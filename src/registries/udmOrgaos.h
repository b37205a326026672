#pragma once
// The data module of the organisation: table ORGAO, one row keyed by the
// organisation's masked CNPJ (kept as typed, never zero-filled), with its
// address, statutory-return codes, responsible persons, signatory and logo.
#include <QByteArray>

#include "platform/dataset/RegistryModule.h"

// Whether the bytes are a JPEG picture that decodes: the reports decode the
// logo and the employees' photos as JPEG, so only such bytes are stored.
bool LogoJPEGValido(const QByteArray& bytes);

class TdmOrgaos : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmOrgaos(QObject* owner);
    static registry::ModuleSpec Especificacao();
    // Rows in ORGAO, whatever their key.
    qint64 Quantidade() const;
};
