#pragma once
// The lookups of the payroll events: every event (code, name, type and
// automatic switch come back), the earnings only and the deductions only
// (the code comes back). Callers empty EventoCodigo before showing one and
// read an empty code as no choice.
#include "platform/ui/LookupDialog.h"

class TFrm_ProcuraEventos : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraEventos(QWidget* owner);
};
extern TFrm_ProcuraEventos* Frm_ProcuraEventos;

class TFrm_ProcuraEventosC : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraEventosC(QWidget* owner);
};
extern TFrm_ProcuraEventosC* Frm_ProcuraEventosC;

class TFrm_ProcuraEventosD : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraEventosD(QWidget* owner);
};
extern TFrm_ProcuraEventosD* Frm_ProcuraEventosD;
