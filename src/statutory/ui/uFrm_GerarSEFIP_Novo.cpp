/*
 * Defines the shared form pointer, which starts out null.
 */
#include "statutory/ui/uFrm_GerarSEFIP_Novo.h"

TFrm_SEFIP* Frm_GerarSEFIP_Novo = nullptr;
