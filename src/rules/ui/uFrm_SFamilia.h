#pragma once
// The registry forms of the two family-allowance tables (INSS and RPPS
// regimes): the four salary bands with the allowance per dependant, the
// allowance in force and the date from which the row holds. Twins that differ
// only in their table and title.
#include "rules/udmSFamilia.h"
#include "rules/ui/FormTabelaLegal.h"

class TFrm_SFamilia : public TabelaLegalForm {
    Q_OBJECT
protected:
    TFrm_SFamilia(QWidget* owner, RegimeSFamilia regime);
};

class TFrm_SFamilia_INSS : public TFrm_SFamilia {
    Q_OBJECT
public:
    explicit TFrm_SFamilia_INSS(QWidget* owner);
};

class TFrm_SFamilia_RPPS : public TFrm_SFamilia {
    Q_OBJECT
public:
    explicit TFrm_SFamilia_RPPS(QWidget* owner);
};
