#pragma once
// The data modules of the two family-allowance tables, one per social-security
// regime: four salary bands with the allowance per eligible dependant, and the
// allowance amount in force. The tables have the same columns, so one module
// serves both, told its regime.
#include "platform/dataset/RegistryModule.h"

enum class RegimeSFamilia { INSS, RPPS };

class TdmSFamilia : public registry::RegistryModule {
    Q_OBJECT
public:
    TdmSFamilia(RegimeSFamilia regime, QObject* owner);
    static registry::ModuleSpec Especificacao(RegimeSFamilia regime);
    RegimeSFamilia regime() const { return regime_; }

private:
    RegimeSFamilia regime_;
};

// SFAMILIA_INSS, key IDSFINSS, master cdsSFINSS.
class TdmSFAMILIAINSS : public TdmSFamilia {
    Q_OBJECT
public:
    explicit TdmSFAMILIAINSS(QObject* owner);
    dataset::DataSet& cdsSFINSS() { return record(); }
};

// SFAMILIA_RPPS, key IDSFRPPS, master cdsSFRPPS.
class TdmSFAMILIARPPS : public TdmSFamilia {
    Q_OBJECT
public:
    explicit TdmSFAMILIARPPS(QObject* owner);
    dataset::DataSet& cdsSFRPPS() { return record(); }
};
