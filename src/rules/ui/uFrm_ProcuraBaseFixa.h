#pragma once
// The lookup of the fixed calculation bases; the chosen base's four-digit
// code comes back in BaseFixaCodigo (empty: nothing chosen).
#include "platform/ui/LookupDialog.h"

class TFrm_ProcuraBaseFixa : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TFrm_ProcuraBaseFixa(QWidget* owner);
};
extern TFrm_ProcuraBaseFixa* Frm_ProcuraBaseFixa;
