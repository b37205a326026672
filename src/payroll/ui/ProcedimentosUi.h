#pragma once
// What the procedure forms of the payroll share beyond the platform's
// procedure controls: the lookups and the events registry they open, the
// number typed by the clerk, and the recalculation they offer at the end.
#include <QString>
#include <functional>
#include <optional>

#include "platform/text/Decimal.h"
#include "platform/ui/ProcedureControls.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;

namespace procedimentos_ui {

// The names the procedure forms were first written with; the controls
// themselves are the platform's (platform/ui/ProcedureControls.h).
inline QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto) { return ui::namedLabel(pai, nome, texto); }
inline QLineEdit* campo(QWidget* pai, const char* nome, const QString& texto = {}, bool somenteLeitura = false,
                        int maximo = 0) {
    return ui::namedEdit(pai, nome, texto, somenteLeitura, maximo);
}
inline QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    return ui::namedButton(pai, nome, texto, dica);
}
inline QToolButton* botaoRapido(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    return ui::namedToolButton(pai, nome, texto, dica);
}
inline QProgressBar* gauge(QWidget* pai, const QColor& cor) { return ui::progressGauge(pai, cor); }
inline QLineEdit* senha(QWidget* pai, bool arroba) { return ui::guardCodeEdit(pai, arroba); }
using BotoesOcupados = ui::BusyButtons;

// Above 0 as the checks read it: a text that is no number is not.
bool AcimaDeZero(const QString& texto);

// Opens a lookup of the catalog; `copia` runs with the code when one was chosen.
void Procura(QWidget* dono, const QString& classe, const std::function<void()>& limpa,
             const std::function<QString()>& escolhido, const std::function<void(const QString&)>& copia);

// The events registry, opened browsing; nothing comes back from it.
void AbreCadastroEventos(QWidget* dono);

// The payroll run form in "UPDATE" mode, running by itself.
void AtualizaFolha(QWidget* dono);

}  // namespace procedimentos_ui
