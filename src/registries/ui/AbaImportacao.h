#pragma once
// The "Importação" tab several registries carry: a progress gauge, the import
// code and the import button. The imports themselves live in their own area,
// which registers one per registry form class at start-up; a form whose class
// has none keeps its button disabled, so a clerk cannot start an import that
// does nothing.
#include <QString>
#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ui {
class RegistryForm;
}

struct AbaImportacaoControles {
    QWidget* aba = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLineEdit* SSenha = nullptr;
    QPushButton* botao = nullptr;
};

using ImportacaoDaAba = std::function<void(ui::RegistryForm& form, const AbaImportacaoControles& controles)>;

// The catalogue of tab imports, by the registry form's class name ("TFrm_Cargos").
void RegistraImportacaoDaAba(const QString& classeFormulario, ImportacaoDaAba importa);
void RemoveImportacaoDaAba(const QString& classeFormulario);   // tests
bool ImportacaoDaAbaRegistrada(const QString& classeFormulario);

// Appends the tab (`aba` with Gauge1, the label "Senha", SSenha and the button
// `botao`) to the form's pages; the button runs the import registered for the
// form's class and is enabled only when there is one.
void AdicionaAbaImportacao(ui::RegistryForm* form, const char* aba = "TabSheet1", const char* botao = "BitBtn5");
