#pragma once
// The load of the SIOPE categories from the SIOPE reference file.
#include "registries/ui/FormCargaSIOPE.h"

class TFrm_Excel4 : public FormCargaSIOPE {
    Q_OBJECT
public:
    explicit TFrm_Excel4(QWidget* owner);
};
