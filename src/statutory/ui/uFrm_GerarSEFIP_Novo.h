#pragma once
// The thirteenth-salary SEFIP form: the monthly form's twin for period 13,
// with its own selection and writer (see uFrm_GeraSEFIP.h).
#include "statutory/ui/uFrm_GeraSEFIP.h"

using TFrm_GerarSEFIP_Novo = ui::Named<TFrm_SEFIP, "TFrm_GerarSEFIP_Novo">;

// The open form, empty while none is.
extern TFrm_SEFIP* Frm_GerarSEFIP_Novo;
