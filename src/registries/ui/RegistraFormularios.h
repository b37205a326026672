#pragma once
// Puts every form of the registries into the form catalog, so the main menu
// offers their items.
void RegistraFormulariosCadastros();
