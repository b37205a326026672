#pragma once
// The exchange forms (consignment manager), registered with the form catalog.
void RegistraFormulariosIntercambio();
