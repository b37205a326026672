#pragma once
// The registry form of the IRRF table: five bands of the tax base with rate
// and deduction, the deduction per dependant and the date from which the row
// holds. The fifth band's controls are C19 to C22, after the dependant's
// deduction (C17) and the date (C18) in number but before them in the tab order.
#include "rules/ui/FormTabelaLegal.h"

class TFrm_IRRF : public TabelaLegalForm {
    Q_OBJECT
public:
    explicit TFrm_IRRF(QWidget* owner);
};
