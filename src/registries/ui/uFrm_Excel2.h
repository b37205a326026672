#pragma once
// The load of the places where a function is exercised from the SIOPE reference file.
#include "registries/ui/FormCargaSIOPE.h"

class TFrm_Excel2 : public FormCargaSIOPE {
    Q_OBJECT
public:
    explicit TFrm_Excel2(QWidget* owner);
};
