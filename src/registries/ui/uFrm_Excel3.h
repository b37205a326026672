#pragma once
// The load of the SIOPE category types from the SIOPE reference file.
#include "registries/ui/FormCargaSIOPE.h"

class TFrm_Excel3 : public FormCargaSIOPE {
    Q_OBJECT
public:
    explicit TFrm_Excel3(QWidget* owner);
};
