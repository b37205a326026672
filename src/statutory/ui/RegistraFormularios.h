#pragma once
// The forms of the "Transmissões" menu: the statutory returns.
void RegistraFormulariosTransmissoes();
