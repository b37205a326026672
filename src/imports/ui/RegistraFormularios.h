#pragma once
// The import and migration forms, registered with the form catalog.
void RegistraFormulariosImportacao();
