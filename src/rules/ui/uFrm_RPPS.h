#pragma once
// The registry form of the RPPS table: the four bands of the contribution
// base, the employer's rate and the date from which the row holds.
#include "rules/ui/FormTabelaLegal.h"

class TFrm_RPPS : public TabelaLegalForm {
    Q_OBJECT
public:
    explicit TFrm_RPPS(QWidget* owner);
};
