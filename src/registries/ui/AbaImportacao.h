#pragma once
// The "Importação" tab several registries carry: a progress gauge, the
// password of the previous system's database and the import button. The
// import itself belongs to the data-import work; until it exists the button
// stays disabled, so a clerk cannot start an import that does nothing.
class QTabWidget;

namespace ui {
class RegistryForm;
}

// Appends the tab (TabSheet1 with Gauge1, Label "Senha", SSenha, BitBtn5) to the form's pages.
void AdicionaAbaImportacao(ui::RegistryForm* form);
