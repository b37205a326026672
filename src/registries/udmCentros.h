#pragma once
// The data module of the cost-centre registry: table CENTROS, key IDCENTRO
// (4 characters), the centre's autonomous unit (code and masked CNPJ) and its
// FUNDEB share.
#include "platform/dataset/RegistryModule.h"

class TdmCentros : public registry::RegistryModule {
    Q_OBJECT
public:
    explicit TdmCentros(QObject* owner);
    static registry::ModuleSpec Especificacao();
    // Why the centre shown may not be deleted (period rows, locations or
    // groups of centres still name it); empty when nothing does.
    QString RecusaExclusao() const;
};

extern TdmCentros* dmCentros;

// A unit of the profile's list: characters 1-4 are its code, 8-9 its kind,
// 13-30 its masked CNPJ, 34 onwards (up to 183) its name.
struct UnidadeAutonoma {
    QString codigo;
    QString cnpj;
    QString tipo;
    QString nome;
};
UnidadeAutonoma UnidadeDaLista(const QString& texto);
// A centre is saved only with a whole masked CNPJ (18 characters).
bool UnidadeCompleta(const QString& cnpj);
