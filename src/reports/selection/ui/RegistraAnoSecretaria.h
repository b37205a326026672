#pragma once

namespace relatorios {

// The year dialog and the secretariat-range dialog, and openers for the two
// reports they run, in the form catalogue under their class names.
void RegistraAnoSecretaria();

}  // namespace relatorios
