#pragma once
// The registry form of the INSS table: the four salary bands, the derived
// largest contribution (read-only), the employer's, RAT and FAP rates and the
// date from which the row holds.
#include "rules/ui/FormTabelaLegal.h"

class TFrm_INSS : public TabelaLegalForm {
    Q_OBJECT
public:
    explicit TFrm_INSS(QWidget* owner);
};
